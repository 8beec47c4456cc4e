// The main frame's drive connection: the Connect command with its update
// handlers, the identification of the linked stations and Unlink.
#include "common/messagedlg.h"
#include "common/stationlist.h"
#include "orca/commandids.h"
#include "orca/drivetables.h"
#include "orca/linkdlg.h"
#include "orca/mainframe.h"
#include "ladder/plcview.h"
#include "orca/parameterframe.h"
#include "orca/plcframe.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
constexpr int kSeriesRegister = 0x252F;
constexpr int kOrcaSeries = 3; // high byte of the series register
constexpr int kVersionRegister = 0x0D01;

void ShowError(unsigned stringId)
{
    CErrorDlg error;
    error.m_strText = LoadString(stringId);
    error.DoModal();
}
} // namespace

void CMainFrame::RegisterLinkCommands()
{
    m_commands->On(
        ID_OPERATION_CONNECT, [this] { OnOperationConnect(); },
        [this](CCmdUI* cmdUI) { OnUpdateOperationConnect(cmdUI); });
    for (const UINT id : {ID_OPERATION_STATUS, ID_OPERATION_CONTROL, ID_OPERATION_KEYPAD, ID_OPERATION_GRAPH})
        m_commands->OnUpdate(id, [this](CCmdUI* cmdUI) { OnUpdateLinkedCommands(cmdUI); });
}

void CMainFrame::OnUpdateOperationConnect(CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView == 0 || m_nShownView == 1); }

void CMainFrame::OnUpdateLinkedCommands(CCmdUI* cmdUI) { cmdUI->Enable(m_bLinked == 1 && m_nShownView == 1); }

CDriveSerial& CMainFrame::CreatePort()
{
    if (!m_pPort)
        m_pPort = std::make_unique<CDriveSerial>();
    return *m_pPort;
}

void CMainFrame::OnOperationConnect()
{
    // A linked view monitors the drive instead of simulating.
    if (CPlcView* ladderView = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr; ladderView && ladderView->m_bSimulating) {
        if (AfxMessageBox(IDS_SIMULATOR_STOPS, MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
        ladderView->OnOperationSimulator();
    }
    CLinkDlg dlg(*this, this);
    dlg.DoModal();
    // The station in use is the first of the list the dialog closed on;
    // a text that is no list names none and changes nothing.
    if (std::vector<int> shown; ReadStationList(dlg.m_strStations, &shown) == StationListFault::None && !shown.empty())
        m_nStation = shown.front();
    if (dlg.m_bLinkOk != 1 || m_bLinked)
        return;
    QString unitNote;
    if (!LinkStations(&unitNote))
        return;
    AfxMessageBox(unitNote.isEmpty() ? LoadString(IDS_LINK_SUCCESS) : LoadString(IDS_LINK_SUCCESS) + u'\n' + unitNote,
                  MB_OK);
    if (m_pParamFrame)
        m_pParamFrame->FillList();
}

BOOL CMainFrame::LinkStations(QString* unitNote)
{
    int modelIndex = m_nModelIndex;
    QString note;
    if (!IdentifyStations(&modelIndex, &note))
        return FALSE;
    if (unitNote)
        *unitNote = note;
    m_bLinked = 1;
    // Nothing is known yet of the drives' PLC on this link.
    m_Logic.Linked();
    ShowPlcState();
    SetProjectModel(modelIndex);
    SetPaneText(PaneStation, FormatStationList(m_Stations));
    SetPaneText(PaneVersion, QString::asprintf("%.2f", m_StationVersions.front() * 0.1));
    SetPaneText(PaneLink, LoadString(IDS_ONLINE));
    SetPaneText(PaneModel, m_strModel);
    return TRUE;
}

BOOL CMainFrame::IdentifyStations(int* modelIndex, QString* unitNote)
{
    // Only this link's stations count: the version pane shows the first.
    m_StationVersions.clear();
    enum class Outcome { Identified, OtherSeries, NoAnswer };
    struct Settings {
        int runSource = 0;
        int freqResolution = 0;
        int param1306 = 0;
        int model = 0;
    };
    std::vector<Settings> settings;
    const auto identify = [this, &settings](int station) {
        int series = 0;
        if (!ReadRegister(station, kSeriesRegister, &series))
            return Outcome::NoAnswer;
        if (series >> 8 != kOrcaSeries)
            return Outcome::OtherSeries;
        int version = 0;
        Settings read;
        if (!ReadRegister(station, kParam1306Register, &read.param1306)
            || !ReadRegister(station, kRunSourceRegister, &read.runSource)
            || !ReadRegister(station, kVersionRegister, &version) || !ReadRegister(station, kModelRegister, &read.model)
            || !ReadRegister(station, kFreqResolutionRegister, &read.freqResolution))
            return Outcome::NoAnswer;
        m_StationVersions.push_back(version);
        settings.push_back(read);
        return Outcome::Identified;
    };
    for (const int station : m_Stations) {
        const Outcome outcome = identify(station);
        if (outcome == Outcome::Identified)
            continue;
        if (outcome == Outcome::OtherSeries)
            AfxMessageBox(IDS_NOT_ORCA, MB_OK);
        else
            ShowError(IDS_COMM_ERROR);
        m_pPort->Close();
        return FALSE;
    }
    if (settings.empty())
        return FALSE;
    // The pages, the ladder view and the project's model go by the first
    // station, the one in use; the others' model and 13-06 are their own,
    // read again when they are written. Stations that count frequencies
    // otherwise are named.
    *modelIndex = settings.front().model;
    m_nParam1306 = settings.front().param1306;
    FollowDriveSetting(kRunSourceRegister, settings.front().runSource);
    FollowDriveSetting(kFreqResolutionRegister, settings.front().freqResolution);
    QStringList others;
    for (size_t i = 1; i < settings.size(); ++i)
        if (InTenths(settings[i].freqResolution) != InTenths(m_nFreqResolution))
            others.append(QString::number(m_Stations[i]));
    if (!others.isEmpty()) {
        const int first = m_Stations.front();
        *unitNote = FormatString(IDS_LINK_UNITS_DIFFER,
                                 FrequencyUnitText(InTenths(m_nFreqResolution) ? 0 : 1).toUtf8().constData(),
                                 others.join(u',').toUtf8().constData(), first,
                                 FrequencyUnitText(m_nFreqResolution).toUtf8().constData(), first);
    }
    return TRUE;
}

void CMainFrame::FollowDriveSetting(int reg, int value)
{
    switch (reg) {
    case kControlModeRegister: m_nControlMode = value; break;
    case kRunSourceRegister: m_nRunSource = value; break;
    case kFreqResolutionRegister: m_nFreqResolution = value; break;
    default: break;
    }
}

void CMainFrame::FollowDriveSettings(const ParamGroup& group00)
{
    // In group 00 a parameter's number is its register.
    for (const int parameter : {kControlModeRegister, kRunSourceRegister, kFreqResolutionRegister}) {
        const int entry = EntryOf(0, parameter);
        int value = 0;
        if (entry >= 0 && entry < int(group00.entries.size())
            && ParameterTextToRegister(0, parameter, group00.entries[size_t(entry)].value, 0, &value))
            FollowDriveSetting(parameter, value);
    }
}

CMainFrame::StationSettings CMainFrame::ProjectSettings(const ParamTable& params) const
{
    constexpr int kClassDigit = 5; // of a model name: Orca-4005-H3 is of the 400 V class
    StationSettings own;
    TableValue(params, 0, kControlModeRegister, 0, &own.controlMode); // in group 00 a parameter's number is its register
    TableValue(params, 0, kRunSourceRegister, 0, &own.runSource);
    TableValue(params, 0, kFreqResolutionRegister, 0, &own.freqResolution);
    const int digit = m_strModel.size() > kClassDigit ? m_strModel[kClassDigit].digitValue() : -1;
    own.voltageClass = digit == 2 || digit == 4 ? digit : m_nVoltageClass;
    return own;
}

CMainFrame::StationSettings CMainFrame::PagesSettings(const ParamTable& project) const
{
    // A link that is gone leaves nothing for the pages to go by: the copy
    // waits for the next link to set it again.
    if (m_bLinked != 1)
        return ProjectSettings(project);
    StationSettings copy;
    copy.controlMode = m_nControlMode;
    copy.runSource = m_nRunSource;
    copy.freqResolution = m_nFreqResolution;
    copy.voltageClass = m_nVoltageClass;
    return copy;
}

QString CMainFrame::FrequencyUnitText(int freqResolution) { return FrequencyStepText(freqResolution); }

void CMainFrame::Unlink()
{
    // No poll of the ladder monitor may use the port as it goes: a monitor
    // under way ends with the link, which is no communication error.
    CPlcView* ladderView = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr;
    const bool wasUp = m_pPort && m_pPort->IsOpen();
    const std::set<int> mayRun = m_Logic.mayRun;
    const std::optional<int> leftRunning = ladderView ? ladderView->EndMonitorForUnlink() : std::nullopt;
    if (m_pPort) {
        m_pPort->Close();
        m_pPort.reset();
        m_bLinked = 0;
    }
    // Unlinked by the user, the dialog offers its defaults again.
    m_LostLink = {};
    // The next drive's control mode is read when it links.
    m_nControlMode = -1;
    m_bClearNotesOnUpload = 1;
    SetPaneText(PaneVersion, QString());
    SetPaneText(PaneStation, QString());
    SetPaneText(PaneLink, LoadString(IDS_PANE_UNLINK));
    // Said once the link is gone: the message lets input in.
    if (leftRunning)
        ladderView->SayUnlinkedWhileRunning(*leftRunning);
    // A logic kept as one that may run (a start whose answer was lost, a
    // monitor that ended without its stop) is named as the link goes.
    if (wasUp)
        SayLogicLeftRunning(OrcaLadderSettings(), mayRun, m_Logic.mayRun);
}

void CMainFrame::DropLink()
{
    m_bLinked = 0;
    m_bClearNotesOnUpload = 1;
    if (m_pPort && m_pPort->IsOpen()) {
        m_LostLink = {m_pPort->OpenSettings(), m_Stations};
        m_pPort->Close();
    }
    SetPaneText(PaneLink, LoadString(IDS_PANE_UNLINK));
}

} // namespace orca
