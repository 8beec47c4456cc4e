#pragma once
// Single-register exchanges of the Lynx tool's commands with one drive,
// through the tool's serial port, and the messages of their failures.
#include "common/registerruns.h"
#include "platform/serial.h"

#include <QString>

namespace lynx {

// Function 03 of one register: the send result (ERR_NONE with *value),
// or kWrongReply. Station 0 is never read (ERR_TIMEOUT).
int ReadDriveRegister(int station, int reg, int* value, SendPause pause = SendPause::None);
// Function 06 of one register: the send result, or kWrongReply when the
// echo is not a function 06 reply; *outcome, where given, what the write
// did.
int WriteDriveRegister(int station, int reg, int value, SendPause pause = SendPause::None,
                       WriteOutcome* outcome = nullptr);

// The same, a failure shown in a message box (ShowExchangeFailure with
// 61586 "通信错误!!!" for a reply of another function); true on success.
bool ReadDriveRegisterShown(int station, int reg, int* value);
bool WriteDriveRegisterShown(int station, int reg, int value);

// 61575 "CRC校验出错!", 61576 "超时!" or 61577 "通讯出错!" by send result;
// the text of wrongReply for kWrongReply.
QString ExchangeFailureText(int result, unsigned wrongReply);
// The same in a message box.
void ShowExchangeFailure(int result, unsigned wrongReply);

} // namespace lynx
