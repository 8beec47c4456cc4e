#pragma once
// One exchange of a run of holding registers with one drive: a function 03
// read or a function 16 write, its reply checked. The group transfers and
// the ladder transfer of every tool send their runs through these.
#include "common/driveserial.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <span>
#include <vector>


// How a request goes out: straight through CommandSend, or through
// Transact with the drive's 10 ms pause before it.
enum class SendPause { None, Pause };

// The result of an exchange whose reply is no reply to its request (another
// function, an exception, a read's wrong byte count, an echo of another
// register or count).
constexpr int kWrongReply = -1;

// Reads count registers from first at the station. Returns the send result
// (ERR_NONE, ERR_CRC, ERR_TIMEOUT, ...), or kWrongReply; words
// receive the values only on ERR_NONE. Station 0, the broadcast address, is
// never read: the result is ERR_TIMEOUT with nothing sent.
int ReadRegisterRun(CDriveSerial& port, int station, int first, int count, SendPause pause,
                    std::vector<std::uint16_t>* words);

// Reads one register: the send result or kWrongReply; the value only on
// ERR_NONE.
int ReadOneRegister(CDriveSerial& port, int station, int reg, SendPause pause, int* value);

// Writes the values to consecutive registers from first and waits for the
// echo. Returns the send result, or kWrongReply; *outcome, where given, what
// the write did (JudgeWrite).
int WriteRegisterRun(CDriveSerial& port, int station, int first, std::span<const std::uint16_t> values,
                     SendPause pause, WriteOutcome* outcome = nullptr);

// Writes one register with function 06 and waits for the echo; the send
// result, or kWrongReply, and the outcome as WriteRegisterRun.
int WriteRegister(CDriveSerial& port, int station, int reg, int value, SendPause pause,
                  WriteOutcome* outcome = nullptr);

// A write's send result as its outcome has it: kWrongReply only where the
// drive refused it; an answer that is neither its echo nor a refusal is a
// data error (ERR_DATA), as the drive may have taken the write.
int JudgedResult(int result, WriteOutcome outcome);

// The function 16 frame of such a write, with its CRC.
std::vector<BYTE> RegisterRunFrame(int station, int first, std::span<const std::uint16_t> values);
