/*
 * Reads or writes one drive register through the shared g_DriveSerial and words the failures. The
 * plain read and write hand the result code back to the caller; the Shown pair call them without a
 * pause, show a failure at once and reduce the code to true or false.
 */
#include "lynx/registerexchange.h"
#include "common/driveserial.h"
#include "lynx/lynxapp.h"
#include "lynx/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <vector>

namespace lynx {

int ReadDriveRegister(int station, int reg, int* value, SendPause pause)
{
    std::vector<std::uint16_t> words;
    const int result = ReadRegisterRun(g_DriveSerial, station, reg, 1, pause, &words);
    // Returning before the assignment leaves the caller's *value as it was after a failure.
    if (result != ERR_NONE)
        return result;
    *value = words.front();
    return ERR_NONE;
}

int WriteDriveRegister(int station, int reg, int value, SendPause pause, WriteOutcome* outcome)
{
    return WriteRegister(g_DriveSerial, station, reg, value, pause, outcome);
}

bool ReadDriveRegisterShown(int station, int reg, int* value)
{
    const int result = ReadDriveRegister(station, reg, value);
    if (result != ERR_NONE)
        ShowExchangeFailure(result, IDS_COMM_ERROR);
    return result == ERR_NONE;
}

bool WriteDriveRegisterShown(int station, int reg, int value)
{
    const int result = WriteDriveRegister(station, reg, value);
    if (result != ERR_NONE)
        ShowExchangeFailure(result, IDS_COMM_ERROR);
    return result == ERR_NONE;
}

QString ExchangeFailureText(int result, unsigned wrongReply)
{
    // ERR_NONE has no case and would get the data error text, so this is for failures alone.
    switch (result) {
    case kWrongReply: return LoadString(wrongReply);
    case ERR_CRC: return LoadString(IDS_CRC_ERROR);
    case ERR_TIMEOUT: return LoadString(IDS_TIMEOUT);
    default: return LoadString(IDS_DATA_ERROR);
    }
}

void ShowExchangeFailure(int result, unsigned wrongReply)
{
    AfxMessageBox(ExchangeFailureText(result, wrongReply), MB_OK);
}

} // namespace lynx
