#pragma once
// The copy-module image of the project's parameter set, groups 00 to 22. Its
// values are in the register units of the group reader and writer, so a set
// copied to the module and read back gives the texts it was built from.
#include "monitor/copymodulelink.h"
#include "orca/paramtable.h"
#include "params/valuecheck.h"

#include <QString>
#include <vector>

namespace orca {

// Builds the write image from the group value lists: element g of
// groupValues holds the value texts of group g in entry order. Slot j of
// group g is parameter GG-j converted in its value format (frequencies by the
// set's own 00-31), 0 where the group has no entry; groups 12, 14 and 15 hold
// the single value 0. When a value is missing, no number of its format, or
// (with a rule) no value of its parameter by the rules, returns false with
// image untouched and error the group writers' refusal, which names the
// parameter (by its description in names, else its code) and its text.
bool BuildCopyModuleImage(const std::vector<std::vector<QString>>& groupValues, CopyImage* image, QString* error,
                          const ParamValueRule* rule = nullptr, const ValueRules* rules = nullptr,
                          const ParamTable* names = nullptr);

// One text per entry of a group of a read image, in entry order, written as
// the group reader writes it; frequencies by the image's own 00-31. Empty for
// the groups that are not transferred; a short vector gives fewer texts.
std::vector<QString> CopyImageGroupTexts(const CopyImage& image, int group);

} // namespace orca
