#include "testing/modbusframing.h"

int ModbusRequestLength(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 2)
        return 0;
    // A byte-count field at index at; the request is fixed + count bytes.
    const auto withCount = [&](std::size_t at, int fixed) { return bytes.size() <= at ? 0 : fixed + bytes[at]; };
    switch (bytes[1]) {
    case 0x07: // read exception status
    case 0x0B: // comm event counter
    case 0x0C: // comm event log
    case 0x11: // report server id
        return 4;
    case 0x18: // read FIFO queue
        return 6;
    case 0x01: // read coils, discrete inputs, holding and input registers,
    case 0x02: // write one coil or register, diagnostics
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x08:
        return 8;
    case 0x16: // mask write register
        return 10;
    case 0x0F: // write multiple coils and registers
    case 0x10:
        return withCount(6, 9);
    case 0x14: // read and write file records
    case 0x15:
        return withCount(2, 5);
    case 0x17: // read/write multiple registers
        return withCount(10, 13);
    case 0x2B: // encapsulated interface: read device identification
        if (bytes.size() < 3)
            return 0;
        return bytes[2] == 0x0E ? 7 : kLengthByCrc;
    default:
        return kLengthByCrc;
    }
}
