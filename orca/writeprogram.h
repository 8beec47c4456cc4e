#pragma once
// The drive's write programs of groups 00 to 22 as data: each group is a list
// of steps in sending order, each step marked with the control modes that
// send it. A step writes parameters GG-first to GG-(first + count - 1), each
// register from the value list's entry of its parameter.
#include <cstdint>
#include <span>

namespace orca {

enum class StepKind : std::uint8_t {
    Single,      // one function 06 write per register
    Run,         // one function 16 frame over the consecutive registers
    RunSource,   // 00-01 (only while the run source is 0) and 00-02, as singles
    DistinctRun, // run of 00-05 and 00-06, skipped with a notice when both are equal
    ReadBack,    // 13-06 read back into the frame's copy
};

struct WriteStep {
    std::uint8_t modes; // bit m set: control mode m sends this step
    StepKind kind;
    std::uint8_t first; // parameter number of the first register
    std::uint8_t count = 1;
};

// Bit mask of the control modes given.
template <typename... Modes>
constexpr std::uint8_t ModeMask(Modes... modes)
{
    return std::uint8_t(((1u << modes) | ...));
}
constexpr std::uint8_t kAllModes = 0x3F;

// The steps of the group's programs for every mode; empty for group 15 and
// outside 00..22.
std::span<const WriteStep> WriteProgram(int group);
// Whether the program of the control mode writes parameter GG-NN.
bool WritesParameter(int group, int parameter, int controlMode);

} // namespace orca
