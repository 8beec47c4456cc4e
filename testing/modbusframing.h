#pragma once
// Where a Modbus RTU request ends, told by its function code alone, as a
// slave on a shared line must tell it to find the next request.
#include <cstdint>
#include <span>

// Returned for a function whose request has no length field a slave knows:
// the frame ends where its CRC first matches.
constexpr int kLengthByCrc = -1;
// The longest RTU frame.
constexpr int kMaxRtuFrame = 256;

// Length of the request at the front of bytes, CRC included; 0 while more
// bytes are needed to tell, kLengthByCrc for functions of unknown shape.
int ModbusRequestLength(std::span<const std::uint8_t> bytes);
