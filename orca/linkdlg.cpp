/*
 * Gives the shared link dialog this tool's texts, control ids and line settings, and leaves the
 * outcome in the main frame: station list, port and control mode. The queries read the frame's
 * members at each call, so they follow an Unlink at once.
 */
#include "orca/linkdlg.h"
#include "common/messagedlg.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
// The default baud rate is a zero-based index into the rate rows: 1 picks the second, 9600.
const LinkDialogSettings kSettings {
    207,
    "Link",
    "Port:",
    "Station Num:",
    "(Single or specified range, e.g.: 1,3,5-12)",
    "Link",
    "Unlink",
    "Close",
    CLinkDlg::IDC_UNLINK,
    {nullptr,
     {{1058, "4800", 4800},
      {1059, "9600", 9600},
      {1060, "19200", 19200},
      {1061, "38400", 38400},
      {1073, "1200", 1200},
      {1074, "2400", 2400}}},
    {nullptr, {{1062, "7 Bits", 7}, {1063, "8 Bits", 8}}},
    {nullptr, {{1064, "Even", 2}, {1065, "Odd", 1}, {1066, "None", 0}}},
    {nullptr, {{1067, "1 Bit", 1}, {1068, "2 Bits", 2}}},
    1, // 9600
    IDS_STATION_EMPTY,
    kStationListTexts,
};
} // namespace

CLinkDlg::CLinkDlg(CMainFrame& frame, QWidget* parent)
    : CLinkDlgBase(kSettings, parent)
    , m_frame(frame)
{
}

bool CLinkDlg::IsLinked() const { return m_frame.m_bLinked != 0; }

const CSerial* CLinkDlg::LinkedPort() const { return m_frame.m_pPort.get(); }

std::vector<int> CLinkDlg::LinkedStations() const { return m_frame.m_Stations; }

LostLink CLinkDlg::LinkLost() const { return m_frame.m_LostLink; }

void CLinkDlg::OnOK()
{
    // Goes before the new list is taken, so a refused entry leaves the former stations dropped.
    m_frame.m_Stations.clear();
    CDriveSerial& port = m_frame.CreatePort();
    if (!TakeStationList(&m_frame.m_Stations))
        return;
    if (!OpenPort(port)) {
        // Open for another try, with the port as typed.
        CErrorDlg error;
        error.m_strText = port.OpenFailureText(LoadString(IDS_CANT_OPEN_PORT));
        error.DoModal();
        return;
    }
    // Needs the open port and the station list; a failed read does not keep the dialog open.
    ReadControlMode(m_frame);
    m_bLinkOk = 1;
    EndDialog(IDOK);
}

void CLinkDlg::OnUnlink()
{
    m_frame.Unlink();
    EnableLinkButtons();
}

void CLinkDlg::ReadControlMode(CMainFrame& frame) { frame.ReadControlMode(); }

} // namespace orca
