// The drive's two passwords: the parameter lock in register 0x0D07 and the
// ladder program password in 0x170A. Set or change and remove either one,
// and the lock check every parameter write runs first.
#include "common/messagedlg.h"
#include "common/passwordchange.h"
#include "ladder/passworddlg.h"
#include "ladder/plcview.h"
#include "lynx/lynxladderhost.h"
#include "lynx/mainframe.h"
#include "lynx/passworddlgs.h"
#include "lynx/plcframe.h"
#include "lynx/registerexchange.h"
#include "lynx/strings.h"
#include "platform/command.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <optional>

namespace lynx {

namespace {

constexpr int kLockRegister = 0x0D07;
constexpr int kPlcPasswordRegister = 0x170A;
constexpr int kLocked = 2;

std::optional<int> AskStation(const std::vector<int>& stations)
{
    CStationSelectDlg dlg(CMainFrame::kStationDialog, stations);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.m_nStation;
}

// One write of a password register: its send result as its outcome has it
// (JudgedResult).
int JudgedPasswordWrite(int station, int reg, int value, WriteOutcome* outcome)
{
    const int result = WriteDriveRegister(station, reg, value, SendPause::None, outcome);
    return JudgedResult(result, *outcome);
}

// One write of a password register, its failure said; a write whose
// outcome is unknown may have been taken, and maybeTaken says what that left.
bool WritePasswordRegister(int station, int reg, int value, unsigned maybeTaken)
{
    WriteOutcome outcome = WriteOutcome::NotSent;
    const int result = JudgedPasswordWrite(station, reg, value, &outcome);
    if (result == ERR_NONE)
        return true;
    QString text = ExchangeFailureText(result, IDS_COMM_ERROR);
    if (maybeTaken && outcome == WriteOutcome::Unknown)
        text += u'\n' + FormatString(maybeTaken, station);
    AfxMessageBox(text, MB_OK);
    return false;
}

PasswordWrite LockWrite(int station)
{
    return [station](int value) {
        WriteOutcome outcome = WriteOutcome::NotSent;
        return JudgedPasswordWrite(station, kLockRegister, value, &outcome);
    };
}

PasswordLockRead LockRead(int station)
{
    return [station](bool* locked) {
        int value = 0;
        const int result = ReadDriveRegister(station, kLockRegister, &value);
        *locked = value == kLocked;
        return result;
    };
}

// The password written once clears the lock, a read shows whether it went;
// a new one given is then set by writing it twice in a row.
PasswordRun RunLockChange(int station, int password, std::optional<int> newPassword = std::nullopt)
{
    return RunPasswordChange(password, newPassword, LockWrite(station), LockRead(station));
}

} // namespace

void CMainFrame::OnUpdatePassword(CCmdUI* cmdUI) { cmdUI->Enable(DriveCommandsAllowed()); }

BOOL CMainFrame::ReadPasswordLock(int station, int* locked)
{
    int value = 0;
    if (!ReadDriveRegisterShown(station, kLockRegister, &value))
        return FALSE;
    *locked = value == kLocked ? 1 : 0;
    return TRUE;
}

BOOL CMainFrame::UnlockParameters(int station, int password, bool forWrite)
{
    const PasswordRun run = RunLockChange(station, password);
    if (run.failed == PasswordRun::Step::Done)
        return TRUE;
    if (run.left == PasswordRun::Left::Old) {
        AfxMessageBox(StoppedPasswordText(station, run, false), MB_OK);
        return FALSE;
    }
    // The clear or its read went unanswered: the password may have gone,
    // and nothing of the write was sent.
    QString text = ExchangeFailureText(run.result, IDS_COMM_ERROR) + u'\n';
    text += forWrite ? ParameterPasswordNote(IDS_PASSWORD_MAYBE_LIFTED_FOR_WRITE, station)
                     : FormatString(IDS_PASSWORD_CLEAR_UNCONFIRMED, station);
    AfxMessageBox(text, MB_OK);
    return FALSE;
}

QString CMainFrame::StoppedPasswordText(int station, const PasswordRun& run, bool change) const
{
    using Left = PasswordRun::Left;
    static const PasswordLeftIds kLeftIds {IDS_PASSWORD_KEPT,          IDS_PASSWORD_REMOVED,  IDS_PASSWORD_NOT_SET,
                                           IDS_PASSWORD_MAYBE_REMOVED, IDS_PASSWORD_SET_UNCONFIRMED,
                                           IDS_PASSWORD_MAYBE_SET,     IDS_PASSWORD_SET_UNREAD};
    // Still locked after the old password: it was not the drive's.
    if (run.left == Left::Old && !run.result)
        return LoadString(IDS_PASSWORD_WRONG);
    const unsigned note = PasswordLeftNote(run, change, kLeftIds);
    if (!note)
        return QString();
    // A run ended by a read says only what the read showed; a drive that
    // may be left unprotected is told how to set the password again.
    const QString failure = run.result ? ExchangeFailureText(run.result, IDS_COMM_ERROR) + u'\n' : QString();
    const bool unprotected = run.left == Left::None || run.left == Left::MaybeNone;
    return failure + (unprotected ? ParameterPasswordNote(note, station) : FormatString(note, station));
}

QString CMainFrame::ParameterPasswordNote(unsigned noteId, int station) const
{
    const unsigned way = m_nShownView == ViewLadder ? IDS_PASSWORD_SET_AGAIN_FROM_LADDER : IDS_PASSWORD_SET_AGAIN;
    return FormatString(noteId, station) + u' ' + LoadString(way);
}

BOOL CMainFrame::WritePlcPassword(int station, int password)
{
    return WritePasswordRegister(station, kPlcPasswordRegister, password,
                                 password ? IDS_PLC_PASSWORD_MAYBE_SET : IDS_PLC_PASSWORD_MAYBE_CLEARED);
}

BOOL CMainFrame::CheckParameterLock(int station, const std::function<bool()>& judgeAgain, bool* lifted)
{
    int locked = 0;
    if (!ReadPasswordLock(station, &locked))
        return FALSE;
    if (!locked)
        return TRUE;
    int password = 0;
    if (!AskParameterPassword(&password))
        return FALSE;
    // The drive may have changed while the dialogs showed: the write is
    // judged on it again, and its lock read again, before the password goes.
    if ((judgeAgain && !judgeAgain()) || !ReadPasswordLock(station, &locked))
        return FALSE;
    if (!locked)
        return TRUE;
    if (!UnlockParameters(station, password, true))
        return FALSE;
    if (lifted)
        *lifted = true;
    return TRUE;
}

BOOL CMainFrame::AskParameterPassword(int* password)
{
    CMessageDlg question;
    question.m_strText = LoadString(IDS_ASK_UNLOCK);
    if (question.DoModal() != IDOK)
        return FALSE;
    CUnlockPasswordDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *password = PasswordTextValue(dlg.m_strPassword);
    return TRUE;
}

BOOL CMainFrame::ReadPlcPassword(int station)
{
    int password = 0;
    if (!ReadDriveRegisterShown(station, kPlcPasswordRegister, &password))
        return FALSE;
    m_nPlcPassword = password;
    return TRUE;
}

BOOL CMainFrame::ConfirmPlcPassword()
{
    // While m_bPlcPasswordOk is set the dialog takes m_nPlcPassword only.
    CPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
    return dlg.DoModal() == IDOK;
}

bool CMainFrame::AskByPlcPassword(int station, const std::function<bool(bool set)>& ask)
{
    const auto read = [this, station](int* password) {
        if (!ReadPlcPassword(station))
            return false;
        *password = m_nPlcPassword;
        return true;
    };
    return AskByPasswordState(read, ask).has_value();
}

void CMainFrame::SetPlcPassword(int station)
{
    int current = 0;
    int next = 0;
    const auto ask = [this, &current, &next](bool set) {
        if (!set) {
            CPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
            if (dlg.DoModal() != IDOK)
                return false;
            current = 0;
            next = PasswordValue(dlg.m_strPassword);
            return true;
        }
        // The current password must match the drive's.
        CInputPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
        if (dlg.DoModal() != IDOK)
            return false;
        current = PasswordValue(dlg.m_strCurrent);
        next = PasswordValue(dlg.m_strNew);
        return true;
    };
    if (!AskByPlcPassword(station, ask))
        return;
    // By the password the drive holds after the dialog.
    if (current != m_nPlcPassword) {
        AfxMessageBox(IDS_PLC_PASSWORD_MISMATCH, MB_OK);
        return;
    }
    WritePlcPassword(station, next);
}

void CMainFrame::ClearPlcPassword(int station)
{
    int entered = 0;
    const auto ask = [this, &entered](bool set) {
        if (!set) {
            AfxMessageBox(IDS_NO_PASSWORD, MB_OK);
            return false;
        }
        // Only who knows the password removes it.
        CPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
        if (dlg.DoModal() != IDOK)
            return false;
        entered = PasswordValue(dlg.m_strPassword);
        return true;
    };
    if (!AskByPlcPassword(station, ask))
        return;
    if (entered != m_nPlcPassword) {
        AfxMessageBox(IDS_PASSWORD_WRONG, MB_OK);
        return;
    }
    WritePlcPassword(station, 0);
}

void CMainFrame::RunPasswordCommand(void (CMainFrame::*ladder)(int station), void (CMainFrame::*parameters)(int station))
{
    const std::optional<int> station = AskStation(m_Stations);
    if (!station)
        return;
    if (m_nShownView == ViewLadder)
        (this->*ladder)(*station);
    else if (m_nShownView == ViewParameters)
        (this->*parameters)(*station);
}

void CMainFrame::OnPasswordSet() { RunPasswordCommand(&CMainFrame::SetPlcPassword, &CMainFrame::SetParamPassword); }

void CMainFrame::OnPasswordClear()
{
    RunPasswordCommand(&CMainFrame::ClearPlcPassword, &CMainFrame::ClearParamPassword);
}

std::optional<bool> CMainFrame::AskByParameterLock(int station, const std::function<bool(bool locked)>& ask)
{
    const auto read = [this, station](int* locked) { return ReadPasswordLock(station, locked) != FALSE; };
    return AskByPasswordState(read, ask);
}

void CMainFrame::SetParamPassword(int station)
{
    int password = 0;
    int next = 0;
    const auto ask = AskNewOrChangedPassword<CParamPasswordDlg, CPasswordChangeDlg>(&password, &next);
    const std::optional<bool> locked = AskByParameterLock(station, ask);
    if (!locked)
        return;
    // Success is a drive read locked; a stop says what it was left with.
    const PasswordRun run = *locked ? RunLockChange(station, password, next)
                                    : RunPasswordSet(next, LockWrite(station), LockRead(station));
    if (run.failed != PasswordRun::Step::Done)
        AfxMessageBox(StoppedPasswordText(station, run, *locked), MB_OK);
}

void CMainFrame::ClearParamPassword(int station)
{
    int password = 0;
    if (AskByParameterLock(station, AskCurrentPassword<CUnlockPasswordDlg>(&password, IDS_NO_PASSWORD)))
        UnlockParameters(station, password);
}

} // namespace lynx
