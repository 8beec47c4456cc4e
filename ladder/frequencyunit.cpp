/*
 * Rewrites the constant frequencies of F records for another unit and words the changes for
 * display. MoveFrequencyUnit works on a copy and compares values in hundredths of a hertz, so both
 * units meet on one scale; what it reports is what MovedFrequencyLines prints.
 */
#include "ladder/frequencyunit.h"
#include "ladder/blockarea.h"
#include "platform/stringtable.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr size_t kFirstUsedF = 24; // T, C and G come first in the used-block flags

// Where a record keeps its two frequencies.
struct FrequencyAt {
    BlockField field;
    int firstByte;
};
constexpr FrequencyAt kFrequencies[] = {{BlockField::Set, 1}, {BlockField::Seg, 4}};

// One decimal means steps of 0.1 Hz, which is 10 hundredths; other values count as 0.01 Hz.
int StepOf(int decimals) { return decimals == 1 ? 10 : 1; } // in hundredths

} // namespace

FBlockSet UsedFBlocks(const LadderProgram& program)
{
    FBlockSet used;
    for (size_t n = 0; n < used.size(); ++n)
        used[n] = program.m_UsedBlocks[kFirstUsedF + n] != 0;
    return used;
}

FBlocks MoveFrequencyUnit(const FBlocks& blocks, int fromDecimals, int toDecimals, std::vector<MovedFrequency>* changed,
                          FBlockSet which, int toMost)
{
    FBlocks moved = blocks;
    if (fromDecimals == toDecimals)
        return moved;
    const int fromStep = StepOf(fromDecimals);
    const int toStep = StepOf(toDecimals);
    for (size_t n = 0; n < moved.size(); ++n) {
        if (!which[n])
            continue;
        for (const FrequencyAt& at : kFrequencies) {
            BYTE* digits = moved[n].data() + at.firstByte;
            const std::optional<int> value = BcdConstant5(digits); // none for a reference
            if (!value)
                continue;
            const int before = *value * fromStep;
            // Adding half a step rounds to the nearest, halves upward: 50.05 Hz is 5005, and (5005
            // + 5) / 10 gives 501 units, or 50.1 Hz.
            const int units = (before + toStep / 2) / toStep;
            // Going to the finer unit multiplies the digits by ten: 10000 units of 0.1 Hz would
            // need 100000, more than 99999, so after becomes -1 and the old digits stay.
            const int after = units <= std::min(toMost, kMostFBlockDigits) ? units * toStep : -1;
            if (after >= 0)
                PutBcd5(digits, units);
            // A value of -1 differs from before as well, so constants that do not fit are reported
            // too.
            if (after != before && changed)
                changed->push_back({int(n) + 1, at.field, before, after});
        }
    }
    return moved;
}

QString FrequencyInUnit(int hundredths, int decimals)
{
    return QString::number(hundredths / 100.0, 'f', decimals) + QStringLiteral(" Hz");
}

QString MovedFrequencyLines(const std::vector<MovedFrequency>& moved, int fromDecimals, int toDecimals,
                            unsigned firstFieldName, bool showNew)
{
    QStringList lines;
    for (const MovedFrequency& m : moved) {
        QString line = QStringLiteral("F%1 %2: %3")
                           .arg(m.block)
                           .arg(LoadString(firstFieldName + unsigned(m.field)), FrequencyInUnit(m.before, fromDecimals));
        if (showNew && m.Holdable())
            line += QStringLiteral(" -> ") + FrequencyInUnit(m.after, toDecimals);
        lines.append(line);
    }
    return lines.join(u'\n');
}
