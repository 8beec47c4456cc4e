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
