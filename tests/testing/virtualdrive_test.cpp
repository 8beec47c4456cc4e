#include "common/modbus.h"
#include "support/linkfixture.h"

#include <QByteArray>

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

} // namespace
