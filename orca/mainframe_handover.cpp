// The main frame's part of the launcher hand-over: the link settings it
// hands over, the connect at start-up and the new project after it.
#include "common/messagedlg.h"
#include "orca/drivetables.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/stringtable.h"

namespace orca {

namespace {

void ShowError(const QString& text)
{
    CErrorDlg error;
    error.m_strText = text;
    error.DoModal();
}
} // namespace

void CMainFrame::ReadHandoverFile(const HandOverFile& handOver)
{
    m_strPort = handOver.port;
    m_nBaud = handOver.baud;
    m_nDataBits = handOver.dataBits;
    m_nParity = handOver.parity;
    m_nStopBits = handOver.stopBits;
    m_nStation = handOver.station;
    m_nFreqBase = handOver.freqIndex == 0 || handOver.freqIndex == 1 ? handOver.freqIndex : 0;
}

void CMainFrame::NewProjectForHandover()
{
    if (ClearForNewProject())
        NewProject(m_nModelIndex, 0);
}

BOOL CMainFrame::ConnectFromHandover()
{
    // The link Connect makes, to the one station handed over: the project
    // made after it takes the drive's model, class and frequency unit.
    CreatePort();
    m_Stations = {m_nStation};
    if (!m_pPort->InitComm(m_strPort, m_nBaud, m_nDataBits, m_nParity, double(m_nStopBits), 2048, 2048)) {
        ShowError(m_pPort->OpenFailureText(LoadString(IDS_CANT_OPEN_PORT)));
        return FALSE;
    }
    ReadControlMode();
    return m_bLinked || LinkStations();
}

void CMainFrame::ReadControlMode()
{
    int mode = 0;
    if (m_pPort && !m_Stations.empty() && ReadRegister(m_Stations.front(), kControlModeRegister, &mode))
        m_nControlMode = mode;
}

} // namespace orca
