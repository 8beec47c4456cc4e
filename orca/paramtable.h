#pragma once
// The Orca parameter tables and the data files they come from.
#include "common/paramtable.h"

#include <array>
#include <vector>

namespace orca {

using ::ParamEntry;
using ::ParamGroup;
using ::ParamTable;
using ::ParseParamEntry;
using ::ReadParamDataFile;

// The eight attribute columns of MODEL.DAT, one element per parameter in
// attribute-index order (groups 00 to 25 counted through); each element is
// the character code of one line position.
struct ParamAttributes {
    static constexpr int kWriteCondition = 7; // '1': stop the drive first
    static constexpr int kRestricted = 6;     // used while 13-06 is 0
    // The availability column of control mode 0-5.
    static constexpr int ModeColumn(int mode) { return 5 - mode; }

    std::array<std::vector<int>, 8> columns;
};

// Appends the columns of MODEL.DAT: characters 16, 15, 13, 12, 10, 9, 7, 6
// of every line without '#' (a blank where a short line has none).
bool ReadModelDat(const QString& path, ParamAttributes* attributes);

} // namespace orca
