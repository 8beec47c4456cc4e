/*
 * Connects the dialog's buttons to the main frame, which owns the port, the station lists and the
 * link flag; the dialog keeps no link state of its own. Link must fill the frame's station list
 * before it opens the port, because LinkStations walks that list. The base class gets its texts,
 * choices and control numbers from one constant table.
 */
#include "wren/linkdlg.h"

#include "common/driveserial.h"
#include "platform/messagebox.h"
#include "wren/mainframe.h"
#include "wren/strings.h"

namespace wren {

namespace {
const LinkDialogSettings kSettings {
    CLinkDlg::kTemplateId,
    "Link",
    "Port:",
    "Station Num:",
    "(Single or specified range, e.g.: 1,3,5-12)",
    "Link",
    "Unlink",
    "Close",
    CLinkDlg::IDC_UNLINK,
    {nullptr, {{1058, "4800", 4800}, {1059, "9600", 9600}, {1060, "19200", 19200}, {1061, "38400", 38400}}},
    {nullptr, {{1062, "7 Bits", 7}, {1063, "8 Bits", 8}}},
    {nullptr, {{1064, "Even", 2}, {1065, "Odd", 1}, {1066, "None", 0}}},
    {nullptr, {{1067, "1 Bit", 1}, {1068, "2 Bits", 2}}},
    2, // 19200
    IDS_STATION_EMPTY,
    kStationListTexts,
};
} // namespace

CLinkDlg::CLinkDlg(CMainFrame& frame, QWidget* parent)
    : CLinkDlgBase(kSettings, parent)
    , m_frame(frame)
{
}

bool CLinkDlg::IsLinked() const { return m_frame.m_bLinked == 1; }

const CSerial* CLinkDlg::LinkedPort() const { return m_frame.m_pPort.get(); }

std::vector<int> CLinkDlg::LinkedStations() const { return m_frame.m_Stations; }

void CLinkDlg::OnOK()
{
    m_frame.CreatePort();
    // Models and versions run parallel to the stations, so the three lists are emptied together.
    m_frame.m_Stations.clear();
    m_frame.m_StationModels.clear();
    m_frame.m_StationVersions.clear();
    if (!TakeStationList(&m_frame.m_Stations))
        return;
    QString port;
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0;
    GetSettings(port, baud, dataBits, parity, stopBits);
    // Both calls report their own failures, so the dialog just stays open for another try.
    if (!m_frame.OpenPort(port, baud, dataBits, parity, stopBits) || !m_frame.LinkStations())
        return;
    AfxMessageBox(IDS_LINK_SUCCESSFUL, MB_OK);
    EndDialog(IDOK);
}

void CLinkDlg::OnUnlink()
{
    m_frame.Unlink();
    EnableLinkButtons();
}

} // namespace wren
