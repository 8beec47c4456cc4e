/*
 * Starts the Lynx tool on top of the shared application class, supplying its settings, its main
 * window and the one serial port object its transfers use. A launcher hand-over connects first,
 * makes a ladder project if none is open and then shows the link. Opening projects is left to the
 * main frame, which CreateMainWindow must have created beforehand.
 */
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

CToolApp::Settings LynxSettings()
{
    // Filled by position, so the order must match CToolApp::Settings.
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

// Defined here because destroying the unique_ptr needs the complete CMainFrame, which the header
// only declares.
CLynxApp::~CLynxApp() = default;

QWidget* CLynxApp::CreateMainWindow()
{
    m_pMainWnd = std::make_unique<CMainFrame>(this);
    // The folder is set before LoadFrame so that it is available while the frame is being built.
    // If loading fails the caller gets null, but m_pMainWnd still owns the frame.
    m_pMainWnd->m_strAppDir = m_strAppDir;
    return m_pMainWnd->LoadFrame(kMainFrameResource) ? m_pMainWnd.get() : nullptr;
}

void CLynxApp::ConnectFromHandOver(const HandOverFile& handOver)
{
    CMainFrame& frame = *m_pMainWnd;
    if (!frame.ConnectHandedOver(handOver))
        return;
    // A project that is already open is kept.
    if (!frame.m_Context.m_pCurrentDoc)
        frame.NewProject(CMainFrame::ViewLadder);
    frame.ShowLink();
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
    // The open's result is not passed on. The returned pointer is whatever document is current
    // afterwards.
    m_pMainWnd->OpenProject(path);
    return m_pMainWnd->m_Context.m_pCurrentDoc;
}

} // namespace lynx
