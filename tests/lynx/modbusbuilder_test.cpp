/*
 * Checks the bytes and CRC of the Modbus read and write request frames, and the digit helper.
 */
#include "lynx/modbusbuilder.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using lynx::CModbusBuilder;

// Both requests are eight bytes long, CRC included.
QByteArray Bytes(const BYTE* frame) { return QByteArray(reinterpret_cast<const char*>(frame), 8); }

// The returned CRC goes into the frame low byte first: 0xCFBE ends it as BE CF.
TEST(LynxModbusBuilder, FramesTheTwoRequestsWithTheirCrc)
{
    BYTE frame[8] = {};
    EXPECT_EQ(CModbusBuilder::BuildReadRequest(1, 0x252F, 1, frame), 0xCFBE);
    EXPECT_EQ(Bytes(frame), QByteArray::fromHex("0103252F0001BECF"));
    // Only the low 8 bits of the station and 16 bits of register and value.
    EXPECT_EQ(CModbusBuilder::BuildWriteRequest(0x1FF, 0x12345, 0x1ABCD, frame), 0xE038);
    EXPECT_EQ(Bytes(frame), QByteArray::fromHex("FF062345ABCD38E0"));
}

// There is no range check: 16 gives 'G'.
TEST(LynxModbusBuilder, HexDigitCharCountsOnPastF)
{
    EXPECT_EQ(CModbusBuilder::HexDigitChar(0), '0');
    EXPECT_EQ(CModbusBuilder::HexDigitChar(9), '9');
    EXPECT_EQ(CModbusBuilder::HexDigitChar(15), 'F');
    EXPECT_EQ(CModbusBuilder::HexDigitChar(16), 'G');
}

} // namespace
