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

// The old password clears the lock, the new one set twice locks it again;
// a stop in between says what the drive was left with.
void ChangeParameterPassword(int station, int oldPassword, int newPassword)
{
    const PasswordRun run = RunPasswordChange(
        oldPassword, newPassword, [station](int value) { return WriteDriveRegister(station, kLockRegister, value); },
        [station](bool* locked) {
            int value = 0;
            const int result = ReadDriveRegister(station, kLockRegister, &value);
            *locked = value == kLocked;
            return result;
        });
    if (run.failed == PasswordRun::Step::Done)
        return;
    if (run.left == PasswordRun::Left::Old) {
        AfxMessageBox(run.result ? ExchangeFailureText(run.result, IDS_COMM_ERROR) : LoadString(IDS_PASSWORD_WRONG), MB_OK);
        return;
    }
    const unsigned left = run.left == PasswordRun::Left::None ? IDS_PASSWORD_REMOVED : IDS_PASSWORD_MAYBE_REMOVED;
    AfxMessageBox(ExchangeFailureText(run.result, IDS_COMM_ERROR) + u'\n' + FormatString(left, station), MB_OK);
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

BOOL CMainFrame::UnlockParameters(int station, int password)
{
    int locked = 0;
    if (!WriteDriveRegisterShown(station, kLockRegister, password) || !ReadPasswordLock(station, &locked))
        return FALSE;
    if (locked) {
        AfxMessageBox(IDS_PASSWORD_WRONG, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CMainFrame::SetParameterPassword(int station, int password)
{
    // The drive takes a value written twice in a row as its new password.
    return WriteDriveRegisterShown(station, kLockRegister, password)
           && WriteDriveRegisterShown(station, kLockRegister, password);
}

BOOL CMainFrame::WritePlcPassword(int station, int password)
{
    return WriteDriveRegisterShown(station, kPlcPasswordRegister, password);
}

BOOL CMainFrame::CheckParameterLock(int station)
{
    int locked = 0;
    if (!ReadPasswordLock(station, &locked))
        return FALSE;
    if (!locked)
        return TRUE;
    int password = 0;
    return AskParameterPassword(&password) && UnlockParameters(station, password);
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

void CMainFrame::SetPlcPassword(int station)
{
    if (!ReadPlcPassword(station))
        return;
    if (m_nPlcPassword == 0) {
        CPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
        if (dlg.DoModal() == IDOK)
            WritePlcPassword(station, PasswordValue(dlg.m_strPassword));
        return;
    }
    // The current password must match the drive's.
    CInputPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
    if (dlg.DoModal() == IDOK)
        WritePlcPassword(station, PasswordValue(dlg.m_strNew));
}

void CMainFrame::ClearPlcPassword(int station)
{
    if (!ReadPlcPassword(station))
        return;
    if (m_nPlcPassword == 0) {
        AfxMessageBox(IDS_NO_PASSWORD, MB_OK);
        return;
    }
    // Only who knows the password removes it.
    CPasswordDlg dlg(m_passwordHost.get(), LynxLadderSettings().password);
    if (dlg.DoModal() != IDOK)
        return;
    if (PasswordValue(dlg.m_strPassword) != m_nPlcPassword) {
        AfxMessageBox(IDS_PASSWORD_WRONG, MB_OK);
        return;
    }
    WritePlcPassword(station, 0);
}

void CMainFrame::RunPasswordCommand(void (CMainFrame::*ladder)(int station),
                                    void (CMainFrame::*parameters)(int station, bool locked))
{
    const std::optional<int> station = AskStation(m_Stations);
    if (!station)
        return;
    if (m_nShownView == ViewLadder) {
        (this->*ladder)(*station);
        return;
    }
    int locked = 0;
    if (m_nShownView == ViewParameters && ReadPasswordLock(*station, &locked))
        (this->*parameters)(*station, locked != 0);
}

void CMainFrame::OnPasswordSet() { RunPasswordCommand(&CMainFrame::SetPlcPassword, &CMainFrame::SetParamPassword); }

void CMainFrame::OnPasswordClear()
{
    RunPasswordCommand(&CMainFrame::ClearPlcPassword, &CMainFrame::ClearParamPassword);
}

void CMainFrame::SetParamPassword(int station, bool locked)
{
    if (!locked) {
        CParamPasswordDlg dlg;
        if (dlg.DoModal() == IDOK)
            SetParameterPassword(station, PasswordTextValue(dlg.m_strPassword));
        return;
    }
    CPasswordChangeDlg dlg;
    if (dlg.DoModal() == IDOK)
        ChangeParameterPassword(station, PasswordTextValue(dlg.m_strOld), PasswordTextValue(dlg.m_strNew));
}

void CMainFrame::ClearParamPassword(int station, bool locked)
{
    if (!locked) {
        AfxMessageBox(IDS_NO_PASSWORD, MB_OK);
        return;
    }
    CUnlockPasswordDlg dlg;
    if (dlg.DoModal() == IDOK)
        UnlockParameters(station, PasswordTextValue(dlg.m_strPassword));
}

} // namespace lynx
