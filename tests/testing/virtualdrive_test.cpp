#include "common/modbus.h"
#include "ladder/laddercodec.h"
#include "support/laddertext.h"
#include "support/linkfixture.h"

#include <QByteArray>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Frame = VirtualDrive::Frame;

Frame WithCrc(Frame frame)
{
    AppendModbusCrc(frame);
    return frame;
}

Frame ReadRequest(int station, int reg, int count)
{
    return WithCrc({std::uint8_t(station), 0x03, std::uint8_t(reg >> 8), std::uint8_t(reg), std::uint8_t(count >> 8),
                    std::uint8_t(count)});
}

Frame Hex(const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return Frame(bytes.begin(), bytes.end());
}

class VirtualDriveLink : public LinkFixture {
protected:
    explicit VirtualDriveLink(DriveSeries series = DriveSeries::Orca)
        : LinkFixture({1}, series)
    {
    }

    // Sends bytes as they stand and returns what comes back.
    Frame Exchange(const Frame& bytes, unsigned long expected = 64)
    {
        EXPECT_TRUE(port.Write(bytes.data(), bytes.size()));
        Frame reply(expected);
        reply.resize(size_t(port.Read(reply.data(), expected)));
        return reply;
    }
    // The register 0x0100's read, answered in full.
    void ExpectNextReadAnswered(const std::string& after)
    {
        drive.SetRegister(1, 0x0100, 0x1234);
        EXPECT_EQ(Exchange(ReadRequest(1, 0x0100, 1)), WithCrc({1, 0x03, 2, 0x12, 0x34})) << "after " << after;
    }
};

// A master may send any function: the drive frames each by its own shape,
// refuses what it does not serve with exception 1 and stays in step.
TEST_F(VirtualDriveLink, RefusesForeignFunctionsWhateverTheirLengthAndAnswersTheNextRequest)
{
    const struct {
        const char* name;
        Frame request; // without CRC
        int exception;
    } cases[] = {
        {"0F write coils", Hex("010f0000000a020102"), 1},
        {"11 report server id", Hex("0111"), 1},
        {"17 read/write registers", Hex("011700000002000100020400010002"), 1},
        {"2B device identification", Hex("012b0e0100"), 1},
        {"2B other interface", Hex("012b0d0001020304"), 1},
        {"01 read coils", Hex("010100000008"), 1},
        {"08 diagnostics", Hex("010800000000"), 1},
        {"unknown 0x41, 3 data bytes", Hex("0141aabbcc"), 1},
        {"unknown 0x64, no data", Hex("0164"), 1},
        {"03 past 0xFFFF", Hex("0103fff00011"), 2},
        {"10 past 0xFFFF", Hex("0110ffff00020400010002"), 2},
        {"03 of 126 registers", Hex("01030000007e"), 3},
    };
    for (const auto& c : cases) {
        const Frame reply = Exchange(WithCrc(c.request));
        EXPECT_EQ(reply, WithCrc({1, std::uint8_t(c.request[1] | 0x80), std::uint8_t(c.exception)})) << c.name;
        ExpectNextReadAnswered(c.name);
    }
}

// A damaged or cut-off frame is skipped, also when the next request follows
// it without a pause.
TEST_F(VirtualDriveLink, BadOrShortFramesNeverSwallowTheNextRequest)
{
    const Frame good = ReadRequest(1, 0x0100, 1);
    Frame badCrc = ReadRequest(1, 0x0200, 1);
    badCrc.back() ^= 0x55;
    const struct {
        const char* name;
        Frame before;
    } cases[] = {
        {"a bad CRC", badCrc},
        {"five bytes of a read", Frame(good.begin(), good.begin() + 5)},
        {"a write of 250 bytes cut short", Hex("01100000007dfa0001")},
        {"noise", Hex("ff00")},
    };
    for (const auto& c : cases) {
        drive.ClearLog();
        Frame bytes = c.before;
        bytes.insert(bytes.end(), good.begin(), good.end());
        EXPECT_EQ(Exchange(bytes).size(), 7u) << c.name;
        ASSERT_EQ(drive.Log().size(), 1u) << c.name;
        EXPECT_EQ(drive.Log()[0].request, good) << c.name;
    }
}

TEST(VirtualDrive, StartsWithTheFactorySettingsOfTheModelItReports)
{
    VirtualDrive drive(DriveSeries::Orca, {1, 2});
    const struct {
        int reg;
        std::uint16_t class400, class200;
    } registers[] = {
        {0x000C, 1000, 1000},   // 00-12 "100.0"
        {0x0008, 0, 0},         // 00-08 "0.00"
        {0x0100, 0xF, 0xF},     // 01-00 hexadecimal "F"
        {0x0103, 4400, 2200},   // 01-03 "440.0" and "220.0"
        {0x0D06, 1, 1},         // 13-06: Write is allowed
        {0xA2A7, 1, 1},         // 14-38 in the function-block area
        {0x1901, 10000, 10000}, // 25-01, outside the transfer groups
        {0x0D00, 36, 4},        // the model
        {0x0D01, 10, 10},       // 13-01, the version "1.0"
        {0x252F, 0x0300, 0x0300},
    };
    drive.SetModelIndex(2, 4); // Orca-2005-H3
    drive.SetRegister(2, 0x0005, 3);
    drive.RestoreFactorySettings(2);
    for (const auto& r : registers) {
        EXPECT_EQ(drive.Register(1, r.reg), r.class400) << std::hex << r.reg;
        EXPECT_EQ(drive.Register(2, r.reg), r.class200) << std::hex << r.reg;
    }
    EXPECT_EQ(drive.Register(2, 0x0005), 0);

    // A Lynx drive reports a model code and holds the values of the Lynx
    // tool's PARAM.DAT for that model at 50 Hz.
    VirtualDrive lynx(DriveSeries::Lynx, {1, 2});
    lynx.SetModelIndex(2, 405);
    lynx.RestoreFactorySettings(2);
    const struct {
        int reg;
        std::uint16_t model1205, model405;
    } lynxRegisters[] = {
        {0x0008, 5000, 5000}, // 00-08 "50.00"
        {0x000E, 100, 100},   // 00-14 "10.0"
        {0x0101, 2200, 4400}, // 01-01 "220.0" and "440.0"
        {0x0201, 18, 68},     // 02-01, the rated current "1.8" and "6.8"
        {0x0D00, 1205, 405},
        {0x0D01, 1020, 1020}, // the firmware version, 1.020
        {0x252F, 0x0200, 0x0200},
    };
    for (const auto& r : lynxRegisters) {
        EXPECT_EQ(lynx.Register(1, r.reg), r.model1205) << std::hex << r.reg;
        EXPECT_EQ(lynx.Register(2, r.reg), r.model405) << std::hex << r.reg;
    }
}

// A station switched off is as a drive without power: it neither answers nor
// takes a write, a broadcast's neither, until it is switched on again.
TEST_F(VirtualDriveLink, AStationSwitchedOffNeitherAnswersNorActs)
{
    const Frame write = WithCrc({1, 0x06, 0x01, 0x00, 0x00, 0x07});
    const Frame broadcast = WithCrc({0, 0x06, 0x01, 0x00, 0x00, 0x09});
    drive.SetRegister(1, 0x0100, 5);
    drive.SetSwitchedOff(1, true);
    EXPECT_TRUE(Exchange(write, 8).empty());
    EXPECT_TRUE(port.Write(broadcast.data(), broadcast.size()));
    EXPECT_TRUE(Exchange(ReadRequest(1, 0x0100, 1), 7).empty());
    EXPECT_EQ(drive.Register(1, 0x0100), 5);
    drive.SetSwitchedOff(1, false);
    ExpectNextReadAnswered("switched on again");
}

// An answer lost on the line: the drive acts on the request that starts
// with the prefix and answers nothing, so the master times out once; the
// requests around it are answered, the next of the same prefix too.
TEST_F(VirtualDriveLink, ADroppedAnswerTimesOutOnceAndTheNextRequestIsAnswered)
{
    const Frame write = WithCrc({1, 0x06, 0x01, 0x00, 0x00, 0x07});
    std::mutex mutex; // the drive's thread reports the drop
    std::vector<Frame> dropped;
    const auto droppedSoFar = [&] {
        std::lock_guard lock(mutex);
        return dropped;
    };
    drive.DropAnswerOnce({1, 0x06, 0x01, 0x00}, [&](const Frame& request) {
        std::lock_guard lock(mutex);
        dropped.push_back(request);
    });
    ExpectNextReadAnswered("armed for a write");
    EXPECT_TRUE(Exchange(write, 8).empty());
    EXPECT_EQ(droppedSoFar(), std::vector<Frame> {write});
    EXPECT_EQ(drive.Register(1, 0x0100), 7) << "the drive took the write";
    EXPECT_EQ(Exchange(write, 8), write) << "the next one is answered";
    ExpectNextReadAnswered("the dropped write");
    EXPECT_EQ(droppedSoFar().size(), 1u);
}

// A Lynx drive: parameters, a password and a logic.
class LynxDriveLink : public VirtualDriveLink {
protected:
    LynxDriveLink()
        : VirtualDriveLink(DriveSeries::Lynx)
    {
    }
};

// A request answered with an exception (as the standalone drive answers
// every request while its switch is on) changes nothing in the drive,
// whatever it writes.
TEST_F(LynxDriveLink, ARequestAnsweredWithAnExceptionChangesNothing)
{
    const std::vector<std::pair<int, std::uint16_t>> held {
        {0x0100, 5}, {0x0101, 6}, {0xA000, 0x1010}, {0xA200, 0x2712}, {0xA600, 0}, {0xA601, 0}};
    drive.InjectFault(-1, {VirtualDrive::Fault::Exception, 2});
    const struct {
        const char* name;
        Frame request; // without CRC
    } cases[] = {
        {"06 to a parameter", Hex("010601000007")},
        {"16 to two parameters", Hex("011001000002040007000a")},
        {"06 starting the logic", Hex("0106a6000001")},
        {"06 loading a program", Hex("0106a6010001")},
        {"16 to the program", Hex("0110a000000204aaaabbbb")},
        {"06 to the password", Hex("01060d0704d2")},
    };
    for (const auto& c : cases) {
        for (const auto& [reg, value] : held)
            drive.SetRegister(1, reg, value);
        EXPECT_EQ(Exchange(WithCrc(c.request)), WithCrc({1, std::uint8_t(c.request[1] | 0x80), 2})) << c.name;
        for (const auto& [reg, value] : held)
            EXPECT_EQ(drive.Register(1, reg), value) << c.name << std::hex << ", register " << reg;
    }
    // Nor does a broadcast, which no drive answers.
    drive.SetRegister(1, 0x0100, 5);
    EXPECT_TRUE(port.Write(WithCrc(Hex("000601000009")).data(), 8));
    EXPECT_EQ(Exchange(WithCrc(Hex("010301000001"))), WithCrc({1, 0x83, 2}));
    EXPECT_EQ(drive.Register(1, 0x0100), 5) << "the broadcast";

    // The refused password was no first entry: one more write of it
    // does not set it.
    drive.ClearFaults();
    const Frame password = WithCrc(Hex("01060d0704d2"));
    EXPECT_EQ(Exchange(password), password);
    EXPECT_EQ(drive.Password(1), std::nullopt);
}

// A new password is taken only from two writes of it in a row: a read or
// any other request between them breaks the pair, as on the drive.
TEST_F(LynxDriveLink, APasswordIsTakenOnlyFromTwoWritesOfItInARow)
{
    const char* const write1234 = "01060d0704d2";
    const char* const readLock = "01030d070001";
    const struct {
        const char* name;
        std::vector<const char*> requests; // without CRC
        std::optional<std::uint16_t> taken;
    } cases[] = {
        {"two writes in a row", {write1234, write1234}, 1234},
        {"a read of the lock between", {write1234, readLock, write1234}, std::nullopt},
        {"a write of another register between", {write1234, "010601000007", write1234}, std::nullopt},
        {"two values", {write1234, "01060d0710e1"}, std::nullopt},
        {"the pair after a broken one", {write1234, readLock, write1234, write1234}, 1234},
    };
    for (const auto& c : cases) {
        drive.SetPassword(1, std::nullopt);
        for (const char* request : c.requests)
            EXPECT_FALSE(Exchange(WithCrc(Hex(request))).empty()) << c.name;
        EXPECT_EQ(drive.Password(1), c.taken) << c.name;
        EXPECT_EQ(drive.Register(1, 0x0D07), c.taken ? 2 : 0) << c.name;
    }
}

TEST_F(VirtualDriveLink, LogKeepsTheNewestEntriesWithinItsLimit)
{
    drive.SetLogLimit(2);
    for (int reg : {1, 2, 3}) {
        const Frame request = ReadRequest(1, reg, 1);
        EXPECT_EQ(Exchange(request).size(), 7u);
    }
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].request, ReadRequest(1, 2, 1));
    EXPECT_EQ(log[1].request, ReadRequest(1, 3, 1));
    EXPECT_LE(log[0].received, log[0].answered);
    EXPECT_LE(log[0].answered, log[1].received);
}

// A program load clears the logic's program and sets every function block
// back to what the tools leave unset (parameters of group 14 with them);
// the run state takes 0 and 1, and starting the logic ends the load.
TEST_F(VirtualDriveLink, ProgramLoadClearsTheLogicAndTheRunStateTakesZeroOrOne)
{
    drive.SetRegister(1, 0xA000, 0x1010);
    drive.SetRegister(1, 0xA200, 0x2712); // T1: mode 2
    drive.SetRegister(1, 0xA2A5, 7);      // MD1 value 1, parameter 14-36
    drive.SetRegister(1, 0xA2B8, 0x00FF);
    const auto write = [](int reg, int value) {
        return WithCrc({1, 0x06, std::uint8_t(reg >> 8), std::uint8_t(reg), 0, std::uint8_t(value)});
    };
    EXPECT_EQ(Exchange(write(0xA601, 1)), write(0xA601, 1));
    EXPECT_EQ(drive.Register(1, 0xA000), 0);
    EXPECT_EQ(drive.Register(1, 0xA200), 0x1100);
    EXPECT_EQ(drive.Register(1, 0x0E24), 1);
    EXPECT_EQ(drive.Register(1, 0xA2B8), 0);
    EXPECT_EQ(drive.Register(1, 0xA601), 1);

    EXPECT_EQ(Exchange(write(0xA600, 2)), WithCrc({1, 0x86, 3}));
    EXPECT_EQ(Exchange(write(0xA600, 1)), write(0xA600, 1));
    EXPECT_EQ(drive.Register(1, 0xA600), 1);
    EXPECT_EQ(drive.Register(1, 0xA601), 0);
}

// A started logic runs the program in its registers: inputs and relays as
// a master forced them, one scan per 100 ms, element states and current
// values published; a stopped logic freezes them.
TEST_F(VirtualDriveLink, LogicRunsTheDownloadedProgramWithForcedInputs)
{
    LadderProgram program;
    program.InitFunctionBlockDefaults();
    program.m_Program[0] = LineOf("I01---------7Q01");
    program.m_Program[1] = LineOf("I02---------7T01");
    program.m_Program[2] = LineOf("M03---------7M05");
    TimerBlock& t1 = program.m_TimerBlocks[0];
    t1[1] = 0x11; // on-delay, 0.1 s
    t1[2] = 0x00;
    t1[3] = 0x03;
    LadderBlock block {};
    EncodedBlock timer;
    ASSERT_TRUE(EncodeLadderBlock(program, 0, 8, &block, nullptr));
    ASSERT_TRUE(EncodeBlock(BlockKind::Timer, BlockRecord(program, BlockKind::Timer, 1), BlockLimits {8, {}}, &timer,
                            nullptr));
    for (int r = 0; r < 10; ++r)
        drive.SetRegister(1, 0xA000 + r, std::uint16_t(block[size_t(2 * r)] << 8 | block[size_t(2 * r + 1)]));
    for (size_t r = 0; 2 * r < timer.data.size(); ++r)
        drive.SetRegister(1, 0xA200 + int(r), std::uint16_t(timer.data[2 * r] << 8 | timer.data[2 * r + 1]));

    const auto write = [this](int reg, int value) {
        const Frame request = WithCrc({1, 0x06, std::uint8_t(reg >> 8), std::uint8_t(reg), std::uint8_t(value >> 8),
                                       std::uint8_t(value)});
        EXPECT_EQ(Exchange(request), request);
    };
    // The seven element-state words, read as a monitor reads them.
    const auto states = [this] {
        const Frame reply = Exchange(ReadRequest(1, 0xA401, 7));
        std::vector<int> words;
        for (size_t i = 3; i + 1 < reply.size() - 2; i += 2)
            words.push_back(reply[i] << 8 | reply[i + 1]);
        return words;
    };
    using Clock = std::chrono::steady_clock;
    write(0xA600, 1);
    write(0xA401, 0x0300); // I1 and I2
    write(0xA404, 0x0400); // M3
    const auto forced = Clock::now();
    std::optional<Clock::duration> q1At;
    std::optional<Clock::duration> t1At;
    std::vector<int> words;
    while (!t1At && Clock::now() - forced < std::chrono::seconds(3)) {
        words = states();
        ASSERT_EQ(words.size(), 7u);
        if (!q1At && words[6] == 0x0100)
            q1At = Clock::now() - forced;
        if (words[1] & 0x0100)
            t1At = Clock::now() - forced;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(q1At && t1At);
    EXPECT_GE(*t1At, std::chrono::milliseconds(200)) << "T1 after its 0.3 s, Q1 at once";
    EXPECT_EQ(words[0], 0x0300) << "the inputs as forced";
    EXPECT_EQ(words[3], 0x1400) << "M5 from the forced M3";
    EXPECT_EQ(words[6], 0x0100) << "Q1";
    EXPECT_EQ(drive.Register(1, 0xA203), 3) << "T1's current value, its preset";

    write(0xA600, 0);
    write(0xA401, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(states()[6], 0x0100) << "a stopped logic keeps its outputs";
}


// The bench line reaches the same drives as the tool's, however that line is
// set: a station switched off for the tool still takes the bench's writes,
// and the tool's log does not show them.
TEST_F(VirtualDriveLink, BenchPortWritesTheDrivesTheToolSees)
{
    CDriveSerial bench;
    ASSERT_TRUE(bench.InitComm(QString::fromStdString(drive.OpenBenchPort()), 9600, 8, 0, 1.0));
    bench.SetupReadTimeouts(kReplyTimeoutMs, kTestCharacterGapMs);
    drive.SetSwitchedOff(1, true);
    const Frame write = WithCrc({1, 0x06, 0x00, 0x1F, 0x00, 0x01});
    ASSERT_TRUE(bench.Write(write.data(), write.size()));
    Frame echo(8);
    echo.resize(size_t(bench.Read(echo.data(), 8)));
    EXPECT_EQ(echo, write);
    EXPECT_EQ(drive.Register(1, 0x001F), 1);
    EXPECT_TRUE(drive.Log().empty());
}

} // namespace
