// The main frame's drive link: Connect with the Link dialog, the
// identification of the linked stations, Unlink, the station list and the
// model names.
#include "common/driveserial.h"
#include "common/messagedlg.h"
#include "common/stationlist.h"
#include "ladder/plcview.h"
#include "lynx/linkdlg.h"
#include "lynx/lynxapp.h"
#include "lynx/mainframe.h"
#include "lynx/modeltable.h"
#include "lynx/plcframe.h"
#include "lynx/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <algorithm>

namespace lynx {

namespace {
constexpr int kVersionRegister = 0x0D01;
constexpr int kModelRegister = 0x0D00;
constexpr int kSeriesRegister = 0x252F;
constexpr int kLynxSeries = 0x0200;

// The two voltage classes of the model codes; 1205 is a 200 V model and a
// code of exactly 400 is of neither.
bool IsClass400(int code) { return code > 400 && code != 1205; }
} // namespace

void CMainFrame::OnOperationConnect()
{
    if (m_pPlcFrame && m_pPlcFrame->GetActiveView()->m_bSimulating) {
        if (AfxMessageBox(IDS_STOP_SIMULATION, MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
        m_pPlcFrame->GetActiveView()->OnOperationSimulator();
    }
    CLinkDlg dlg(*this, this);
    dlg.DoModal();
    if (!dlg.m_bOpened || m_bLinked)
        return;
    std::vector<int> modelCodes;
    if (!IdentifyStations(&modelCodes))
        return;
    m_bLinked = 1;

    // Drives of the other voltage class than the project's may take other
    // values: the link stays, with a warning.
    const bool project200 = IsClass200(m_nModelCode);
    const bool project400 = IsClass400(m_nModelCode);
    const bool any200 = std::any_of(modelCodes.begin(), modelCodes.end(), IsClass200);
    const bool any400 = std::any_of(modelCodes.begin(), modelCodes.end(), IsClass400);
    if ((project200 && any400) || (project400 && any200))
        AfxMessageBox(IDS_CLASS_MISMATCH, MB_OK);

    ShowLink();
    AfxMessageBox(IDS_LINK_SUCCESS, MB_OK);
}

BOOL CMainFrame::ConnectHandedOver(const HandOverFile& handOver)
{
    m_nFreqBase = handOver.freqIndex;
    m_Stations.push_back(handOver.station);
    if (!g_DriveSerial.InitComm(handOver.port, handOver.baud, handOver.dataBits, handOver.parity,
                                double(handOver.stopBits), 2048, 2048)) {
        ShowError(g_DriveSerial.OpenFailureText(LoadString(IDS_PORT_OPEN_FAILED)));
        return FALSE;
    }
    // Connect's identification; the project to come is of the drive's model.
    std::vector<int> modelCodes;
    m_StationVersions.clear();
    if (!IdentifyStations(&modelCodes))
        return FALSE;
    m_nModelCode = modelCodes.front();
    m_bLinked = 1;
    return TRUE;
}

void CMainFrame::ShowLink()
{
    // Nothing is known yet of the drives' PLC on this link.
    m_Logic.Linked();
    ShowPlcState();
    const QString model = ModelNameFromCode(m_nModelCode);
    SetPaneText(PaneStation, FormatStationList(m_Stations));
    SetPaneText(PaneVersion, QString::asprintf("%.3f", m_StationVersions.front() * 0.001));
    SetPaneText(PaneLink, LoadString(IDS_ONLINE));
    if (m_app)
        m_app->m_strModelName = model;
    SetPaneText(PaneModel, model);
}

BOOL CMainFrame::IdentifyStations(std::vector<int>* modelCodes)
{
    const auto fail = [](unsigned text) {
        ShowError(LoadString(text));
        g_DriveSerial.Close();
        return FALSE;
    };
    for (const int station : m_Stations) {
        int version = 0;
        int model = 0;
        int series = 0;
        if (!ReadHoldingRegister(g_DriveSerial, station, kVersionRegister, &version)
            || !ReadHoldingRegister(g_DriveSerial, station, kModelRegister, &model)
            || !ReadHoldingRegister(g_DriveSerial, station, kSeriesRegister, &series))
            return fail(IDS_COMM_ERROR);
        m_nSeriesCode = series;
        if (series != kLynxSeries)
            return fail(IDS_NOT_LYNX);
        m_StationVersions.push_back(version);
        modelCodes->push_back(model);
    }
    return !m_Stations.empty();
}

void CMainFrame::Unlink()
{
    const bool wasUp = g_DriveSerial.IsOpen();
    const std::set<int> mayRun = m_Logic.mayRun;
    // No poll of the ladder monitor may use the port as it goes.
    if (m_pPlcFrame)
        m_pPlcFrame->GetActiveView()->WaitForPollThread();
    // A failure still to be decided on the link (a dropped one too) ends
    // with it: the next link is not its.
    g_DriveSerial.EndLink();
    if (m_bLinked) {
        if (!g_DriveSerial.IsOpen()) {
            m_bLinked = 0;
            m_bClearNotesOnRead = 1;
            // Unlinked by the user, the dialog offers its defaults again.
            m_LostLink = {};
        }
    }
    // The panes say offline only when the link is down.
    if (m_bLinked)
        return;
    SetPaneText(PaneVersion, QStringLiteral("x.xxx"));
    SetPaneText(PaneLink, LoadString(IDS_OFFLINE));
    SetPaneText(PaneStation, QString());
    // A logic kept as one that may run (a start whose answer was lost, a
    // monitor that ended without its stop) is named as the link goes.
    if (wasUp)
        SayLogicLeftRunning(LynxLadderSettings(), mayRun, m_Logic.mayRun);
}

BOOL CMainFrame::ParseStationList(std::vector<int>* stations, const QString& text)
{
    return ::ParseStationList(stations, text, kStationListTexts);
}

QString CMainFrame::ModelNameFromCode(int code) { return lynx::ModelNameFromCode(code); }

void CMainFrame::DropLink()
{
    m_bLinked = 0;
    m_bClearNotesOnRead = 1;
    if (g_DriveSerial.IsOpen())
        m_LostLink = {g_DriveSerial.OpenSettings(), m_Stations};
    g_DriveSerial.Close();
    QMetaObject::invokeMethod(this, [this] { OnOnlineState(); }, Qt::QueuedConnection);
}

} // namespace lynx
