/*
 * Answers the parameter page engine for Lynx drives out of the main frame, the open document and
 * the program-wide serial object. Model code, link state and stations are read from the frame at
 * each call, so a changed model takes effect with the next question. A write picks one station,
 * passes the lock, goes out as a single request and has its reply judged. The lock step leaves in
 * m_lifted the station whose password it lifted, and the closing messages read it afterwards.
 */
#include "params/lynx/lynxpolicy.h"
#include "common/driveserial.h"
#include "common/modbus.h"
#include "common/stationlistdlg.h"
#include "ladder/setvalues.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/registerexchange.h"
#include "lynx/strings.h"
#include "lynx/valueformat.h"
#include "lynx/valuerules.h"
#include "platform/messagebox.h"


namespace lynx {


LynxPolicy::LynxPolicy(const LynxEditorHost& host)
    : m_host(host)
{
}

// The password goes only for a write that every other check let through:
// the lock comes last, and its dialogs are followed by those checks again.
const WritePlan LynxPolicy::kPlan = ::Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations,
                                           WriteStep::ReadOnly, WriteStep::Running, WriteStep::CrossCheck,
                                           WriteStep::Lock, WriteStep::Send})
                                        .FirstStationOnly();
const WritePlan LynxPolicy::kRefuseFirstPlan = ::Plan({WriteStep::Exchange, WriteStep::ReadOnly, WriteStep::Value,
                                                      WriteStep::Stations, WriteStep::Running, WriteStep::CrossCheck,
                                                      WriteStep::Lock, WriteStep::Send})
                                                   .FirstStationOnly();
const WritePlan LynxPolicy::kAskThenRefusePlan
    = ::Plan({WriteStep::Exchange, WriteStep::Stations, WriteStep::ReadOnly}).FirstStationOnly();
const WritePlan LynxPolicy::kRefusePlan = ::Plan({WriteStep::ReadOnly});

unsigned LynxPolicy::MessageId(Message message) const
{
    switch (message) {
    case Message::NotLinked: return IDS_NOT_LINKED;
    case Message::OutOfRange: return IDS_OUT_OF_RANGE;
    case Message::WriteDone: return IDS_WRITE_DONE;
    case Message::ReadOnly: return IDS_READ_ONLY;
    case Message::Running: return IDS_DRIVE_RUNNING;
    case Message::WrittenWhole:
    case Message::NoneWrittenWhole:
    case Message::WriteIncomplete:
    case Message::HeldBackFromWhole:
    case Message::BroadcastDiffers: return 0; // a write goes to one station and holds nothing back
    case Message::BroadcastConfirm:
    case Message::HeldBackEverywhere: return 0; // never a broadcast
    }
    return 0;
}

ParamTable& LynxPolicy::Table() const { return Doc().m_Params; }

void LynxPolicy::SetEntryValue(int group, int entry, const QString& text)
{
    // TakeSetValue runs only for the set-value group; a value it refuses does not reach the table
    // either.
    if (group != kSetValueGroup || TakeSetValue(Doc(), entry, text))
        ParamTablePolicy::SetEntryValue(group, entry, text);
}

QString LynxPolicy::HeldRefusal(int group, int entry, const QString& text) const
{
    return group == kSetValueGroup ? SetValueRefusal(Doc(), entry, text) : QString();
}

bool LynxPolicy::IsLinked() const { return Frame().m_bLinked != 0; }

std::optional<int> LynxPolicy::Key(DriveKey key) const { return LynxValueRules(Frame().m_nModelCode).Key(key); }

std::vector<int> LynxPolicy::LinkedStations() const { return Frame().m_Stations; }

int LynxPolicy::ValueDecimals(int reg) const { return LynxValueRules(Frame().m_nModelCode).ValueDecimals(reg); }

std::optional<int> LynxPolicy::TextToRegister(int reg, const QString& text) const
{
    return LynxValueRules(Frame().m_nModelCode).TextToRegister(reg, text);
}

bool LynxPolicy::ChooseStations(QWidget* owner, std::vector<int>* stations)
{
    CStationSelectDlg dialog(CMainFrame::kStationDialog, Frame().m_Stations, owner);
    // Cancel leaves the caller's list as it was; OK replaces the whole list with the one chosen
    // station.
    if (dialog.DoModal() != IDOK)
        return false;
    *stations = {dialog.m_nStation};
    return true;
}

bool LynxPolicy::CheckLock(int station) { return CheckLockAndJudge(station, {}); }

bool LynxPolicy::CheckLockAndJudge(int station, const std::function<bool()>& judgeAgain)
{
    // A lift noted for an earlier write must not show up in this write's messages.
    m_lifted.reset();
    bool lifted = false;
    const bool unlocked = Frame().CheckParameterLock(station, judgeAgain, &lifted) != FALSE;
    // Noted whatever the lock answered: the password may already be lifted when a repeated check
    // stops the write, and the messages must still be able to say so.
    if (lifted)
        m_lifted = station;
    return unlocked;
}

FamilyPolicy::RunState LynxPolicy::ReadRunState(int station)
{
    int running = 0;
    // A failed read gives Unknown, not Stopped, so a silent drive is not taken for one at
    // standstill. The lynx:: prefix reaches the free function, which this method's name hides.
    if (!lynx::ReadRunState(station, &running))
        return RunState::Unknown;
    return running ? RunState::Running : RunState::Stopped;
}

bool LynxPolicy::ReadRegister(int station, int reg, int* value)
{
    // Station 0 is the Modbus broadcast address, which no drive answers, so it fails here without
    // a request and leaves *value alone.
    return station != 0 && ReadDriveRegisterShown(station, reg, value);
}

FamilyPolicy::WriteReply LynxPolicy::SendWrite(int station, int reg, int value)
{
    BYTE request[8];
    CModbusBuilder::BuildWriteRequest(station, reg, value, request);
    // Zeroed so that a short or absent reply leaves known bytes for WriteReply::Of.
    BYTE reply[kWriteReplyLength] = {};
    const int result = g_DriveSerial.CommandSend(request, 8, reply, kWriteReplyLength);
    return WriteReply::Of(result, request, reply);
}

bool LynxPolicy::JudgeWrite(const WriteReply& reply, int station, QString* failure)
{
    // An exchange error outranks the function code. An exchange that ended well but brought a
    // Modbus exception, function 0x86, becomes kWrongReply.
    const int result = reply.result != ERR_NONE ? reply.result : reply.function != 0x06 ? kWrongReply : ERR_NONE;
    failure->clear();
    if (result == ERR_NONE)
        return true;
    *failure = ExchangeFailureText(result, IDS_COMM_ERROR) + LiftedFailureNote(station);
    return false;
}

QString LynxPolicy::LiftedFailureNote(int station) const
{
    // An empty m_lifted equals no station, so without a lift the note is empty.
    return m_lifted == station ? u'\n' + Frame().ParameterPasswordNote(IDS_PASSWORD_LIFTED_FOR_WRITE, station) : QString();
}

QString LynxPolicy::WrittenWholeNote() const
{
    // The password lifted for the write stays lifted.
    return m_lifted ? Frame().ParameterPasswordNote(IDS_PASSWORD_LIFTED_WRITTEN, *m_lifted) : QString();
}

} // namespace lynx
