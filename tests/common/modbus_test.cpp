#include "common/driveserial.h"
#include "common/modbus.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

std::vector<BYTE> Hex(const char* text)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    return {bytes.begin(), bytes.end()};
}

TEST(ModbusCrc, KnownFrames)
{
    // Whole frames whose last two bytes are the CRC of the rest.
    for (const char* frame : {"01 03 00 00 00 01 84 0A", "01 06 0E 00 00 64 8A C9", "01 06 0E 2F FF FF BB 5B",
                              "02 06 0E 10 27 0F D1 20"}) {
        std::vector<BYTE> bytes = Hex(frame);
        const std::vector<BYTE> body(bytes.begin(), bytes.end() - 2);
        std::vector<BYTE> rebuilt = body;
        AppendModbusCrc(rebuilt);
        EXPECT_EQ(rebuilt, bytes) << frame;
    }
    EXPECT_EQ(ModbusCrc16(6, Hex("01 03 00 00 00 01").data()), 0x0A84);
    EXPECT_EQ(ModbusCrc16(0, nullptr), 0xFFFF);
}

TEST(ModbusCrc, DriveSerialReplyCheck)
{
    CDriveSerial port;
    const std::vector<BYTE> good = Hex("01 03 00 00 00 01 84 0A");
    EXPECT_EQ(port.CheckReplyCrc(good.data(), 8), 1);
    std::vector<BYTE> bad = good;
    bad[7] ^= 1;
    EXPECT_EQ(port.CheckReplyCrc(bad.data(), 8), 0);
    EXPECT_EQ(port.CheckReplyCrc(nullptr, 0), 0);
    EXPECT_EQ(port.CheckReplyCrc(good.data(), 1), 0);
}

// A read reply counts only with the request's station, function 03 and
// twice the registers asked; the transport lets exceptions through.
TEST(ModbusReplies, ReadReplyMatchesItsRequest)
{
    BYTE read2[8];
    BuildModbusRequest(5, 0x03, 0x0D00, 2, read2);
    BYTE write[8];
    BuildModbusRequest(5, 0x06, 0x0D00, 2, write);
    const struct {
        const BYTE* request;
        const char* reply;
        bool ok;
    } cases[] = {
        {read2, "05 03 04 12 34 00 01", true},
        {read2, "06 03 04 12 34 00 01", false}, // another station
        {read2, "05 83 02", false},             // exception
        {read2, "05 03 06 12 34 00 01", false}, // three registers
        {read2, "05 03 02 12 34 00 01", false}, // one register
        {write, "05 03 04 12 34 00 01", false}, // no read was asked
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReadReply(c.request, Hex(c.reply).data()), c.ok) << c.reply;
}

TEST(ModbusHelpers, BcdAndHexDigits)
{
    EXPECT_EQ(BcdToInt(0x00), 0);
    EXPECT_EQ(BcdToInt(0x59), 59);
    EXPECT_EQ(BcdToInt(0x99), 99);
    EXPECT_EQ(BcdToInt(0x1F), 25); // not BCD: taken digit by digit as the drive's code does
    EXPECT_EQ(HexDigitChar(0), '0');
    EXPECT_EQ(HexDigitChar(9), '9');
    EXPECT_EQ(HexDigitChar(10), 'A');
    EXPECT_EQ(HexDigitChar(15), 'F');
}

} // namespace
