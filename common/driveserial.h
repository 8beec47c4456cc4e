#pragma once
#include "platform/serial.h"

#include <cstdint>
#include <map>

class JudgedDrives;

// What a write (function 06 or 16) did, judged from what came back for it:
// the one judgement of every write whose outcome a caller goes by.
//  Taken: its echo came back.
//  Refused: the drive's exception reply came back: it did not take it.
//  Unknown: anything else once the request went out (no answer, one cut
//  short, garbled, or not its echo): the drive may have taken it or not.
//  NotSent: the request never went out whole: the drive did not take it.
enum class WriteOutcome { Taken, Refused, Unknown, NotSent };
WriteOutcome JudgeWrite(const BYTE* request, const BYTE* reply, const Exchanged& exchanged);
// The same of a read (function 03) of count registers: Taken for its reply.
WriteOutcome JudgeRead(const BYTE* request, int count, const BYTE* reply, const Exchanged& exchanged);

// The tools' own serial port: replies are accepted on their Modbus CRC, and
// Transact leaves the drive a 10 ms pause before each request, on top of
// the line's silence after the last byte.
class CDriveSerial : public CSerial {
public:
    // The Lynx tool and the launcher refuse reads longer than 160 bytes.
    enum class ReadLimit { None, Max160 };
    explicit CDriveSerial(ReadLimit limit = ReadLimit::None);

    // 1 when the last two bytes are the CRC of the rest (low byte first).
    int CheckReplyCrc(const BYTE* frame, unsigned length) const override;
    static constexpr std::chrono::milliseconds kTransactPause {10};
    int Transact(BYTE* request, unsigned long requestLength, BYTE* reply, unsigned long expectedLength,
                 Watch watch = Watch::No);
    // A write request (function 06 or 16) and its echo, after the pause (as
    // Transact, or none as CommandSend): the send result, and in *outcome
    // what the write did (JudgeWrite).
    int SendWrite(const BYTE* request, unsigned long requestLength, BYTE* reply, std::chrono::microseconds pause,
                  WriteOutcome* outcome, Watch watch = Watch::No);
    // With ReadLimit::Max160, a read of more than 160 bytes empties the
    // receive buffer and returns 0.
    int Read(BYTE* buffer, unsigned long length) override;
    // Where the broadcasts' registers and values go (null: nowhere); the
    // record open before.
    std::map<int, std::uint16_t>* RecordBroadcasts(std::map<int, std::uint16_t>* record);
    // Where a write's judgement notes the registers it goes by (null:
    // nowhere; JudgingScope); the record open before.
    JudgedDrives* NoteJudgedReads(JudgedDrives* record);
    JudgedDrives* JudgedReads() const { return m_judged; }

protected:
    // A function 06 or 16 frame to station 0 that went out is noted in the
    // record, if one is open: a broadcast has no answer, so what it wrote
    // is read back from the drives afterwards.
    void FrameSent(const BYTE* data, unsigned long length) override;

private:
    ReadLimit m_readLimit;
    std::map<int, std::uint16_t>* m_broadcasts = nullptr;
    JudgedDrives* m_judged = nullptr;
};

// Reads one holding register with function 03 through Transact. True, with
// the value, for a reply that is the read's; false, the value untouched,
// for a failed send or any other reply. Station 0, the broadcast address,
// is never read: nobody answers there.
// A live window's exchanges are watched (CSerial::Watch).
bool ReadHoldingRegister(CDriveSerial& port, int station, int reg, int* value,
                         CSerial::Watch watch = CSerial::Watch::No);
// The same for count (1-125) consecutive registers into values.
bool ReadHoldingRegisters(CDriveSerial& port, int station, int reg, int count, std::uint16_t* values,
                          CSerial::Watch watch = CSerial::Watch::No);

// Writes one register with function 06 through Transact; true when the
// echo is the write's (register and value). Station 0 is never written this way: nobody answers.
bool WriteHoldingRegister(CDriveSerial& port, int station, int reg, int value,
                          CSerial::Watch watch = CSerial::Watch::No);
// The same, with the write's outcome.
WriteOutcome WriteHoldingRegisterOutcome(CDriveSerial& port, int station, int reg, int value,
                                         CSerial::Watch watch = CSerial::Watch::No);
