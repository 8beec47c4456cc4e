#pragma once
// One exchange of a run of holding registers with one drive: a function 03
// read or a function 16 write, its reply checked. The group transfers and
// the ladder transfer of every tool send their runs through these.
#include "platform/wintypes.h"

#include <cstdint>
#include <span>
#include <vector>

class CDriveSerial;

// How a request goes out: straight through CommandSend, or through
// Transact with the drive's 10 ms pause before it.
enum class SendPause { None, Pause };

// Reads count registers from first at the station. Returns the send result
// (ERR_NONE, ERR_CRC, ERR_TIMEOUT, ...), ERR_DATA for a reply that is not
// the read's (another function, an exception, a wrong byte count); words
// receive the values only on ERR_NONE. Station 0, the broadcast address, is
// never read: the result is ERR_TIMEOUT with nothing sent.
int ReadRegisterRun(CDriveSerial& port, int station, int first, int count, SendPause pause,
                    std::vector<std::uint16_t>* words);

// Writes the values to consecutive registers from first and waits for the
// echo. Returns the send result, or ERR_DATA for a reply of another
// function.
int WriteRegisterRun(CDriveSerial& port, int station, int first, std::span<const std::uint16_t> values,
                     SendPause pause);

// The function 16 frame of such a write, with its CRC.
std::vector<BYTE> RegisterRunFrame(int station, int first, std::span<const std::uint16_t> values);
