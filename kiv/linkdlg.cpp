/*
 * Runs the launcher's link dialog on top of CLinkDlgBase, which is given its texts, radio rows and
 * start choices in one constant table. Opening turns the application's saved settings into row
 * indexes before the base sets up the controls. Link and Close both go through TakeStation first;
 * Link then reads the line settings and opens g_Serial, while Close ends with the station alone.
 * Results stay in the dialog's own members for the caller to read; nothing here writes them back
 * to the application.
 */
#include "kiv/linkdlg.h"

#include "common/messagedlg.h"
#include "kiv/kivapp.h"
#include "kiv/strings.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QComboBox>

namespace kiv {

namespace {
constexpr int kErrorTemplate = 158;

const LinkDialogSettings kSettings {
    CLinkDlg::kTemplateId,
    "连接",
    "端口:",
    "站别:",
    "(单个或指定范围, 比如: 1,3,5-12)",
    "连接",
    nullptr,
    "关闭",
    0, // no Unlink
    {"波特率", {{1058, "4800", 4800}, {1201, "9600", 9600}, {1202, "19200", 19200}, {1014, "38400", 38400}}},
    {"数据位", {{1062, "7 位", 7}, {1294, "8 位", 8}}},
    {"校验", {{1064, "偶", 2}, {1296, "奇", 1}, {1267, "无", 0}}},
    {"停止位", {{1067, "1 位", 1}, {1068, "2 位", 2}}},
    2, // 19200
    IDS_STATION_EMPTY,
    {},
    {CLinkDlg::IDC_FREQUENCY, "频率", {"50Hz", "60Hz"}},
};
} // namespace

CLinkDlg::CLinkDlg(CKivApp& app, QWidget* parent)
    : CLinkDlgBase(kSettings, parent)
    , m_nStation(app.m_nStation)
    , m_app(app)
{
}

BOOL CLinkDlg::OnInitDialog()
{
    // The saved settings, each shown where the dialog offers it.
    m_strStations = QString::number(m_app.m_nStation);
    m_nBaudIndex = RadioIndexOf(kSettings.bauds, m_app.m_nBaud, m_nBaudIndex);
    m_nDataBitsIndex = RadioIndexOf(kSettings.dataBits, m_app.m_nDataBits, m_nDataBitsIndex);
    m_nParityIndex = RadioIndexOf(kSettings.parities, m_app.m_nParity, m_nParityIndex);
    m_nStopBitsIndex = RadioIndexOf(kSettings.stopBits, m_app.m_nStopBits, m_nStopBitsIndex);
    m_nFreqIndex = m_app.m_nFreqIndex;
    CLinkDlgBase::OnInitDialog();
    FillPortList(m_app.m_strPort);
    return TRUE;
}

void CLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CLinkDlgBase::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_FREQUENCY, m_nFreqIndex);
}

bool CLinkDlg::TakeStation()
{
    if (!UpdateData(TRUE))
        return false;
    if (m_strStations.isEmpty()) {
        AfxMessageBox(IDS_STATION_EMPTY, MB_OK);
        return false;
    }
    // A sign, a blank or a digit outside ASCII is refused here too, so the conversions below meet
    // nothing but 0 to 9.
    for (const QChar c : m_strStations) {
        if (c < u'0' || c > u'9') {
            AfxMessageBox(IDS_STATION_NOT_NUMBER, MB_OK);
            return false;
        }
    }
    // Leading zeros pass ("007" is 7); what is left may be any length.
    QString digits = m_strStations;
    // One digit is left standing: "000" becomes "0" and reaches the zero check.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // The length is tested first because toInt gives 0 for a number too big for an int, which
    // would then be refused as station 0. "33" fails by value, "100" by length.
    if (digits.size() > 2 || digits.toInt() > 32) {
        AfxMessageBox(IDS_STATION_ABOVE_32, MB_OK);
        return false;
    }
    // Station 0 is every drive at once, and none answers the identification.
    if (digits.toInt() == 0) {
        AfxMessageBox(IDS_STATION_RANGE, MB_OK);
        return false;
    }
    m_nStation = digits.toInt();
    return true;
}

void CLinkDlg::OnOK()
{
    if (!TakeStation())
        return;
    GetSettings(m_strPort, m_nBaud, m_nDataBits, m_nParity, m_nStopBits);
    if (OpenPort(g_Serial)) {
        m_bPortOpened = 1;
        EndDialog(IDOK);
        return;
    }
    // The dialog stays for another try.
    CErrorDlg error(nullptr, kErrorTemplate);
    error.m_strText = g_Serial.OpenFailureText(LoadString(IDS_PORT_OPEN_FAILED));
    error.DoModal();
}

void CLinkDlg::OnCancel()
{
    if (TakeStation())
        EndDialog(IDCANCEL);
}

} // namespace kiv
