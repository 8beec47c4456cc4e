#include "testing/plcarea.h"

namespace PlcArea {

namespace {

constexpr int kIllegalValue = 3;

// First register, stride and the registers of each record, n = 1..count.
struct BlockLayout {
    int first;
    int stride;
    int count;
    std::vector<std::uint16_t> cleared;
};

const BlockLayout kLayouts[] = {
    {0xA200, 5, 8, {0x1100, 0, 0, 0, 0}}, // T: mode 1, time base 0.1 s
    {0xA228, 4, 8, {0x0001, 0, 0, 0}},    // C: mode 1
    {0xA248, 3, 8, {0x0131, 1, 0}},       // G: mode 1 on V1, upper limit 0.01
    {0xA260, 6, 8, {0, 0, 1, 1, 0, 0}},   // F: acceleration and deceleration 0.1 s
    {0xA290, 5, 4, {0, 0, 0, 0, 0}},      // AS: 0 + 0 - 0
    {0xA2A4, 5, 4, {0, 1, 1, 1, 0}},      // MD: 1 x 1 / 1
};

RegisterValues ClearedProgramAndBlocks()
{
    RegisterValues values;
    for (int i = 0; i < kProgramRegisters; ++i)
        values.emplace_back(kProgram + i, 0);
    for (const BlockLayout& layout : kLayouts)
        for (int n = 0; n < layout.count; ++n)
            for (int r = 0; r < layout.stride; ++r)
                values.emplace_back(layout.first + layout.stride * n + r, layout.cleared[size_t(r)]);
    values.emplace_back(kTimerMask, 0);
    return values;
}

} // namespace

RegisterValues Cleared()
{
    RegisterValues values = ClearedProgramAndBlocks();
    values.emplace_back(kRunState, 0);
    values.emplace_back(kProgramLoad, 0);
    return values;
}

int RefusedWrite(int reg, std::uint16_t value)
{
    if ((reg == kRunState || reg == kProgramLoad) && value > 1)
        return kIllegalValue;
    return 0;
}

RegisterValues AfterWrite(int reg, std::uint16_t value)
{
    if (reg == kProgramLoad && value == 1)
        return ClearedProgramAndBlocks();
    if (reg == kRunState && value == 1)
        return {{kProgramLoad, 0}};
    return {};
}

} // namespace PlcArea
