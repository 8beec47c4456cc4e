// The simulation scan on small programs: what the coils and blocks show
// after each 400 ms tick.
#include "ladder/laddersimulator.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::array<float, 7> kAnalogDefaults {0.1f, 0.1f, 0, 0, 0, 0.1f, 0.1f};

BYTE Bcd(int value) { return BYTE((value / 10) << 4 | value % 10); }

class Simulation : public ::testing::Test {
protected:
    Simulation() { program.InitFunctionBlockDefaults(); }

    void Line(int line, const char* text) { program.m_Program[size_t(line)] = LineOf(text); }
    // A vertical wire between the line and the one above, in link column 1-3.
    void Link(int line, int column) { program.m_Links[size_t(line)][size_t(4 * (column - 1) + 2)] = 3; }
    void Start(FrequencyLimits limits = {6000, 0}, int frequencyDecimals = 2)
    {
        sim = std::make_unique<LadderSimulator>(states, program,
                                                SimulatorSettings {8, kAnalogDefaults, limits, frequencyDecimals});
        sim->Start();
    }
    void Set(char letter, int n, int on) { states.SetState(letter, n, on); }
    int State(char letter, int n) const { return states.GetElementState(letter, n); }
    // One tick per character: I1 (and I2, I3 when given) as '1'/'0' before
    // the tick; the element's state after each.
    std::string Trace(char letter, int n, const std::string& i1, const std::string& i2 = "", const std::string& i3 = "")
    {
        std::string states_;
        for (size_t k = 0; k < i1.size(); ++k) {
            Set('I', 1, i1[k] == '1');
            if (k < i2.size())
                Set('I', 2, i2[k] == '1');
            if (k < i3.size())
                Set('I', 3, i3[k] == '1');
            sim->tick();
            states_ += char('0' + State(letter, n));
        }
        return states_;
    }
    // Timer 1: mode, time base and a constant preset 1; the reset input I2;
    // stage 2 in the time base of stage 1.
    void Timer(int mode, int base, int preset, int preset2 = 0)
    {
        TimerBlock& t = program.m_TimerBlocks[0];
        t[1] = BYTE(mode << 4 | base);
        t[2] = Bcd(preset / 100);
        t[3] = Bcd(preset % 100);
        t[4] = 'I';
        t[5] = 2;
        t[7] = BYTE(0x70 | base);
        t[8] = Bcd(preset2 / 100);
        t[9] = Bcd(preset2 % 100);
    }

    LadderProgram program;
    LadderStates states;
    std::unique_ptr<LadderSimulator> sim;
};

// Power flows through contacts in series, through parallel branches joined
// by vertical wires, and only reaches coils in the next scan's contacts.
TEST_F(Simulation, PowerFlowsThroughSeriesAndParallelContacts)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::pair<int, int>> links; // line, link column
        std::vector<std::string> inputs;       // I1 I2 I3 per case: Q1 expected
    };
    const Case cases[] = {
        {"one contact", {"I01---------7Q01"}, {}, {"100:1", "000:0"}},
        {"normally closed", {"i01---------7Q01"}, {}, {"100:0", "000:1"}},
        {"series", {"I01-I02-----7Q01"}, {}, {"110:1", "100:0", "010:0"}},
        {"parallel at the rail",
         {"I01---------7Q01", "I02-   0   0    "},
         {{1, 1}},
         {"100:1", "010:1", "000:0"}},
        {"parallel in the middle",
         {"I01-I02-----7Q01", "    I03-   0    "},
         {{1, 1}, {1, 2}},
         {"110:1", "101:1", "011:0", "100:0"}},
        {"a chain of three lines", {"I01---------7Q01", "i02-   0   0    ", "I03-   0   0    "},
         {{1, 1}, {2, 1}},
         {"010:0", "000:1", "011:1"}},
        {"empty slot stops power", {"I01-   0----7Q01"}, {}, {"100:0"}},
    };
    for (const Case& c : cases) {
        for (const std::string& inputs : c.inputs) {
            program = LadderProgram();
            for (size_t i = 0; i < c.lines.size(); ++i)
                Line(int(i), c.lines[i].c_str());
            for (const auto& [line, column] : c.links)
                Link(line, column);
            states = LadderStates();
            Start();
            for (int n = 1; n <= 3; ++n)
                Set('I', n, inputs[size_t(n - 1)] == '1');
            sim->SimulateScan();
            EXPECT_EQ(State('Q', 1), inputs[4] - '0') << c.name << " with I1-I3 " << inputs.substr(0, 3);
        }
    }
}

TEST_F(Simulation, ContactsOfACoilConductOneScanLater)
{
    Line(0, "I01---------7Q01");
    Line(1, "Q01---------7M01");
    Start();
    Set('I', 1, 1);
    sim->SimulateScan();
    EXPECT_EQ(State('Q', 1), 1);
    EXPECT_EQ(State('M', 1), 0);
    EXPECT_EQ(states.m_ElemState[0][0], 1) << "the cell of I1 lights";
    EXPECT_EQ(states.m_ElemState[0][3], 1) << "and so does the coil";
    sim->SimulateScan();
    EXPECT_EQ(State('M', 1), 1);
    EXPECT_EQ(states.m_OnMarks[UsedMarks::Q].toStdString(), "  * ");
}

// 'D' conducts for the one scan after its input power rises, 'd' for the
// one after it falls, even though its input is then unpowered.
TEST_F(Simulation, EdgeContactsConductForOneScan)
{
    Line(0, "I01-D00-----7Q01");
    Line(1, "I02-d00-----7Q02");
    Start();
    EXPECT_EQ(Trace('Q', 1, "0111001"), "0100001");
    Start();
    EXPECT_EQ(Trace('Q', 2, "0000000", "0110100"), "0001010");
}

TEST_F(Simulation, OutputCoilKinds)
{
    Line(0, "I01---------PQ01"); // pulse
    Line(1, "I02---------SM01"); // set
    Line(2, "I03---------RM01"); // reset
    Start();
    EXPECT_EQ(Trace('Q', 1, "11010110"), "11100111") << "toggles per rising edge, and on a first scan that is on";
    Start();
    EXPECT_EQ(Trace('M', 1, "00000000", "01000000", "00001100"), "01110000") << "set by I2, reset by I3";
}

// Each timer mode with time base 0.1 s: the clock adds 0.4 s after each
// scan, so a preset of 0.8 s is reached in the third scan.
TEST_F(Simulation, TimerModes)
{
    struct Case {
        int mode;
        std::string input;
        std::string reset;
        std::string output;
    };
    const Case cases[] = {
        {1, "111100", "", "001100"},
        {2, "1100111", "", "0000111"},        // keeps its time while off
        {2, "111000", "000010", "001100"},    // on until reset
        {3, "110000", "", "111100"},          // off a preset after the input falls
        {3, "110000", "001000", "110000"},
        {4, "110000", "", "001100"},          // a pulse after the input falls
        {5, "1111110", "", "1100110"},        // flashes while on
        {6, "1000000", "0000010", "1100100"}, // flashes until reset
    };
    Line(0, "I01---------7T01");
    for (const Case& c : cases) {
        states = LadderStates();
        Timer(c.mode, 1, 8);
        Start();
        EXPECT_EQ(Trace('T', 1, c.input, c.reset), c.output) << "mode " << c.mode << " reset " << c.reset;
    }
}

TEST_F(Simulation, FlashTimerWithTwoPresets)
{
    Line(0, "I01---------7T01");
    Timer(7, 1, 8, 4);
    Start();
    EXPECT_EQ(Trace('T', 1, "1111111110"), "1101110110");
    EXPECT_EQ(states.m_bStage2Active, 0);
}

// Time base 1 s and a preset of 5: on after 13 clock ticks of 0.4 s.
TEST_F(Simulation, OnDelayInSecondsTurnsOnAfterItsPreset)
{
    Line(0, "I01---------7T01");
    Line(1, "T01---------7Q01");
    Timer(1, 2, 5);
    Start();
    Set('I', 1, 1);
    for (int tick = 1; tick <= 13; ++tick) {
        sim->tick();
        ASSERT_EQ(State('T', 1), 0) << "tick " << tick;
    }
    sim->tick();
    EXPECT_EQ(State('T', 1), 1);
    EXPECT_EQ(states.m_SimTimers[0].value, 5);
    sim->tick();
    EXPECT_EQ(State('Q', 1), 1);
    EXPECT_EQ(states.m_SimTimers[0].value, 5) << "the value stays at the preset";
}

// Counter 1 counts I1's rising edges, counts down while I2 is on and is
// cleared by I3. The first scan evaluates no counter.
TEST_F(Simulation, CounterDirectionsAndClear)
{
    struct Case {
        const char* name;
        int mode;
        int preset;
        std::string count, down, clear;
        std::string output;
        int countAfter;
    };
    const Case cases[] = {
        {"up, stops at the preset", 1, 3, "010101010100", "", "000000000010", "000000111100", 0},
        {"first scan does not count", 1, 1, "110000", "", "", "000000", 0},
        {"up beyond the preset", 2, 2, "0101010", "", "", "0000111", 3},
        {"down from the preset", 1, 2, "0010101", "1111111", "0100000", "0000011", 0},
        {"mode 3 as mode 1", 3, 3, "0101010101", "", "", "0000001111", 3},
    };
    Line(0, "I01---------7C01");
    for (const Case& c : cases) {
        states = LadderStates();
        CounterBlock& record = program.m_CounterBlocks[0];
        record[1] = BYTE(c.mode << 4);
        record[2] = 0;
        record[3] = Bcd(c.preset / 100);
        record[4] = Bcd(c.preset % 100);
        record[5] = 'I', record[6] = 2;
        record[7] = 'I', record[8] = 3;
        Start();
        EXPECT_EQ(Trace('C', 1, c.count, c.down, c.clear), c.output) << c.name;
        EXPECT_EQ(states.m_SimCounters[0].count, c.countAfter) << c.name;
    }
}

TEST_F(Simulation, AnalogComparatorModes)
{
    struct Case {
        int mode;
        float v3;
        int output;
    };
    // V3 against 2.00 .. 5.00 (hundredths).
    const Case cases[] = {{1, 2.0f, 1}, {1, 2.01f, 0}, {2, 5.0f, 1}, {2, 4.99f, 0},
                          {3, 3.5f, 1}, {3, 1.5f, 0}, {3, 5.5f, 0}, {0, 3.5f, 0}};
    Line(0, "I01---------7G01");
    for (const Case& c : cases) {
        AnalogBlock& g = program.m_AnalogBlocks[0];
        g = {0, BYTE(c.mode << 4), 0xD3, 0, 0, 0x00, 0x05, 0x00, 0x00, 0x02, 0x00};
        Start();
        states.m_fAnalogValues[2] = c.v3;
        Set('I', 1, 1);
        sim->SimulateScan();
        EXPECT_EQ(State('G', 1), c.output) << "mode " << c.mode << " V3 " << c.v3;
    }
    Set('I', 1, 0);
    sim->SimulateScan();
    EXPECT_EQ(State('G', 1), 0) << "a comparator whose coil is off is off";
}

TEST_F(Simulation, ArithmeticBlocksClampAndSetTheirErrorCoil)
{
    struct Case {
        const char* name;
        bool multiply;
        std::array<BYTE, 9> operands;
        int result;
        int error;
    };
    const Case cases[] = {
        {"60000 + 10000 - 0", false, {0x06, 0, 0, 0x01, 0, 0, 0, 0, 0}, 65535, 1},
        {"1 + 2 - 4", false, {0, 0, 1, 0, 0, 2, 0, 0, 4}, 0, 1},
        {"1234 + 10 - 4", false, {0, 0x12, 0x34, 0, 0, 0x10, 0, 0, 4}, 1240, 0},
        {"V3 x 2 / 1", true, {0x40, 3, 0, 0, 0, 2, 0, 0, 1}, 500, 0},
        {"60000 x 60000 / 1", true, {0x06, 0, 0, 0x06, 0, 0, 0, 0, 1}, 65535, 1},
        {"5 x 5 / 0", true, {0, 0, 5, 0, 0, 5, 0, 0, 0}, 0, 0},
        {"a negative constant counts as 0", false, {0x10, 0, 5, 0, 0, 1, 0, 0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        Line(0, c.multiply ? "I01---------MD01" : "I01---------AS01");
        BYTE* record = c.multiply ? program.m_MdBlocks[0].data() : program.m_AsBlocks[0].data();
        std::copy(c.operands.begin(), c.operands.end(), record + 1);
        record[10] = 1;
        record[11] = 5;
        states = LadderStates();
        Start();
        states.m_fAnalogValues[2] = 2.5f;
        Set('I', 1, 1);
        sim->SimulateScan();
        const SimArith& block = c.multiply ? states.m_SimMd[0] : states.m_SimAs[0];
        EXPECT_EQ(block.result, c.result) << c.name;
        EXPECT_EQ(State('M', 5), c.error) << c.name;
        EXPECT_EQ(State(c.multiply ? 'D' : 'S', 1), 0) << "the block's own output stays off";
        Set('I', 1, 0);
        sim->SimulateScan();
        EXPECT_EQ(State('M', 5), 0) << "a disabled block clears its error coil";
    }
}

TEST_F(Simulation, NewProgramMultiplyBlockComputesOne)
{
    Line(0, "I01---------MD01");
    Start();
    Set('I', 1, 1);
    sim->SimulateScan();
    EXPECT_EQ(states.m_SimMd[0].result, 1);
}

// F1 sets 30.00 Hz, or its segment frequency V3 while I3 (its terminal
// input) is on; F2 sets 10.00 Hz. The limits are 0.00 - 60.00 Hz.
TEST_F(Simulation, DriveFunctionBlocksSetTheOutputFrequency)
{
    Line(0, "I01---------7F01");
    Line(1, "I02---------7F02");
    FBlock& f1 = program.m_FBlocks[0];
    f1[1] = 0x00, f1[2] = 0x30, f1[3] = 0x00; // Set 3000
    f1[4] = 0xD3;                             // Seg V3
    f1[13] = 'I', f1[14] = 4;                 // FWD/REV
    f1[15] = 'I', f1[16] = 3;                 // Terminal
    FBlock& f2 = program.m_FBlocks[1];
    f2[1] = 0x00, f2[2] = 0x10, f2[3] = 0x00;
    Start();
    EXPECT_EQ(states.m_nLastFCoil, 1);
    float hertz = -1;

    Set('I', 1, 1);
    sim->SimulateScan();
    ASSERT_TRUE(sim->OutputFrequency(&hertz));
    EXPECT_FLOAT_EQ(hertz, 30.0f);
    EXPECT_FLOAT_EQ(states.m_fAnalogValues[0], 30.0f) << "V1 follows the output frequency";
    EXPECT_EQ(states.m_bFRunning, 1);

    states.m_fAnalogValues[2] = 5.0f;
    Set('I', 3, 1);
    Set('I', 4, 1);
    sim->SimulateScan();
    sim->OutputFrequency(&hertz);
    EXPECT_FLOAT_EQ(hertz, 30.0f) << "5 V of 10 V is half of the upper limit";
    EXPECT_EQ(states.m_bFDirection, 1);

    // Both enabled: the one evaluated last stays.
    Set('I', 2, 1);
    sim->SimulateScan();
    EXPECT_EQ(State('F', 1), 0);
    EXPECT_EQ(State('F', 2), 1);
    sim->OutputFrequency(&hertz);
    EXPECT_FLOAT_EQ(hertz, 10.0f);

    Set('I', 1, 0);
    Set('I', 2, 0);
    sim->SimulateScan();
    sim->OutputFrequency(&hertz);
    EXPECT_FLOAT_EQ(hertz, 0.0f);
    EXPECT_EQ(states.m_bFRunning, 0);
}

TEST_F(Simulation, DriveFunctionFrequenciesKeepToTheLimits)
{
    Line(0, "I01---------7F01");
    FBlock& f = program.m_FBlocks[0];
    f[1] = 0x07, f[2] = 0x00, f[3] = 0x00; // Set 70000: above the upper limit
    f[4] = 0x00, f[5] = 0x01, f[6] = 0x00; // Seg 100: below the lower limit
    Start({6000, 500});
    Set('I', 1, 1);
    sim->SimulateScan();
    EXPECT_EQ(states.m_SimF[0].set, 6000);
    EXPECT_EQ(states.m_SimF[0].seg, 500);
    f[1] = 0xD3; // Set from V3 at 0 V: the lower limit
    sim->SimulateScan();
    EXPECT_EQ(states.m_SimF[0].set, 500);
}

// An F constant counts in the drive's unit: 500 is 5.00 Hz at 0.01 Hz and
// 50.0 Hz at 0.1 Hz.
TEST_F(Simulation, DriveFunctionFrequenciesCountInTheDrivesUnit)
{
    Line(0, "I01---------7F01");
    FBlock& f = program.m_FBlocks[0];
    f[1] = 0x00, f[2] = 0x05, f[3] = 0x00; // Set 500
    for (const auto& [decimals, hertz] : {std::pair {2, 5.0f}, {1, 50.0f}}) {
        SCOPED_TRACE(decimals);
        Start({6000, 0}, decimals);
        Set('I', 1, 1);
        sim->SimulateScan();
        float output = -1;
        ASSERT_TRUE(sim->OutputFrequency(&output));
        EXPECT_FLOAT_EQ(output, hertz);
        EXPECT_EQ(states.m_SimF[0].set, int(hertz * 100));
    }
}

TEST_F(Simulation, StopResetsWhatTheScanComputed)
{
    Line(0, "I01---------7C01");
    Line(1, "I01---------7M01");
    Line(2, "----I02-----7T01");
    program.m_CounterBlocks[0][4] = 0x05;
    Start();
    EXPECT_EQ(Trace('C', 1, "0101"), "0000");
    states.m_fAnalogValues[3] = 7.5f;
    sim->Stop();
    EXPECT_EQ(State('I', 1), 0);
    EXPECT_EQ(State('M', 1), 0);
    EXPECT_EQ(states.m_SimCounters[0].count, 0);
    EXPECT_EQ(states.m_SimTimers[0].inputNow, 0);
    EXPECT_EQ(states.m_fAnalogValues, kAnalogDefaults);
    EXPECT_EQ(states.m_ElemState[2][0], 1) << "a wire stays lit";
    EXPECT_EQ(states.m_ElemState[2][1], 0);
    EXPECT_EQ(states.m_CoilState[2][1][0], 1);
    EXPECT_EQ(states.m_nLastFCoil, -1);
}

} // namespace
