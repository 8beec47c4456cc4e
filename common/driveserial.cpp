/*
 * Exchanges Modbus frames with drives over the serial port and judges what a request did from the
 * bytes that came back. The register functions build an 8-byte request, send it through Transact
 * or SendWrite, which both end in CommandSendAfter, and match the reply to the request before they
 * report success. Two borrowed record pointers are swapped in and out by callers: FrameSent fills
 * the one for broadcasts, the other is only kept here for the code that judges.
 */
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

int CDriveSerial::SendWrite(const BYTE* request, unsigned long requestLength, BYTE* reply,
                            std::chrono::microseconds pause, WriteOutcome* outcome, Watch watch)
{
    Exchanged exchanged;
    // The outcome is judged whatever the result is: after a failed exchange the request may still
    // have reached the drive.
    const int result = CommandSendAfter(pause, request, requestLength, reply, kWriteReplyLength, watch, &exchanged);
    *outcome = JudgeWrite(request, reply, exchanged);
    return result;
}

namespace {
// answered: the request's own good reply of that length came back.
WriteOutcome Judge(const BYTE* request, const BYTE* reply, const Exchanged& exchanged, unsigned long length,
                   bool answered)
{
    // Station, function with its high bit set, exception code and two CRC bytes; a refused
    // function 06 comes back as 0x86.
    constexpr unsigned long kExceptionReplyLength = 5;
    if (!exchanged.sent)
        return WriteOutcome::NotSent;
    if (exchanged.received == length && HasModbusCrc(int(length), reply) && answered)
        return WriteOutcome::Taken;
    if (exchanged.received == kExceptionReplyLength && reply[0] == request[0] && reply[1] == (request[1] | 0x80)
        && HasModbusCrc(int(kExceptionReplyLength), reply))
        return WriteOutcome::Refused;
    return WriteOutcome::Unknown;
}
} // namespace

WriteOutcome JudgeWrite(const BYTE* request, const BYTE* reply, const Exchanged& exchanged)
{
    // IsWriteEcho runs before Judge looks at the received length, so reply must be a full-length
    // buffer even when nothing came back.
    return Judge(request, reply, exchanged, kWriteReplyLength, IsWriteEcho(request, reply));
}

WriteOutcome JudgeRead(const BYTE* request, int count, const BYTE* reply, const Exchanged& exchanged)
{
    return Judge(request, reply, exchanged, ReadReplyLength(count), IsReadReply(request, reply));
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
    // The length is tested first, so that the fixed positions up to data[7] exist. Eight bytes are
    // a whole function 06 frame: station, function, register, value and CRC, two bytes each for
    // the last three.
    if (length < 8 || data[0] != 0 || !m_broadcasts || !HasModbusCrc(int(length), data))
        return;
    const int first = data[2] << 8 | data[3];
    if (data[1] == 0x06) {
        (*m_broadcasts)[first] = std::uint16_t(data[4] << 8 | data[5]);
    } else if (data[1] == 0x10 && length >= 9 + std::size_t(data[6])) {
        // Seven bytes stand before the values and two CRC bytes after them, hence the 9 above: two
        // registers make data[6] 4 and need 13 bytes. Register numbers wrap within 16 bits, and a
        // later broadcast to the same register replaces the earlier value.
        for (int i = 0; i < data[6] / 2; ++i)
            (*m_broadcasts)[(first + i) & 0xFFFF] = std::uint16_t(data[7 + 2 * i] << 8 | data[8 + 2 * i]);
    }
}

std::map<int, std::uint16_t>* CDriveSerial::RecordBroadcasts(std::map<int, std::uint16_t>* record)
{
    // After the swap the parameter holds the earlier pointer, which the caller passes back in to
    // restore it.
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
    // 125 registers are 250 data bytes, the most Modbus allows in one read.
    if (station == 0 || count < 1 || count > 125)
        return false;
    BYTE request[8];
    BuildModbusRequest(station, 0x03, reg, count, request);
    std::vector<BYTE> reply(ReadReplyLength(count));
    if (port.Transact(request, 8, reply.data(), reply.size(), watch) != ERR_NONE || !IsReadReply(request, reply.data()))
        return false;
    // The words follow station, function and byte count, high byte first: 0x01 and 0xF4 give 500.
    // values is written only once the whole reply has passed.
    for (int i = 0; i < count; ++i)
        values[i] = std::uint16_t(reply[size_t(3 + 2 * i)] << 8 | reply[size_t(4 + 2 * i)]);
    return true;
}

bool WriteHoldingRegister(CDriveSerial& port, int station, int reg, int value, CSerial::Watch watch)
{
    return WriteHoldingRegisterOutcome(port, station, reg, value, watch) == WriteOutcome::Taken;
}

WriteOutcome WriteHoldingRegisterOutcome(CDriveSerial& port, int station, int reg, int value, CSerial::Watch watch)
{
    if (station == 0)
        return WriteOutcome::NotSent;
    BYTE request[8];
    BuildModbusRequest(station, 0x06, reg, value, request);
    BYTE reply[kWriteReplyLength] = {};
    WriteOutcome outcome = WriteOutcome::NotSent;
    port.SendWrite(request, 8, reply, CDriveSerial::kTransactPause, &outcome, watch);
    return outcome;
}
