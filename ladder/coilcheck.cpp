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
