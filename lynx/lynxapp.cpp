#include "lynx/lynxapp.h"

#include "common/driveserial.h"
#include "common/messagedlg.h"
#include "lynx/commandids.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/modeltable.h"
#include "lynx/strings.h"
#include "platform/command.h"
#include "platform/stringtable.h"

namespace lynx {

CDriveSerial g_DriveSerial(CDriveSerial::ReadLimit::Max160);

namespace {
constexpr int kMainFrameResource = 128;
constexpr int kModelRegister = 0x0D00; // and the firmware version after it

CToolApp::Settings LynxSettings()
{
    return {QStringLiteral("ResDll.rcc"),
            QString(),
            IDS_REGISTRY_KEY,
            8,
            QStringLiteral("Lynx File List"),
            QStringLiteral("LynxFile%d"),
            ID_FILE_MRU_PROJECT1,
            QStringLiteral("LynxHelp.html"),
            kErrorTemplate,
            IDS_HELP_MISSING};
}

} // namespace

void ShowError(const QString& text)
{
    CErrorDlg error(nullptr, kErrorTemplate);
    error.m_strText = text;
    error.DoModal();
}

CLynxApp::CLynxApp(const QString& programFolder)
    : CToolApp(LynxSettings(), programFolder)
{
}

CLynxApp::~CLynxApp() = default;

QWidget* CLynxApp::CreateMainWindow()
{
    m_pMainWnd = std::make_unique<CMainFrame>(this);
    m_pMainWnd->m_strAppDir = m_strAppDir;
    return m_pMainWnd->LoadFrame(kMainFrameResource) ? m_pMainWnd.get() : nullptr;
}

void CLynxApp::ConnectFromHandOver(const HandOverFile& handOver)
{
    CMainFrame& frame = *m_pMainWnd;
    frame.m_nFreqBase = handOver.freqIndex;
    frame.m_Stations.push_back(handOver.station);
    if (!g_DriveSerial.InitComm(handOver.port, handOver.baud, handOver.dataBits, handOver.parity,
                                double(handOver.stopBits), 2048, 2048)) {
        ShowError(g_DriveSerial.OpenFailureText(LoadString(IDS_PORT_OPEN_FAILED)));
        return;
    }
    QString modelName;
    if (!IdentifyDrive(BYTE(handOver.station), &modelName)) {
        g_DriveSerial.Close();
        return;
    }
    frame.m_bLinked = 1;
    // The project of the drive just identified: its model and frequency base
    // are set, so its factory values are the drive's.
    if (!frame.m_Context.m_pCurrentDoc)
        frame.AttachDocument(frame.MakeDocument(), CMainFrame::ViewLadder);
    frame.BuildWorkspaceTree();
    frame.SelectCurrentTreeItem();
    frame.SetPaneText(CMainFrame::PaneStation, QString::number(handOver.station));
    frame.SetPaneText(CMainFrame::PaneVersion, QString::asprintf("%.3f", frame.m_StationVersions.front() * 0.001));
    frame.SetPaneText(CMainFrame::PaneLink, LoadString(IDS_ONLINE));
    frame.SetPaneText(CMainFrame::PaneModel, modelName);
}

BOOL CLynxApp::IdentifyDrive(BYTE station, QString* modelName)
{
    std::uint16_t words[2] = {};
    if (!ReadHoldingRegisters(g_DriveSerial, station, kModelRegister, 2, words)) {
        ShowError(LoadString(IDS_COMM_ERROR));
        return FALSE;
    }
    CMainFrame& frame = *m_pMainWnd;
    frame.m_nModelCode = words[0];
    *modelName = ModelNameFromCode(frame.m_nModelCode);
    frame.m_StationVersions.push_back(words[1]);
    return TRUE;
}

void CLynxApp::RegisterCommands(CommandRegistry& commands)
{
    CToolApp::RegisterCommands(commands);
    commands.On(ID_HELP_TOPICS, [this] { OnHelpTopics(); });
}

void CLynxApp::OnHelpTopics(const QString& anchor) { ShowHelp(anchor); }

BOOL CLynxApp::OpenProject(const QString& path) { return m_pMainWnd->OpenProject(path); }

CLynxDoc* CLynxApp::OpenDocumentFile(const QString& path)
{
    m_pMainWnd->OpenProject(path);
    return m_pMainWnd->m_Context.m_pCurrentDoc;
}

} // namespace lynx
