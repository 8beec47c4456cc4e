// The launcher's link: the Link dialog and Identify read the drive's series
// word and start the tool of that series with the link handed over.
#include "kiv/kivapp.h"

#include "common/messagedlg.h"
#include "kiv/linkdlg.h"
#include "kiv/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace kiv {

CDriveSerial g_Serial(CDriveSerial::ReadLimit::Max160);

namespace {
constexpr int kSeriesRegister = 0x252F;
constexpr int kErrorTemplate = 158;

void ShowError(const QString& text)
{
    CErrorDlg error(nullptr, kErrorTemplate);
    error.m_strText = text;
    error.DoModal();
}
} // namespace

bool CKivApp::ReadSeries(int* series)
{
    const bool read = ReadHoldingRegister(g_Serial, m_nStation, kSeriesRegister, series);
    // The tool opens the port itself: never left open while it runs.
    g_Serial.Close();
    if (!read)
        ShowError(LoadString(IDS_COMM_ERROR));
    return read;
}

void CKivApp::StartToolOfSeries(int series)
{
    m_nSeries = series;
    const ToolProgram* tool = ToolOfSeries(series);
    if (!tool) {
        AfxMessageBox(QString::asprintf(LoadString(IDS_UNKNOWN_SERIES).toUtf8().constData(), series),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_bLinked = 1;
    StartTool(*tool);
}

void CKivApp::OnLink()
{
    CLinkDlg dlg(*this);
    dlg.DoModal();
    m_nStation = dlg.m_nStation;
    if (!dlg.m_bPortOpened)
        return;
    // Each Link identifies the drive anew: what a previous one found may be
    // another drive by now.
    int series = 0;
    if (!ReadSeries(&series))
        return;
    m_strPort = dlg.m_strPort;
    m_nBaud = dlg.m_nBaud;
    m_nDataBits = dlg.m_nDataBits;
    m_nParity = dlg.m_nParity;
    m_nStopBits = dlg.m_nStopBits;
    m_nFreqIndex = dlg.m_nFreqIndex;
    SaveComFile();
    StartToolOfSeries(series);
}

void CKivApp::OnIdentify()
{
    if (!g_Serial.InitComm(m_strPort, m_nBaud, m_nDataBits, m_nParity, double(m_nStopBits), 2048, 2048)) {
        ShowError(g_Serial.OpenFailureText(LoadString(IDS_PORT_OPEN_FAILED)));
        return;
    }
    int series = 0;
    if (ReadSeries(&series))
        StartToolOfSeries(series);
}

} // namespace kiv
