// The main frame's part of the launcher hand-over: the link settings it
// hands over, the new project, and the connect at start-up.
#include "common/messagedlg.h"
#include "orca/drivetables.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
constexpr int kControlModeRegister = 0x0000;
constexpr int kRunSourceRegister = 0x0002;
constexpr int kVersionRegister = 0x0D01;
constexpr int kModelRegister = 0x0D00;
constexpr int kClassDigit = 5; // "Orca-4015-H3": the voltage class
constexpr int kDefaultVoltageClass = 2;

void ShowError(const QString& text)
{
    CErrorDlg error;
    error.m_strText = text;
    error.DoModal();
}

void ShowError(UINT textId) { ShowError(LoadString(textId)); }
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
    m_DriveParams.clear();
    if (!OfferSave(IDS_FILE_MODIFIED))
        return;
    if (m_nViewMode != -1)
        CloseDocument();
    SetCurrentDocument(MakeDocument());
    AttachDocument(m_Context.m_pCurrentDoc, 0);
    BuildWorkspaceTree();
    SelectTreeItem();
}

BOOL CMainFrame::ConnectFromHandover()
{
    CreatePort();
    m_Stations.push_back(m_nStation);
    if (!m_pPort->InitComm(m_strPort, m_nBaud, m_nDataBits, m_nParity, double(m_nStopBits), 2048, 2048)) {
        ShowError(m_pPort->OpenFailureText(LoadString(IDS_CANT_OPEN_PORT)));
        return FALSE;
    }
    ReadControlMode();
    if (m_bLinked)
        return TRUE;

    int value = 0;
    if (ReadRegister(m_nStation, kRunSourceRegister, &value))
        m_nRunSource = value;
    int version = 0;
    int model = 0;
    if (!ReadRegister(m_nStation, kVersionRegister, &version)
        || !ReadRegister(m_nStation, kModelRegister, &model)) {
        ShowError(IDS_COMM_ERROR);
        m_pPort->Close();
        return FALSE;
    }
    m_strModel = ModelNameFromIndex(model);
    m_nModelIndex = model;
    const int digit = m_strModel.size() > kClassDigit ? m_strModel[kClassDigit].digitValue() : -1;
    m_nVoltageClass = digit >= 0 ? digit : kDefaultVoltageClass;

    m_bLinked = 1;
    SetPaneText(PaneStation, QString::number(m_nStation));
    SetPaneText(PaneVersion, QString::asprintf("%.2f", version * 0.1));
    SetPaneText(PaneLink, LoadString(IDS_ONLINE));
    SetPaneText(PaneModel, m_strModel);
    return TRUE;
}

void CMainFrame::ReadControlMode()
{
    int mode = 0;
    if (m_pPort && !m_Stations.empty() && ReadRegister(m_Stations.front(), kControlModeRegister, &mode))
        m_nControlMode = mode;
}

} // namespace orca
