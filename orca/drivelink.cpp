/*
 * Exchanges single registers with a drive over the port in m_pPort and words the outcome for
 * messages. Reads go through ReadOne, which ReadRegister and ReadRunState share; WriteRegister
 * hands station 0 to Broadcast and demands an echo from any other station. Both ReadOne and
 * WriteRegister report a missing port as a time-out. A failed write comes back as text for the
 * caller to show, while IsDriveRunning opens a message box itself.
 */
#include "orca/drivelink.h"
#include "common/broadcastreadback.h"
#include "common/judgeddrives.h"
#include "common/modbus.h"
#include "common/registerruns.h"
#include "common/stationlist.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <thread>

namespace orca {

namespace {
constexpr int kStatusRegister = 0x2520;
constexpr int kRunBit = 0x01; // of the status word
} // namespace

CDriveLink::~CDriveLink() = default;

void CDriveLink::BuildReadRequest(int station, int reg, int count, BYTE out[8])
{
    BuildModbusRequest(station, 0x03, reg, count, out);
}

void CDriveLink::BuildWriteRequest(int station, int reg, int value, BYTE out[8])
{
    BuildModbusRequest(station, 0x06, reg, value, out);
}

QString CDriveLink::SendResultText(int result)
{
    switch (result) {
    case ERR_CRC: return LoadString(IDS_CRC_ERROR);
    case ERR_TIMEOUT: return LoadString(IDS_TIMEOUT);
    default: return LoadString(IDS_DATA_ERROR);
    }
}

QString CDriveLink::ExchangeFailureText(int result)
{
    // kWrongReply is sorted out first because SendResultText would word it as a data error through
    // its default branch.
    return result == kWrongReply ? LoadString(IDS_COMM_ERROR) : SendResultText(result);
}

QString CDriveLink::AboutStation(int station, const QString& text)
{
    return FormatString(IDS_STATION_NO, station) + u' ' + text;
}

QString CDriveLink::StationName(int station)
{
    return station == 0 ? LoadString(IDS_ALL_INVERTER) : FormatString(IDS_STATION_NO, station);
}

// The send result is judged before the reply, whose function and code mean something only after a
// successful exchange. A result above ERR_DATA gives FALSE with *failure empty, so an empty text
// must not be taken for success.
BOOL CDriveLink::CheckReply(int result, int replyFunction, int replyCode, int station, int expectedFunction,
                            QString* failure)
{
    failure->clear();
    if (result == ERR_NONE && replyFunction == expectedFunction)
        return TRUE;
    if (result > ERR_DATA)
        return FALSE;
    QString detail;
    if (result != ERR_NONE) {
        detail = SendResultText(result);
    } else {
        // The exchange worked but another function came back, so the reply is taken as an
        // exception and its code picks the text.
        switch (replyCode) {
        case 1: detail = LoadString(IDS_EXC_FUNCTION); break;
        case 2: detail = LoadString(IDS_EXC_ADDRESS); break;
        case 3: detail = LoadString(IDS_EXC_DATA); break;
        case 4: detail = LoadString(IDS_EXC_REGISTER_COUNT); break;
        default: detail = LoadString(IDS_DATA_ERROR); break;
        }
    }
    *failure = AboutStation(station, detail);
    return FALSE;
}

bool CDriveLink::Broadcast(int reg, int value)
{
    BYTE request[8];
    BuildWriteRequest(0, reg, value, request);
    if (!m_pPort || !m_pPort->Write(request, 8, nullptr, nullptr, 800))
        return false;
    // No reply marks the end of a broadcast, so this pause keeps the next request from following
    // at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
}

// *outcome is set only once SendWrite has run. A broadcast or a missing port leaves the caller's
// value, so it has to be initialised first, as WriteFrequencyUnit does with NotSent.
BOOL CDriveLink::WriteRegister(int station, int reg, int value, QString* failure, WriteOutcome* outcome)
{
    if (station == 0) {
        // A broadcast has no reply: it succeeds when it went out.
        if (Broadcast(reg, value))
            return TRUE;
        *failure = SendResultText(ERR_TIMEOUT);
        return FALSE;
    }
    BYTE request[8];
    BuildWriteRequest(station, reg, value, request);
    BYTE reply[8] = {};
    if (!m_pPort) {
        *failure = SendResultText(ERR_TIMEOUT);
        return FALSE;
    }
    WriteOutcome judged = WriteOutcome::NotSent;
    const int result = m_pPort->SendWrite(request, 8, reply, std::chrono::milliseconds::zero(), &judged);
    if (outcome)
        *outcome = judged;
    // An intact reply is not enough: one that does not echo this request fails with the
    // communication error text.
    if (result == ERR_NONE && IsWriteEcho(request, reply))
        return TRUE;
    *failure = result == ERR_NONE ? LoadString(IDS_COMM_ERROR) : SendResultText(result);
    return FALSE;
}

BOOL CDriveLink::IsDriveRunning(int station)
{
    QString why;
    switch (ReadRunState(station, &why)) {
    case kStopped: return FALSE;
    case kRunning: AfxMessageBox(IDS_INV_RUNNING, MB_OK); return TRUE;
    case kStateUnknown: AfxMessageBox(why, MB_OK); break;
    }
    return TRUE;
}

CDriveLink::RunState CDriveLink::ReadRunState(int station, QString* why)
{
    if (station == 0)
        return kStateUnknown;
    int status = 0;
    if (const int result = ReadOne(station, kStatusRegister, &status, SendPause::None)) {
        *why = ExchangeFailureText(result);
        return kStateUnknown;
    }
    // Only bit 0 decides: a status of 0x0003 means running, 0x0002 stopped.
    return status & kRunBit ? kRunning : kStopped;
}

BOOL CDriveLink::ParseStationList(std::vector<int>* stations, const QString& text)
{
    return ::ParseStationList(stations, text, kStationListTexts);
}

int CDriveLink::QueryStationPassword(int, int*) { return 0; }

BOOL CDriveLink::ReadRegister(int station, int reg, int* value) { return ReadOne(station, reg, value) == ERR_NONE; }

// Returns ERR_NONE or a code that ExchangeFailureText can word. Only a successful read is noted,
// so a failed one cannot bring an old *value into a write's judgement.
int CDriveLink::ReadOne(int station, int reg, int* value, SendPause pause)
{
    const int result = m_pPort ? ReadOneRegister(*m_pPort, station, reg, pause, value) : int(ERR_TIMEOUT);
    // A write's judgement goes by what it read; of the status word, by the run bit.
    if (result == ERR_NONE)
        NoteJudged(m_pPort.get(), station, reg, *value, reg == kStatusRegister ? kRunBit : 0xFFFF);
    return result;
}

QString CDriveLink::JudgedSettingName(int reg)
{
    // The two state registers have names of their own; another register is named by its code, for
    // example 0x001F as 00-31.
    switch (reg) {
    case kStatusRegister: return LoadString(IDS_JUDGED_RUN_STATE);
    case kPlcRunStateRegister: return LoadString(IDS_JUDGED_PLC_STATE);
    default: return RegisterParameterCode(reg);
    }
}

JudgedAgainTexts CDriveLink::JudgedTexts()
{
    // The last entry words a failed read as the station followed by the reason, for example
    // "Station NO: 3" and the time-out text.
    return {IDS_JUDGED_CHANGED, IDS_JUDGED_KEPT_CHANGING, &StationName, &JudgedSettingName,
            [](int station, int result) { return AboutStation(station, ExchangeFailureText(result)); }};
}

} // namespace orca
