#include "orca/paramtable.h"

namespace orca {

bool ReadModelDat(const QString& path, ParamAttributes* attributes)
{
    static constexpr int kPositions[8] = {16, 15, 13, 12, 10, 9, 7, 6};
    return ForEachDataLine(path, [&](const QByteArray& line) {
        if (line.contains('#'))
            return;
        for (int column = 0; column < 8; ++column) {
            const int pos = kPositions[column];
            // The byte's code sign-extended: a signed char, so codes above 127 are
            // negative.
            const char ch = pos < line.size() ? line[pos] : ' ';
            attributes->columns[column].push_back(int(static_cast<signed char>(ch)));
        }
    });
}

} // namespace orca
