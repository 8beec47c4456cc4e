#include "ladder/coilcheck.h"

#include <QStringList>

namespace {
constexpr int kCoil = 12; // the coil cell: kind, letter, two digits

// "AS01" and "MD02" for the arithmetic blocks, else a blank, the letter and
// the number (" T03"; four blanks for an empty coil).
QString CoilKey(const LadderLine& line)
{
    const char* cell = reinterpret_cast<const char*>(line.data() + kCoil);
    if (line[kCoil] == 'A' || line[kCoil] == 'M')
        return QString::fromLatin1(cell, 4);
    return u' ' + QString::fromLatin1(cell + 1, 3);
}

// Outputs and relays may be driven from any number of coils.
bool MayRepeat(const QString& key) { return key[1] == u' ' || key[1] == u'Q' || key[1] == u'M'; }

// First flag and count of a coil's block kind in m_UsedBlocks.
struct UsedFlags {
    int first;
    int count;
};

UsedFlags FlagsOf(BYTE kind, BYTE letter)
{
    if (kind == 'A' && letter == 'S')
        return {32, 4};
    if (kind == 'M' && letter == 'D')
        return {36, 4};
    switch (letter) {
    case 'T': return {0, 8};
    case 'C': return {8, 8};
    case 'G': return {16, 8};
    case 'F': return {24, 8};
    default: return {0, 0};
    }
}
} // namespace

QString FindReusedCoil(const LadderProgram& program)
{
    QStringList keys;
    for (const LadderLine& line : program.m_Program) {
        const QString key = CoilKey(line);
        if (keys.contains(key) && !MayRepeat(key))
            return key;
        keys << key;
    }
    return QString();
}

void MarkUsedBlocks(LadderProgram& program)
{
    program.m_UsedBlocks.fill(0);
    for (const LadderLine& line : program.m_Program) {
        if (line[kCoil + 1] == ' ')
            continue;
        const UsedFlags flags = FlagsOf(line[kCoil], line[kCoil + 1]);
        const int n = SlotNumber(line[kCoil + 2], line[kCoil + 3]);
        if (n >= 1 && n <= flags.count)
            program.m_UsedBlocks[size_t(flags.first + n - 1)] = 1;
    }
}
