/*
 * Keeps one table of parameters for each group and derives entry indexes, value texts and read
 * blocks from it. A register becomes text in FormatValue. On the way back IsValueText judges the
 * text, DigitsAsNumber turns B5 and O5 digits into a plain number, and ValueToRegister gives the
 * 16 bits to send. Write frames are listed by hand for groups with registers to leave out or a
 * varying length; most other groups reuse their read blocks.
 */
#include "wren/valueformat.h"

#include "platform/atoi.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wren {

namespace {

using enum ValueFormat;

// The position in these arrays is the entry index under which a project stores its values, so a
// new or moved row shifts the values of existing files. Numbers and positions differ: 00-08 is
// entry 7.
constexpr GroupParameter kGroup00[] = {
    {1, D},   {2, D},   {3, D},   {4, D},   {5, D},   {6, D},   {7, D},   {8, F2},  {9, D},   {10, D},
    {11, F2}, {12, F2}, {13, F2}, {14, F1}, {15, F1}, {16, F1}, {17, F1}, {18, F2}, {19, F1}, {20, F1},
};
constexpr GroupParameter kGroup01[] = {
    {0, D}, {1, F1}, {2, F2}, {3, F1}, {4, F2}, {5, F1}, {6, F2}, {7, F1}, {8, F2}, {9, F1}, {10, F1}, {11, F2},
};
constexpr GroupParameter kGroup02[] = {{0, F1}, {1, F1}, {2, F1}, {3, D}};
// 03-05, 03-10 and 03-12 do not exist, and these gaps are what splits the group into four blocks.
constexpr GroupParameter kGroup03[] = {
    {0, D},   {1, D},   {2, D},   {3, D},   {4, D},   {6, F2},  {7, D},   {8, D},
    {9, B5},  {11, D},  {13, F2}, {14, F2}, {15, F1}, {16, F1}, {17, F2}, {18, F2}, {19, D},
};
constexpr GroupParameter kGroup04[] = {
    {0, D}, {1, D}, {2, D},   {3, D},   {4, D},   {5, D},   {6, D},   {7, D},
    {8, D}, {9, D}, {10, D}, {11, D}, {12, D}, {13, D}, {14, D}, {15, D},
};
constexpr GroupParameter kGroup05[] = {
    {0, D},   {1, F2},  {2, F2},  {3, F2},  {4, F2},  {5, F2},  {6, F2},  {7, F2},  {8, F2},
    {17, F1}, {18, F1}, {19, F1}, {20, F1}, {21, F1}, {22, F1}, {23, F1}, {24, F1}, {25, F1},
    {26, F1}, {27, F1}, {28, F1}, {29, F1}, {30, F1}, {31, F1}, {32, F1},
};
constexpr GroupParameter kGroup06[] = {
    {0, D},   {1, F2},  {2, F2},  {3, F2},  {4, F2},  {5, F2},  {6, F2},  {7, F2},
    {16, F1}, {17, F1}, {18, F1}, {19, F1}, {20, F1}, {21, F1}, {22, F1}, {23, F1},
    {32, D},  {33, D},  {34, D},  {35, D},  {36, D},  {37, D},  {38, D},  {39, D},
};
constexpr GroupParameter kGroup07[] = {
    {0, D}, {1, F1}, {2, D}, {3, D}, {4, D}, {5, F1}, {6, F2}, {7, D}, {8, F1}, {9, D},
};
constexpr GroupParameter kGroup08[] = {
    {0, B5}, {1, D}, {2, D}, {3, D}, {4, F1}, {5, D}, {6, D}, {7, D}, {8, D}, {9, D},
};
constexpr GroupParameter kGroup09[] = {
    {0, D}, {1, D}, {2, D}, {3, D}, {4, D}, {5, D}, {6, F1}, {7, D}, {8, D}, {9, D},
};
constexpr GroupParameter kGroup10[] = {
    {0, D},   {1, D},   {2, F1},  {3, D},   {4, F2},  {5, F1},  {6, F1},  {7, F2},
    {8, D},   {9, D},   {10, F1}, {11, D},  {12, D},  {13, F1}, {14, D},  {15, D},
    {16, D},  {17, F2}, {18, F1}, {19, F2}, {20, F1}, {21, D},  {22, D},
};
constexpr GroupParameter kGroup11[] = {
    {0, D}, {1, D}, {2, D}, {3, D}, {4, F1}, {5, F1}, {6, F1}, {7, F1}, {8, F2}, {9, F2}, {10, F2}, {11, F2},
};
constexpr GroupParameter kGroup12[] = {{0, O5}, {1, D}, {2, D}, {3, D}, {4, D}, {5, Z5}};
constexpr GroupParameter kGroup13[] = {
    {0, Cap}, {1, F3}, {2, D}, {3, D}, {4, D}, {5, D}, {6, D}, {7, Z5}, {8, Z5},
};

// The index is the group number, so the order must stay as it is.
constexpr std::array<std::span<const GroupParameter>, kGroupCount> kGroups {
    kGroup00, kGroup01, kGroup02, kGroup03, kGroup04, kGroup05, kGroup06,
    kGroup07, kGroup08, kGroup09, kGroup10, kGroup11, kGroup12, kGroup13,
};
constexpr int kStartStopGroup = 7;
constexpr int kGroup07Short = 9; // 07-00 to 07-08

// Capacity texts of the rating codes.
struct Capacity {
    int code;
    const char* text;
};
constexpr Capacity kCapacities[] = {{1102, "1P2"}, {1105, "1P5"}, {1202, "2P2"}, {1205, "2P5"}};

// "%5.nf" of the value without its leading blanks.
QString Fixed(double value, int decimals) { return QString::asprintf("%5.*f", decimals, value).trimmed(); }

// Five digits of the text, each as a decimal digit (none where it ends).
int DigitAt(const QString& text, int i) { return i < text.size() && text[i].isDigit() ? text[i].digitValue() : 0; }

// Digits only, at least one.
bool AllDigits(QStringView text, QChar highest = u'9')
{
    // std::all_of is true for an empty range, hence the separate test. Comparing with '0' to '9'
    // admits ASCII digits only, unlike isDigit.
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [highest](QChar c) { return c >= u'0' && c <= highest; });
}

constexpr double kHighestRegister = 65535;

// Digits, then at most the decimals given after a '.'; no more than the
// highest register value in units of 10^-decimals.
bool IsNumberText(const QString& text, int decimals)
{
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? QStringView(text) : QStringView(text).left(point);
    if (point >= 0) {
        const QStringView fraction = QStringView(text).mid(point + 1);
        // A point needs a digit after it, so "12." is refused. With no decimals allowed every
        // point is refused, as the fraction is either too long or empty.
        if (fraction.size() > decimals || !AllDigits(fraction))
            return false;
    }
    return AllDigits(whole) && text.toDouble() * std::pow(10.0, decimals) <= kHighestRegister + 0.5;
}

} // namespace

std::span<const GroupParameter> GroupParameters(int group)
{
    // An unknown group gives an empty span, so loops over it do nothing and EntryOf returns -1.
    return group >= 0 && group < kGroupCount ? kGroups[size_t(group)] : std::span<const GroupParameter> {};
}

int EntryOf(int group, int number)
{
    const auto parameters = GroupParameters(group);
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].number == number)
            return int(i);
    return -1;
}

QString FormatValue(ValueFormat format, std::uint16_t v)
{
    switch (format) {
    case D: return QString::number(v);
    case F1: return Fixed(v * 0.1, 1);
    case F2: return Fixed(v * 0.01, 2);
    case F3: return Fixed(v * 0.001, 3);
    case Z5: return QString::asprintf("%.5d", v);
    // The first digit takes all bits above the low four: 29 is 1 and 1101, shown as 11101. From
    // 160 on it needs two characters, and IsValueText no longer accepts the text.
    case B5: return QString::asprintf("%d%d%d%d%d", v / 16, (v >> 3) & 1, (v >> 2) & 1, (v >> 1) & 1, v & 1);
    case O5: return QString::asprintf("%d%d%d%d%d", v / 4096, (v % 4096) / 512, (v % 512) / 64, (v % 64) / 8, v % 8);
    case Cap:
        for (const Capacity& c : kCapacities)
            if (c.code == v)
                return QString::fromLatin1(c.text);
        // A code outside the table is shown as its number.
        return QString::number(v);
    }
    return QString();
}

bool IsValueText(ValueFormat format, const QString& text)
{
    switch (format) {
    case D:
    case Z5: return IsNumberText(text, 0);
    case F1: return IsNumberText(text, 1);
    case F2: return IsNumberText(text, 2);
    // The first digit may be 0 to 9 because it counts sixteens; the highest text, 91111, stands
    // for 159.
    case B5: return text.size() == 5 && AllDigits(text) && AllDigits(QStringView(text).mid(1), u'1');
    // The highest text, 77777, stands for 32767.
    case O5: return text.size() == 5 && AllDigits(text, u'7');
    case F3:
    case Cap: return true;
    }
    return false;
}

std::uint16_t ValueToRegister(ValueFormat format, const QString& text)
{
    switch (format) {
    // The cast cuts off the fraction, and the added 0.001 keeps a product just below a whole
    // number from losing a unit. Going through long long keeps the low 16 bits of a larger value,
    // where a direct cast from double would be undefined.
    case F1: return std::uint16_t(static_cast<long long>((Atof(text) + 0.001) * 10));
    // 0.29 x 100 comes out just under 29 in binary and would be cut to 28; with the addition it is
    // 29.1 and gives 29.
    case F2: return std::uint16_t(static_cast<long long>((Atof(text) + 0.001) * 100));
    // B5 and O5 texts are read here as decimal, so 01101 would be sent as 1101. They have to pass
    // through DigitsAsNumber first, which makes it 13.
    default: return std::uint16_t(Atoi(text));
    }
}

QString DigitsAsNumber(ValueFormat format, const QString& text)
{
    static constexpr int kBitWeights[] = {16, 8, 4, 2, 1};
    static constexpr int kOctalWeights[] = {4096, 512, 64, 8, 1};
    if (format != B5 && format != O5)
        return text;
    const int* weights = format == B5 ? kBitWeights : kOctalWeights;
    int number = 0;
    // Five positions are always summed, and DigitAt gives 0 past the end of a short text. As O5,
    // 00123 adds up to 64 + 16 + 3 = 83.
    for (int i = 0; i < 5; ++i)
        number += DigitAt(text, i) * weights[i];
    return QString::number(number);
}

std::vector<RegisterBlock> ReadBlocks(int group, bool longGroup07)
{
    std::vector<RegisterBlock> blocks;
    const auto parameters = GroupParameters(group);
    // A short drive has no 07-09, so the last table row is left out of its request.
    const size_t count = group == kStartStopGroup && !longGroup07 ? size_t(kGroup07Short) : parameters.size();
    for (size_t i = 0; i < count; ++i) {
        const int number = parameters[i].number;
        // A parameter that follows directly on the last block extends it, and a gap starts a new
        // one. Group 05 gives 0 to 8 and 17 to 32, that is counts of 9 and 16, so no block covers
        // a register missing from the table. This relies on the rows being in ascending order.
        if (!blocks.empty() && blocks.back().first + blocks.back().count == number)
            ++blocks.back().count;
        else
            blocks.push_back({group, number, 1});
    }
    return blocks;
}

std::vector<RegisterBlock> WriteFrames(int group, bool longGroup07, int runSource)
{
    switch (group) {
    // The first frame ends at 00-07 either way: seven registers from 00-01, or six from 00-02. The
    // second covers the twelve from 00-09 to 00-20.
    case 0:
        // 00-08 is read only; 00-01 only while runs come from the keypad.
        return {runSource != 0 ? RegisterBlock {0, 2, 6} : RegisterBlock {0, 1, 7}, {0, 9, 12}};
    // These are the same four runs ReadBlocks finds in kGroup03, so a change to that table has to
    // be repeated here.
    case 3: return {{3, 0, 5}, {3, 6, 4}, {3, 11, 1}, {3, 13, 7}};
    case 7: return {{7, 0, longGroup07 ? 10 : kGroup07Short}};
    case 9: return {{9, 6, 4}};   // 09-00 to 09-05 are the link's own settings
    case 12: return {{12, 0, 5}}; // 12-05 is read only
    // The frames cover 13-03 to 13-06 and 13-08. Leaving out 13-00 and 13-01 also keeps the Cap
    // and F3 formats, which ValueToRegister does not scale or translate, from being written.
    case 13: return {{13, 3, 4}, {13, 8, 1}}; // 13-07 is the password
    default: return ReadBlocks(group, longGroup07);
    }
}

} // namespace wren
