/*
 * Builds Modbus requests and checks replies, with the checksum routine shared by both directions.
 * IsWriteEcho and IsReadReply compare header bytes only, so the CRC needs its own check with
 * HasModbusCrc, and the caller must supply buffers long enough for the bytes read.
 */
#include "common/modbus.h"

#include <algorithm>

std::uint16_t ModbusCrc16(int length, const BYTE* data, std::uint16_t crc)
{
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

bool HasModbusCrc(int length, const BYTE* frame)
{
    if (length < 2)
        return false;
    const std::uint16_t crc = ModbusCrc16(length - 2, frame);
    return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8);
}

void BuildModbusRequest(int station, int function, int reg, int word, BYTE out[8])
{
    out[0] = BYTE(station);
    out[1] = BYTE(function);
    out[2] = BYTE((reg >> 8) & 0xFF);
    out[3] = BYTE(reg & 0xFF);
    out[4] = BYTE((word >> 8) & 0xFF);
    out[5] = BYTE(word & 0xFF);
    const std::uint16_t crc = ModbusCrc16(6, out);
    out[6] = BYTE(crc & 0xFF);
    out[7] = BYTE(crc >> 8);
}

void AppendModbusCrc(std::vector<BYTE>& frame)
{
    const std::uint16_t crc = ModbusCrc16(int(frame.size()), frame.data());
    frame.push_back(BYTE(crc & 0xFF));
    frame.push_back(BYTE(crc >> 8));
}

// 0x25 gives 5 + 2 * 10 = 25; digits above 9 are not rejected.
int BcdToInt(BYTE b) { return (b & 0x0F) + (b >> 4) * 10; }

char HexDigitChar(int v) { return char(v > 9 ? v + 55 : v + '0'); }

bool IsWriteEcho(const BYTE* request, const BYTE* reply)
{
    return std::equal(request, request + 6, reply);
}

bool IsReadReply(const BYTE* request, const BYTE* reply)
{
    // Two registers need a byte count of 4. The reply's count is one byte, so a request for 128 or
    // more never matches.
    const int count = request[4] << 8 | request[5];
    return request[1] == 0x03 && reply[0] == request[0] && reply[1] == 0x03 && reply[2] == 2 * count;
}
