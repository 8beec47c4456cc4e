#pragma once
// How the Wren drive's parameters travel: the parameters of each group in
// the order the project lists them, the text form of each register value,
// the blocks a Read asks for and the frames a Write sends. Reading, writing
// and the virtual drive all take them from here.
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace wren {

constexpr int kGroupCount = 14; // groups 00 to 13
// Drives from software version 0.400 on hold 07-09 as well.
constexpr int kLongGroup07Version = 400;

enum class ValueFormat {
    D,   // "%d"
    F1,  // one decimal of register x 0.1; written as (value + 0.001) x 10
    F2,  // two decimals of register x 0.01; written as (value + 0.001) x 100
    F3,  // three decimals of register x 0.001; never written
    Z5,  // at least five digits, leading zeros
    B5,  // v / 16, then bits 3 to 0: 13 is 01101
    O5,  // five octal digits: 83 is 00123
    Cap, // the capacity text of a rating code: 1202 is 2P2
};

struct GroupParameter {
    int number; // NN of GG-NN
    ValueFormat format;
};

// The drive parameters of a group in entry order (07 with 07-09); empty for
// a group the drive does not have.
std::span<const GroupParameter> GroupParameters(int group);
// The entry index of parameter GG-NN; -1 when the group has none.
int EntryOf(int group, int number);

// A register value as the project shows it.
QString FormatValue(ValueFormat format, std::uint16_t value);
// Whether a text is a value of a parameter of the format, as the project
// shows it and a writer can send it: D and Z5 whole numbers, F1 and F2
// decimal numbers with at most their decimals, each up to 65535 in register
// units; B5 five digits whose last four are bits, O5 five octal digits; F3
// and Cap (never written) any text.
bool IsValueText(ValueFormat format, const QString& text);
// What a writer sends for a value text: F1 and F2 by their scale, every
// other format as the text's integer (an empty text is 0); low 16 bits.
std::uint16_t ValueToRegister(ValueFormat format, const QString& text);
// The number a B5 or O5 text stands for (01101 is 13, 00123 is 83), as the
// text a writer sends; any other format's text unchanged.
QString DigitsAsNumber(ValueFormat format, const QString& text);

// Consecutive registers GG x 256 + first .. + count - 1.
struct RegisterBlock {
    int group;
    int first;
    int count;
    int Register() const { return group * 256 + first; }
};

// The function-03 blocks of a group, in order: its runs of consecutive
// parameters; group 07 without 07-09 for a short drive.
std::vector<RegisterBlock> ReadBlocks(int group, bool longGroup07);
// The function-16 frames of a group, in order. Group 00 starts at 00-01
// only while the drive takes its runs from the keypad (run source 0).
std::vector<RegisterBlock> WriteFrames(int group, bool longGroup07, int runSource);

} // namespace wren
