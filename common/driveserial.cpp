#include "common/driveserial.h"
#include "common/modbus.h"

#include <vector>

CDriveSerial::CDriveSerial(ReadLimit limit)
    : m_readLimit(limit)
{
}

int CDriveSerial::CheckReplyCrc(const BYTE* frame, unsigned length) const
{
    return HasModbusCrc(int(length), frame) ? 1 : 0;
}

int CDriveSerial::Transact(BYTE* request, unsigned long requestLength, BYTE* reply, unsigned long expectedLength,
                           Watch watch)
{
    return CommandSendAfter(kTransactPause, request, requestLength, reply, expectedLength, watch);
}

int CDriveSerial::Read(BYTE* buffer, unsigned long length)
{
    if (m_readLimit == ReadLimit::Max160 && length > 160) {
        PurgeReceive();
        return 0;
    }
    return CSerial::Read(buffer, length);
}

bool ReadHoldingRegister(CDriveSerial& port, int station, int reg, int* value, CSerial::Watch watch)
{
    std::uint16_t word = 0;
    if (!ReadHoldingRegisters(port, station, reg, 1, &word, watch))
        return false;
    *value = word;
    return true;
}

bool ReadHoldingRegisters(CDriveSerial& port, int station, int reg, int count, std::uint16_t* values,
                          CSerial::Watch watch)
{
    if (station == 0 || count < 1 || count > 125)
        return false;
    BYTE request[8];
    BuildModbusRequest(station, 0x03, reg, count, request);
    std::vector<BYTE> reply(ReadReplyLength(count));
    if (port.Transact(request, 8, reply.data(), reply.size(), watch) != ERR_NONE || !IsReadReply(request, reply.data()))
        return false;
    for (int i = 0; i < count; ++i)
        values[i] = std::uint16_t(reply[size_t(3 + 2 * i)] << 8 | reply[size_t(4 + 2 * i)]);
    return true;
}

bool WriteHoldingRegister(CDriveSerial& port, int station, int reg, int value, CSerial::Watch watch)
{
    if (station == 0)
        return false;
    BYTE request[8];
    BuildModbusRequest(station, 0x06, reg, value, request);
    BYTE reply[kWriteReplyLength] = {};
    return port.Transact(request, 8, reply, kWriteReplyLength, watch) == ERR_NONE && IsWriteEcho(request, reply);
}
