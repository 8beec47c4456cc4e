/*
 * Connects the shared link dialog to the Lynx tool by giving it its texts and serial choices and
 * answering its questions about the link from the main frame's state. Link fills the frame's
 * station list, opens g_DriveSerial and closes the dialog with IDOK; Unlink lets the frame end the
 * link and closes with IDCANCEL.
 */
#include "lynx/linkdlg.h"
#include "common/driveserial.h"
#include "lynx/lynxapp.h"
#include "lynx/mainframe.h"
#include "lynx/strings.h"
#include "platform/stringtable.h"

namespace lynx {

namespace {
// The fields are filled by position. The lone 2 is a zero-based index into the baud rates, so
// inserting a rate before 19200 changes the default.
const LinkDialogSettings kSettings {
    CLinkDlg::kTemplateId,
    "连接",
    "端口:",
    "站号:",
    "(单台或指定范围, 例如: 1,3,5-12)",
    "连接",
    "断开",
    "关闭",
    CLinkDlg::IDC_UNLINK,
    {"波特率", {{1058, "4800", 4800}, {1201, "9600", 9600}, {1202, "19200", 19200}, {1014, "38400", 38400}}},
    {"数据位", {{1062, "7", 7}, {1294, "8", 8}}},
    {"校验", {{1064, "偶", 2}, {1296, "奇", 1}, {1267, "无", 0}}},
    {"停止位", {{1067, "1", 1}, {1068, "2", 2}}},
    2, // 19200
    IDS_STATION_EMPTY,
    CMainFrame::kStationListTexts,
};
} // namespace

CLinkDlg::CLinkDlg(CMainFrame& frame, QWidget* parent)
    : CLinkDlgBase(kSettings, parent)
    , m_frame(frame)
{
}

bool CLinkDlg::IsLinked() const { return m_frame.m_bLinked != 0; }

const CSerial* CLinkDlg::LinkedPort() const { return &g_DriveSerial; }

std::vector<int> CLinkDlg::LinkedStations() const { return m_frame.m_Stations; }

LostLink CLinkDlg::LinkLost() const { return m_frame.m_LostLink; }

void CLinkDlg::OnOK()
{
    // The old stations and versions go before the input is parsed, so a refused list does not
    // leave them behind. Both early returns skip EndDialog and keep the dialog open.
    m_frame.m_Stations.clear();
    m_frame.m_StationVersions.clear();
    if (!TakeStationList(&m_frame.m_Stations))
        return;
    if (!OpenPort(g_DriveSerial)) {
        // Open for another try, with the port as typed.
        ShowError(g_DriveSerial.OpenFailureText(LoadString(IDS_PORT_OPEN_FAILED)));
        return;
    }
    m_bOpened = 1;
    EndDialog(IDOK);
}

void CLinkDlg::OnUnlink()
{
    m_frame.Unlink();
    // The flag is cleared only if the frame really gave up the link; the dialog closes either way.
    if (!m_frame.m_bLinked)
        m_bOpened = 0;
    EndDialog(IDCANCEL);
}

} // namespace lynx
