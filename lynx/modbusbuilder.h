#pragma once
// The data-less base of every Lynx class that sends requests: the two
// requests the tool sends most, read holding registers (03) and write one
// register (06), with their CRC.
#include "platform/wintypes.h"

#include <cstdint>

namespace lynx {

class CModbusBuilder {
public:
    virtual ~CModbusBuilder() = default;

    // The 8-byte request for count registers from reg (low 8 bits of the
    // station, low 16 bits of reg and count); returns the CRC it stored.
    static std::uint16_t BuildReadRequest(int station, int reg, int count, BYTE out[8]);
    // The same with function 06 and the value in bytes 4 and 5.
    static std::uint16_t BuildWriteRequest(int station, int reg, int value, BYTE out[8]);
    // v + 55 above 9, else v + 48: 0-9 give '0'-'9', 10-15 'A'-'F'.
    static char HexDigitChar(BYTE v);
};

} // namespace lynx
