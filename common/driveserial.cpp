#include "common/driveserial.h"
#include "common/modbus.h"

#include <utility>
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

void CDriveSerial::FrameSent(const BYTE* data, unsigned long length)
{
    if (length < 8 || data[0] != 0 || !m_broadcasts || !HasModbusCrc(int(length), data))
        return;
    const int first = data[2] << 8 | data[3];
    if (data[1] == 0x06) {
        (*m_broadcasts)[first] = std::uint16_t(data[4] << 8 | data[5]);
    } else if (data[1] == 0x10 && length >= 9 + std::size_t(data[6])) {
        for (int i = 0; i < data[6] / 2; ++i)
            (*m_broadcasts)[(first + i) & 0xFFFF] = std::uint16_t(data[7 + 2 * i] << 8 | data[8 + 2 * i]);
    }
}

std::map<int, std::uint16_t>* CDriveSerial::RecordBroadcasts(std::map<int, std::uint16_t>* record)
{
    std::swap(m_broadcasts, record);
    return record;
}

JudgedDrives* CDriveSerial::NoteJudgedReads(JudgedDrives* record)
{
    std::swap(m_judged, record);
    return record;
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
    return WriteHoldingRegisterOutcome(port, station, reg, value, watch) == WriteOutcome::Answered;
}

WriteOutcome WriteHoldingRegisterOutcome(CDriveSerial& port, int station, int reg, int value, CSerial::Watch watch)
{
    if (station == 0)
        return WriteOutcome::Failed;
    BYTE request[8];
    BuildModbusRequest(station, 0x06, reg, value, request);
    BYTE reply[kWriteReplyLength] = {};
    const bool goesOut = port.Sends(watch);
    const int result = port.Transact(request, 8, reply, kWriteReplyLength, watch);
    if (result == ERR_NONE)
        return IsWriteEcho(request, reply) ? WriteOutcome::Answered : WriteOutcome::Failed;
    return goesOut && LeftUnanswered(result) ? WriteOutcome::Unanswered : WriteOutcome::Failed;
}
