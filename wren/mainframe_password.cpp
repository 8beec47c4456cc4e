// The drive password: its status query, which every parameter write makes
// first, and the Register and Disable commands. The drive keeps the
// password in 0x0D07: a read gives 2 while one is set; writing the same new
// password twice in a row sets it, writing the current one clears it.
#include "common/driveserial.h"
#include "common/judgeddrives.h"
#include "common/modbus.h"
#include "common/passwordchange.h"
#include "common/registerruns.h"
#include "common/stationlistdlg.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "wren/mainframe.h"
#include "wren/passworddlgs.h"
#include "wren/strings.h"

namespace wren {

namespace {
constexpr int kPasswordRegister = 0x0D07;
constexpr int kLocked = 2;
const StationDialogTemplate kStationSelect {192, "Station Select", "Station Num:", 1074, 0};

// The station of a password command; -1 after Cancel.
int AskStation(const std::vector<int>& stations)
{
    CStationSelectDlg dlg(kStationSelect, stations);
    return dlg.DoModal() == IDOK ? dlg.m_nStation : -1;
}

const PasswordLeftIds kLeftIds {IDS_PASSWORD_KEPT,          IDS_PASSWORD_REMOVED,  IDS_PASSWORD_NOT_SET,
                                 IDS_PASSWORD_MAYBE_REMOVED, IDS_PASSWORD_SET_UNCONFIRMED,
                                 IDS_PASSWORD_MAYBE_SET,     IDS_PASSWORD_SET_UNREAD};

// What the drive was left with by a run that stopped: the note, 0 where the
// failure says it all. A clear the user asked for says its own.
unsigned StoppedPasswordNote(const PasswordRun& run, PasswordCommand command)
{
    if (command == PasswordCommand::Disable && run.left == PasswordRun::Left::MaybeNone)
        return run.failed == PasswordRun::Step::Check ? IDS_PASSWORD_CLEAR_UNCONFIRMED : IDS_PASSWORD_CLEAR_UNANSWERED;
    return PasswordLeftNote(run, command == PasswordCommand::Change, kLeftIds);
}

// The message of a password run that stopped: the failure of its step, then
// what the drive was left with, naming the station.
QString StoppedPasswordText(int station, const PasswordRun& run, PasswordCommand command)
{
    using Step = PasswordRun::Step;
    const bool wrongReply = run.result == kWrongReply;
    const auto readError = [&run] {
        return LoadString(IDS_PASSWORD_READ_ERROR) + u' ' + CMainFrame::SendResultText(run.result);
    };
    QString text;
    switch (run.failed) {
    case Step::Clear:
        if (!wrongReply)
            text = CMainFrame::SendResultText(run.result);
        else if (command == PasswordCommand::Disable)
            text = LoadString(IDS_PASSWORD_SET_FAILURE);
        else
            text = LoadString(IDS_PASSWORD_DISABLE_ERROR);
        break;
    // Still locked: the password sent was not the drive's.
    case Step::Check: text = run.result ? readError() : LoadString(IDS_PASSWORD_DISABLE_ERROR); break;
    case Step::Set:
        text = wrongReply ? LoadString(IDS_PASSWORD_SET_FAILURE) : CMainFrame::SendResultText(run.result);
        break;
    // A run ended by a read says only what the read showed.
    case Step::Confirm: text = run.result ? readError() : QString(); break;
    case Step::Done: return QString();
    }
    if (const unsigned note = StoppedPasswordNote(run, command))
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + FormatString(note, station);
    return text;
}
} // namespace

BOOL CMainFrame::QueryStationPassword(int station, int* locked)
{
    if (ReadPasswordState(station, locked) == ERR_NONE)
        return TRUE;
    AfxMessageBox(IDS_PASSWORD_READ_ERROR, MB_OK);
    return FALSE;
}

int CMainFrame::ReadPasswordState(int station, int* locked)
{
    BYTE reply[ReadReplyLength(1)] = {};
    const int result = ReadRegisters(station, kPasswordRegister, 1, reply);
    if (result == ERR_NONE) {
        const int state = reply[3] * 256 + reply[4];
        // A write's judgement goes by the lock too.
        NoteJudged(m_pPort.get(), station, kPasswordRegister, state);
        *locked = state == kLocked ? 1 : 0;
    }
    return result;
}

BOOL CMainFrame::CheckStationUnlocked(int station)
{
    int locked = 0;
    if (const int result = ReadPasswordState(station, &locked)) {
        AfxMessageBox(AboutStation(station, LoadString(IDS_PASSWORD_READ_ERROR) + u' ' + SendResultText(result)), MB_OK);
        return FALSE;
    }
    if (locked)
        AfxMessageBox(FormatString(IDS_STATION_HAS_PASSWORD, station), MB_OK);
    return !locked;
}

int CMainFrame::SendPassword(int station, int value)
{
    if (!m_pPort)
        return ERR_TIMEOUT;
    WriteOutcome outcome = WriteOutcome::NotSent;
    const int result = WriteRegister(*m_pPort, station, kPasswordRegister, value, SendPause::Pause, &outcome);
    return JudgedResult(result, outcome);
}

void CMainFrame::RunPasswordCommand(int station, PasswordCommand command, int password, int newPassword)
{
    const PasswordWrite write = [this, station](int value) { return SendPassword(station, value); };
    const PasswordLockRead readLocked = [this, station](bool* locked) {
        int state = 0;
        const int result = ReadPasswordState(station, &state);
        *locked = state != 0;
        return result;
    };
    PasswordRun run;
    switch (command) {
    case PasswordCommand::Set: run = RunPasswordSet(newPassword, write, readLocked); break;
    case PasswordCommand::Change: run = RunPasswordChange(password, newPassword, write, readLocked); break;
    case PasswordCommand::Disable: run = RunPasswordChange(password, std::nullopt, write, readLocked); break;
    }
    if (const QString text = StoppedPasswordText(station, run, command); !text.isEmpty())
        AfxMessageBox(text, MB_OK);
}

std::optional<bool> CMainFrame::AskByPasswordLock(int station, const std::function<bool(bool locked)>& ask)
{
    const auto read = [this, station](int* state) { return QueryStationPassword(station, state) != FALSE; };
    return AskByPasswordState(read, ask);
}

void CMainFrame::OnPasswordRegister()
{
    const int station = AskStation(m_Stations);
    if (station < 0)
        return;
    int password = 0;
    int next = 0;
    const auto ask = AskNewOrChangedPassword<CPasswordSetDlg, CChangePasswordDlg>(&password, &next);
    const std::optional<bool> locked = AskByPasswordLock(station, ask);
    if (!locked)
        return;
    RunPasswordCommand(station, *locked ? PasswordCommand::Change : PasswordCommand::Set, password, next);
}

void CMainFrame::OnPasswordDisable()
{
    const int station = AskStation(m_Stations);
    if (station < 0)
        return;
    int password = 0;
    if (AskByPasswordLock(station, AskCurrentPassword<CPasswordInputDlg>(&password, IDS_NO_PASSWORD)))
        RunPasswordCommand(station, PasswordCommand::Disable, password);
}

void CMainFrame::OnUpdateLinked(CCmdUI* cmdUI) { cmdUI->Enable(m_bLinked != 0); }

} // namespace wren
