// The drive password: its status query, which every parameter write makes
// first, and the Register and Disable commands. The drive keeps the
// password in 0x0D07: a read gives 2 while one is set; writing the same new
// password twice sets it, writing the current one clears it.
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

// The message of a password run that stopped: the failure of its step,
// then, where the drive may be left without a password, which station and
// what to do. clearEcho: the text for a clear whose echo is wrong.
QString StoppedPasswordText(int station, const PasswordRun& run, unsigned clearEcho, bool disable)
{
    using Step = PasswordRun::Step;
    const bool wrongReply = run.result == kWrongReply;
    QString text;
    switch (run.failed) {
    case Step::Clear: text = wrongReply ? LoadString(clearEcho) : CMainFrame::SendResultText(run.result); break;
    case Step::Check:
        // Still locked: the password sent was not the drive's.
        text = run.result ? LoadString(IDS_PASSWORD_READ_ERROR) + u' ' + CMainFrame::SendResultText(run.result)
                          : LoadString(IDS_PASSWORD_DISABLE_ERROR);
        break;
    case Step::Set:
        text = wrongReply ? LoadString(IDS_PASSWORD_SET_FAILURE) : CMainFrame::SendResultText(run.result);
        break;
    case Step::Done: return QString();
    }
    if (disable) {
        // The clear is what the user asked for: only an unconfirmed one is
        // said, a refused one having been answered.
        if (run.failed == Step::Check && run.result)
            text += u'\n' + FormatString(IDS_PASSWORD_CLEAR_UNCONFIRMED, station);
        else if (run.failed == Step::Clear && !wrongReply)
            text += u'\n' + FormatString(IDS_PASSWORD_CLEAR_UNANSWERED, station);
        return text;
    }
    if (run.left != PasswordRun::Left::Old)
        text += u'\n'
                + FormatString(run.left == PasswordRun::Left::None ? IDS_PASSWORD_REMOVED : IDS_PASSWORD_MAYBE_REMOVED,
                               station);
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

void CMainFrame::BuildPasswordWrite(int station, int value, BYTE out[8])
{
    BuildModbusRequest(station, 0x06, kPasswordRegister, value, out);
}

int CMainFrame::SendPassword(int station, int value)
{
    BYTE request[8];
    BuildPasswordWrite(station, value, request);
    BYTE reply[kWriteReplyLength] = {};
    const int result = m_pPort ? m_pPort->Transact(request, 8, reply, kWriteReplyLength) : int(ERR_TIMEOUT);
    return result == ERR_NONE && !IsWriteEcho(request, reply) ? kWrongReply : result;
}

BOOL CMainFrame::WritePassword(int station, int value, unsigned badEcho, unsigned maybeTaken)
{
    const int result = SendPassword(station, value);
    if (result == ERR_NONE)
        return TRUE;
    if (result == kWrongReply) {
        AfxMessageBox(badEcho, MB_OK);
        return FALSE;
    }
    // Lost on the line, it may have been taken.
    QString text = SendResultText(result);
    if (maybeTaken)
        text += u'\n' + FormatString(maybeTaken, station);
    AfxMessageBox(text, MB_OK);
    return FALSE;
}

void CMainFrame::RunPasswordClear(int station, int password, std::optional<int> newPassword)
{
    const PasswordRun run = RunPasswordChange(
        password, newPassword, [this, station](int value) { return SendPassword(station, value); },
        [this, station](bool* locked) {
            int state = 0;
            const int result = ReadPasswordState(station, &state);
            *locked = state != 0;
            return result;
        });
    const bool disable = !newPassword;
    const unsigned clearEcho = disable ? IDS_PASSWORD_SET_FAILURE : IDS_PASSWORD_DISABLE_ERROR;
    if (const QString text = StoppedPasswordText(station, run, clearEcho, disable); !text.isEmpty())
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
    if (*locked)
        RunPasswordClear(station, password, next);
    else if (WritePassword(station, next, IDS_PASSWORD_SET_FAILURE)) // only the second can set it
        WritePassword(station, next, IDS_PASSWORD_SET_FAILURE, IDS_PASSWORD_MAYBE_SET);
}

void CMainFrame::OnPasswordDisable()
{
    const int station = AskStation(m_Stations);
    if (station < 0)
        return;
    int password = 0;
    if (AskByPasswordLock(station, AskCurrentPassword<CPasswordInputDlg>(&password, IDS_NO_PASSWORD)))
        RunPasswordClear(station, password, std::nullopt);
}

void CMainFrame::OnUpdateLinked(CCmdUI* cmdUI) { cmdUI->Enable(m_bLinked != 0); }

} // namespace wren
