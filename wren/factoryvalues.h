#pragma once
// The factory settings that depend on the drive: by the project's frequency
// base (50 or 60 Hz) and by the rating code of its model.
#include "common/paramtable.h"

#include <QString>

namespace wren {

// Characters 6 to 8 of a model text ("2P2" of "Wren-2P2-H"); "" when it is
// shorter.
QString RatingCode(const QString& model);

// What the project's fill puts into one entry.
struct FactoryContext {
    QString model;
    int freqIndex = 0;     // 0: 50 Hz, 1: 60 Hz, anything else: neither
    bool newProject = false; // current values take the factory values too
    bool linked = false;
    int version = 0;         // of the linked drive, in thousandths
};

// The model's and frequency's factory settings of entry (group, index),
// into [1] and, where the value is the drive's starting value and the
// project is new, into [2] as well. 13-00 gets the rating code, 13-01 (of
// a new project while linked) the drive's version.
void ApplyFactoryValues(ParamEntry& entry, int group, int index, const FactoryContext& context);

} // namespace wren
