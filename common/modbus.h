#pragma once
// Modbus RTU helpers shared by every tool.
#include "platform/wintypes.h"

#include <cstdint>
#include <vector>

// CRC-16/MODBUS of the first length bytes (0xFFFF for none); sent low byte
// first. Given the CRC of the bytes before them, it carries that on.
std::uint16_t ModbusCrc16(int length, const BYTE* data, std::uint16_t crc = 0xFFFF);
// Whether the last two of the frame's length bytes are the CRC of the rest.
bool HasModbusCrc(int length, const BYTE* frame);
// The 8-byte request [station][function][reg high][reg low][word high]
// [word low][CRC low][CRC high] of functions 03 (word = count) and 06
// (word = value); low 8 bits of station, low 16 bits of reg and word.
void BuildModbusRequest(int station, int function, int reg, int word, BYTE out[8]);
// Appends the CRC of the frame, low byte first.
void AppendModbusCrc(std::vector<BYTE>& frame);

// (b & 0x0F) + (b >> 4) * 10.
int BcdToInt(BYTE b);
// '0'-'9' for 0-9, 'A'-'F' for 10-15.
char HexDigitChar(int v);

// Whether a function 06 or 16 reply echoes the request: the same station,
// function, register and value or count.
bool IsWriteEcho(const BYTE* request, const BYTE* reply);
// Whether a function 03 reply answers the read request: the same station,
// function 03 and a byte count of twice the registers asked. Anything else
// (an exception, another read's count) is a failed read, never values.
bool IsReadReply(const BYTE* request, const BYTE* reply);

// Expected reply lengths.
constexpr unsigned long ReadReplyLength(int count) { return 5 + 2 * count; }
constexpr unsigned long kWriteReplyLength = 8;
