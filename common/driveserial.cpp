#include "common/driveserial.h"
#include "common/modbus.h"

#include <thread>

CDriveSerial::CDriveSerial(ReadLimit limit)
    : m_readLimit(limit)
{
}

int CDriveSerial::CheckReplyCrc(const BYTE* frame, unsigned length) const
{
    if (length < 2)
        return 0;
    const std::uint16_t crc = ModbusCrc16(int(length - 2), frame);
    return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8) ? 1 : 0;
}

int CDriveSerial::Transact(BYTE* request, unsigned long requestLength, BYTE* reply, unsigned long expectedLength)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return CommandSend(request, requestLength, reply, expectedLength);
}

int CDriveSerial::Read(BYTE* buffer, unsigned long length)
{
    if (m_readLimit == ReadLimit::Max160 && length > 160) {
        PurgeReceive();
        return 0;
    }
    return CSerial::Read(buffer, length);
}

bool ReadHoldingRegister(CDriveSerial& port, int station, int reg, int* value)
{
    if (station == 0)
        return false;
    BYTE request[8];
    BuildModbusRequest(station, 0x03, reg, 1, request);
    BYTE reply[ReadReplyLength(1)] = {};
    if (port.Transact(request, 8, reply, ReadReplyLength(1)) != ERR_NONE || reply[1] != 0x03 || reply[2] != 2)
        return false;
    *value = reply[3] * 256 + reply[4];
    return true;
}
