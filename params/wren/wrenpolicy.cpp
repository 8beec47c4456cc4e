/*
 * Connects the shared parameter pages to the Wren main frame, the open project and the serial
 * port. A write follows one of the plans below: ChooseStations picks the targets, ReadRunState and
 * CheckLock test them, SendWrite sends a function 06 request and JudgeWrite decides from the reply
 * whether it was taken. The link flag, station list and port stay in the frame and are looked up
 * at each call, so no copy here can go stale.
 */
#include "params/wren/wrenpolicy.h"
#include "common/driveserial.h"
#include "common/modbus.h"
#include "params/valuetext.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/valueformat.h"
#include "wren/valuerules.h"
#include "wren/wrendoc.h"
#include "wren/writestationdlg.h"

#include <thread>

namespace wren {

namespace {
constexpr unsigned long kBroadcastTimeoutMs = 800;
// With no reply to wait for, this pause gives the drives time to take a broadcast before the next
// request.
constexpr auto kBroadcastPause = std::chrono::milliseconds(100);
} // namespace

// The host is copied, but its frame and document are held by reference, so both must outlive the
// policy.
WrenPolicy::WrenPolicy(const WrenEditorHost& host)
    : m_host(host)
{
}

// Every refusal that needs no password comes before the lock: a locked
// drive is named only for a write that would go.
const WritePlan WrenPolicy::kPlan
    = ::Plan({WriteStep::Exchange, WriteStep::ReadOnly, WriteStep::Value, WriteStep::Stations, WriteStep::Running,
              WriteStep::CrossCheck, WriteStep::Lock, WriteStep::Send})
          .RunState(RunCheck::EveryRow);
// The first refusing step ends the write, so with ReadOnly behind Running an unreadable run state
// is reported before the row's being read-only.
const WritePlan WrenPolicy::kReadOnlyAfterChecksPlan
    = ::Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::Running, WriteStep::ReadOnly,
              WriteStep::CrossCheck, WriteStep::Lock, WriteStep::Send})
          .RunState(RunCheck::EveryRow);
// Leaves out ReadOnly as well as Running, so no step of this plan refuses a row for being
// read-only.
const WritePlan WrenPolicy::kAnyRunStatePlan
    = ::Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::CrossCheck, WriteStep::Lock,
              WriteStep::Send})
          .RunState(RunCheck::None);

unsigned WrenPolicy::MessageId(Message message) const
{
    switch (message) {
    case Message::NotLinked: return IDS_NOT_CONNECTED;
    case Message::OutOfRange: return IDS_BEYOND_RANGE;
    case Message::WriteDone: return IDS_WRITE_SUCCESSFUL;
    case Message::ReadOnly: return IDS_READ_ONLY;
    case Message::Running: return IDS_DRIVE_RUNNING;
    case Message::WrittenWhole: return IDS_WRITTEN_WHOLE;
    case Message::NoneWrittenWhole: return IDS_NONE_WRITTEN_WHOLE;
    case Message::WriteIncomplete: return IDS_WRITE_INCOMPLETE;
    case Message::HeldBackFromWhole: return IDS_WHOLE_BUT_LEFT_OUT;
    case Message::BroadcastDiffers: return IDS_BROADCAST_DIFFERS;
    case Message::BroadcastConfirm: return IDS_BROADCAST_CONFIRM;
    case Message::HeldBackEverywhere: return IDS_HELD_BACK_EVERYWHERE;
    }
    return 0;
}

QString WrenPolicy::AboutStation(int station, const QString& text) const { return CMainFrame::AboutStation(station, text); }

QString WrenPolicy::StationName(int station) const { return CMainFrame::StationName(station); }

ParamTable& WrenPolicy::Table() const { return Doc().m_Groups; }

QString WrenPolicy::BroadcastRefusal(const ParamRow& row) const
{
    constexpr int kLongOnly = 0x0709; // 07-09: in the long group 07 alone
    // A register has its group in the high byte and its number in the low one, hence 0x0709 for
    // 07-09. Every other register gets an empty string.
    return row.reg == kLongOnly ? Frame().MixedGroup07Refusal() : QString();
}

bool WrenPolicy::IsLinked() const { return Frame().m_bLinked == 1; }

int WrenPolicy::PagesRunSource() const
{
    constexpr int kRunSourceEntry = 1; // 00-02 in group 00
    return IsLinked() ? Frame().m_nRunSource : CAtoi(EntryValue(0, kRunSourceEntry));
}

std::vector<int> WrenPolicy::LinkedStations() const { return Frame().m_Stations; }

int WrenPolicy::ValueDecimals(int reg) const { return WrenValueRules().ValueDecimals(reg); }

std::optional<int> WrenPolicy::TextToRegister(int reg, const QString& text) const
{
    return WrenValueRules().TextToRegister(reg, text);
}

// On Cancel the caller's list keeps what it held; it is replaced only after OK.
bool WrenPolicy::ChooseStations(QWidget* owner, std::vector<int>* stations)
{
    CWriteStationDlg dialog(Frame(), owner);
    if (dialog.DoModal() != IDOK)
        return false;
    *stations = dialog.m_Stations;
    return true;
}

bool WrenPolicy::CheckLock(int station) { return Frame().CheckStationUnlocked(station) != FALSE; }

// For a state other than 0 or 1 the reason is shown here, so a caller that gets Unknown has no
// message left to give.
FamilyPolicy::RunState WrenPolicy::ReadRunState(int station)
{
    QString why;
    switch (Frame().ReadRunState(station, &why)) {
    case 0: return RunState::Stopped;
    case 1: return RunState::Running;
    default: break;
    }
    AfxMessageBox(AboutStation(station, why), MB_OK);
    return RunState::Unknown;
}

bool WrenPolicy::ReadRegister(int station, int reg, int* value)
{
    // A reply of another kind reads as a communication error too.
    return ReadRegisterShown(Frame().m_pPort.get(), SendPause::Pause, station, reg, value, &CMainFrame::SendResultText);
}

CDriveSerial* WrenPolicy::Port() const { return Frame().m_pPort.get(); }

void WrenPolicy::FollowReadBack(int station, int reg, int value) { Frame().FollowReadBack(station, reg, value); }

unsigned WrenPolicy::JudgedChangedId() const { return IDS_JUDGED_CHANGED; }

unsigned WrenPolicy::JudgedKeptChangingId() const { return IDS_JUDGED_KEPT_CHANGING; }

QString WrenPolicy::JudgedSettingName(int reg) const { return CMainFrame::JudgedSettingName(reg); }

unsigned WrenPolicy::HeldBackById() const { return IDS_HELD_BACK_BY; }

// Station 0 is only written to; any other station gets the same 8 bytes and its reply is read. A
// missing port becomes ERR_TIMEOUT on both paths, so JudgeWrite needs no case of its own for it.
FamilyPolicy::WriteReply WrenPolicy::SendWrite(int station, int reg, int value)
{
    BYTE request[8];
    BuildModbusRequest(station, 0x06, reg, value, request);
    CDriveSerial* port = Frame().m_pPort.get();
    if (station == 0) {
        // Nobody answers a broadcast: it is confirmed when it went out.
        const bool sent = port && port->Write(request, 8, nullptr, nullptr, kBroadcastTimeoutMs);
        std::this_thread::sleep_for(kBroadcastPause);
        return sent ? WriteReply {} : WriteReply {ERR_TIMEOUT, 0, 0};
    }
    // Zeroed so that WriteReply::Of has defined bytes to read even when there is no port.
    BYTE reply[kWriteReplyLength] = {};
    const int result = port ? port->Transact(request, 8, reply, kWriteReplyLength) : int(ERR_TIMEOUT);
    return WriteReply::Of(result, request, reply);
}

bool WrenPolicy::JudgeWrite(const WriteReply& reply, int station, QString* failure)
{
    failure->clear();
    if (reply.result == ERR_NONE && reply.function == 0x06)
        return true;
    // Relies on the numeric order of the error codes: one above ERR_DATA fails with an empty text,
    // so the place of a new code decides whether its cause is named.
    if (reply.result > ERR_DATA)
        return false;
    // ERR_NONE at this point means the reply carried another function code, such as 0x86, by which
    // a Modbus device refuses function 06. There is no transfer error to name then, so the general
    // text is used.
    const QString cause = reply.result == ERR_NONE ? LoadString(IDS_COMM_ERROR) : CMainFrame::SendResultText(reply.result);
    *failure = AboutStation(station, cause);
    return false;
}

} // namespace wren
