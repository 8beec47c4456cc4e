/*
 * Builds the two Modbus requests by passing a fixed function code to one shared helper, which
 * fills the caller's 8-byte buffer and returns the checksum from it.
 */
#include "lynx/modbusbuilder.h"
#include "common/modbus.h"

namespace lynx {

namespace {
std::uint16_t Build(int station, int function, int reg, int word, BYTE out[8])
{
    BuildModbusRequest(station, function, reg, word, out);
    // The CRC is stored low byte first: bytes 0x34, 0x12 give 0x1234.
    return std::uint16_t(out[6] | out[7] << 8);
}
} // namespace

std::uint16_t CModbusBuilder::BuildReadRequest(int station, int reg, int count, BYTE out[8])
{
    return Build(station, 0x03, reg, count, out);
}

std::uint16_t CModbusBuilder::BuildWriteRequest(int station, int reg, int value, BYTE out[8])
{
    return Build(station, 0x06, reg, value, out);
}

char CModbusBuilder::HexDigitChar(BYTE v) { return ::HexDigitChar(v); }

} // namespace lynx
