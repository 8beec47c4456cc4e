/*
 * Sends one register read or write to a drive and judges the reply. Reads share ReadRegisterRun;
 * writes build their frame and share SendWriteFrame, which compares the echo. A failed exchange
 * keeps its own result, while a reply that arrived but does not match becomes kWrongReply.
 * JudgedResult then narrows that value to a refusal by the outcome of the same write.
 */
#include "common/registerruns.h"
#include "common/driveserial.h"
#include "common/modbus.h"

namespace {
int Send(CDriveSerial& port, BYTE* request, unsigned long length, BYTE* reply, unsigned long expected, SendPause pause)
{
    return pause == SendPause::Pause ? port.Transact(request, length, reply, expected)
                                     : port.CommandSend(request, length, reply, expected);
}
} // namespace

int ReadRegisterRun(CDriveSerial& port, int station, int first, int count, SendPause pause,
                    std::vector<std::uint16_t>* words)
{
    // Nobody answers a read of the broadcast address.
    if (station == 0)
        return ERR_TIMEOUT;
    BYTE request[8];
    BuildModbusRequest(station, 0x03, first, count, request);
    std::vector<BYTE> reply(ReadReplyLength(count));
    const int result = Send(port, request, 8, reply.data(), reply.size(), pause);
    if (result != ERR_NONE)
        return result;
    if (!IsReadReply(request, reply.data()))
        return kWrongReply;
    words->clear();
    // The values follow station, function and byte count, high byte first: word 0 is bytes 3 and
    // 4, word 1 bytes 5 and 6, and the bytes 0x12 0x34 give 0x1234.
    for (int k = 0; k < count; ++k)
        words->push_back(std::uint16_t(reply[size_t(3 + 2 * k)] << 8 | reply[size_t(4 + 2 * k)]));
    return ERR_NONE;
}

int ReadOneRegister(CDriveSerial& port, int station, int reg, SendPause pause, int* value)
{
    std::vector<std::uint16_t> words;
    const int result = ReadRegisterRun(port, station, reg, 1, pause, &words);
    if (result == ERR_NONE)
        *value = words.front();
    return result;
}

std::vector<BYTE> RegisterRunFrame(int station, int first, std::span<const std::uint16_t> values)
{
    const int count = int(values.size());
    // The byte count is a single byte, so 128 values would wrap it to 0; Modbus itself allows 123
    // in one write. Two values from register 0x2000 at station 1 start 01 10 20 00 00 02 04.
    std::vector<BYTE> frame {BYTE(station), 0x10, BYTE((first >> 8) & 0xFF), BYTE(first & 0xFF),
                             BYTE((count >> 8) & 0xFF), BYTE(count & 0xFF), BYTE(2 * count)};
    for (const std::uint16_t value : values) {
        frame.push_back(BYTE(value >> 8));
        frame.push_back(BYTE(value & 0xFF));
    }
    AppendModbusCrc(frame);
    return frame;
}

namespace {
int SendWriteFrame(CDriveSerial& port, const BYTE* request, unsigned long length, SendPause pause,
                   WriteOutcome* outcome)
{
    BYTE reply[kWriteReplyLength] = {};
    WriteOutcome judged = WriteOutcome::NotSent;
    const auto wait = pause == SendPause::Pause ? CDriveSerial::kTransactPause : std::chrono::milliseconds::zero();
    const int result = port.SendWrite(request, length, reply, wait, &judged);
    // The outcome is handed over before the result is looked at, because it is after a failed
    // exchange that the caller needs to know what became of the write.
    if (outcome)
        *outcome = judged;
    if (result != ERR_NONE)
        return result;
    return IsWriteEcho(request, reply) ? ERR_NONE : kWrongReply;
}
} // namespace

int WriteRegisterRun(CDriveSerial& port, int station, int first, std::span<const std::uint16_t> values,
                     SendPause pause, WriteOutcome* outcome)
{
    const std::vector<BYTE> frame = RegisterRunFrame(station, first, values);
    return SendWriteFrame(port, frame.data(), frame.size(), pause, outcome);
}

int WriteRegister(CDriveSerial& port, int station, int reg, int value, SendPause pause, WriteOutcome* outcome)
{
    BYTE request[8];
    BuildModbusRequest(station, 0x06, reg, value, request);
    return SendWriteFrame(port, request, 8, pause, outcome);
}

// Only kWrongReply is ever changed: with Refused it stays, with another outcome it becomes
// ERR_DATA. A timeout or ERR_NONE passes through as it is.
int JudgedResult(int result, WriteOutcome outcome)
{
    return result == kWrongReply && outcome != WriteOutcome::Refused ? int(ERR_DATA) : result;
}
