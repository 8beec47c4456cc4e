// The drive password: its status query, which every parameter write makes
// first, and the Register and Disable commands. The drive keeps the
// password in 0x0D07: a read gives 2 while one is set; writing the same new
// password twice sets it, writing the current one clears it.
#include "common/driveserial.h"
#include "common/modbus.h"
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
    if (result == ERR_NONE)
        *locked = reply[3] * 256 + reply[4] == kLocked ? 1 : 0;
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

BOOL CMainFrame::WritePassword(int station, int value, unsigned badEcho)
{
    BYTE request[8];
    BuildPasswordWrite(station, value, request);
    BYTE reply[kWriteReplyLength] = {};
    const int result = m_pPort ? m_pPort->Transact(request, 8, reply, kWriteReplyLength) : int(ERR_TIMEOUT);
    if (result != ERR_NONE) {
        AfxMessageBox(SendResultText(result), MB_OK);
        return FALSE;
    }
    if (!IsWriteEcho(request, reply)) {
        AfxMessageBox(badEcho, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::OnPasswordRegister()
{
    const int station = AskStation(m_Stations);
    int locked = 0;
    if (station < 0 || !QueryStationPassword(station, &locked))
        return;
    if (!locked) {
        CPasswordSetDlg dlg;
        if (dlg.DoModal() != IDOK)
            return;
        const int password = PasswordTextValue(dlg.m_strPassword);
        if (WritePassword(station, password, IDS_PASSWORD_SET_FAILURE))
            WritePassword(station, password, IDS_PASSWORD_SET_FAILURE);
        return;
    }
    CChangePasswordDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    const int password = PasswordTextValue(dlg.m_strNew);
    if (!WritePassword(station, PasswordTextValue(dlg.m_strOld), IDS_PASSWORD_DISABLE_ERROR)
        || !QueryStationPassword(station, &locked))
        return;
    if (locked) {
        AfxMessageBox(IDS_PASSWORD_DISABLE_ERROR, MB_OK);
        return;
    }
    if (WritePassword(station, password, IDS_PASSWORD_SET_FAILURE))
        WritePassword(station, password, IDS_PASSWORD_SET_FAILURE);
}

void CMainFrame::OnPasswordDisable()
{
    const int station = AskStation(m_Stations);
    int locked = 0;
    if (station < 0 || !QueryStationPassword(station, &locked))
        return;
    if (!locked) {
        AfxMessageBox(IDS_NO_PASSWORD, MB_OK);
        return;
    }
    CPasswordInputDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    if (!WritePassword(station, PasswordTextValue(dlg.m_strPassword), IDS_PASSWORD_SET_FAILURE)
        || !QueryStationPassword(station, &locked))
        return;
    if (locked)
        AfxMessageBox(IDS_PASSWORD_DISABLE_ERROR, MB_OK);
}

void CMainFrame::OnUpdateLinked(CCmdUI* cmdUI) { cmdUI->Enable(m_bLinked != 0); }

} // namespace wren
