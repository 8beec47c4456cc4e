#pragma once
// The Orca parameter tables and the data files they come from.
#include <QString>

#include <array>
#include <vector>

namespace orca {

// One parameter as a data-file line gives it.
struct ParamEntry {
    QString description; // "GG-NN name": the first five characters are the code
    QString factory;
    QString value;       // the only field kept in projects and sent to drives
    QString help;
    bool operator==(const ParamEntry&) const = default;
};

struct ParamGroup {
    QString name;
    std::vector<ParamEntry> entries; // only the parameters that exist
    bool operator==(const ParamGroup&) const = default;
};

// Indexed by the drive's group number.
using ParamTable = std::vector<ParamGroup>;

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

// Reads a PARAM_x00.DAT file: every line with '#' closes a group named by
// the text after it; other lines are entries "description@factory$value*help".
// Entries after the last group line belong to no group. False when the file
// cannot be opened; a line longer than 65,534 characters ends the reading.
bool ReadParamDataFile(const QString& path, ParamTable* groups);
// Cuts one entry line at its first '@', '$' and '*'.
ParamEntry ParseParamEntry(const QString& line);
// Appends the columns of MODEL.DAT: characters 16, 15, 13, 12, 10, 9, 7, 6
// of every line without '#' (a blank where a short line has none).
bool ReadModelDat(const QString& path, ParamAttributes* attributes);

} // namespace orca
