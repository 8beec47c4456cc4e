/*
 * Starts the Orca tool and passes its commands on to the main frame. The settings go to the base
 * class, which has the main window made here and gets null when the frame cannot load. Opening a
 * project, from the menu or by path, ends in the main frame, which keeps the current document.
 */
#include "orca/orcaapp.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/command.h"

namespace orca {

namespace {
constexpr int kMainFrameResource = 128;
constexpr int kErrorTemplate = 245;

CToolApp::Settings OrcaSettings()
{
    return {QStringLiteral("Orca_Res.rcc"),
            QStringLiteral("Local AppWizard-Generated Applications"),
            0,
            4,
            QStringLiteral("Orca File List"),
            QStringLiteral("OrcaFile%d"),
            ID_FILE_MRU_PROJECT1,
            QStringLiteral("OrcaHelp.html"),
            kErrorTemplate,
            IDS_HELP_MISSING};
}
} // namespace

COrcaApp::COrcaApp(const QString& programFolder)
    : CToolApp(OrcaSettings(), programFolder)
{
}

COrcaApp::~COrcaApp() = default;

QWidget* COrcaApp::CreateMainWindow()
{
    m_pMainWnd = std::make_unique<CMainFrame>(this);
    if (!m_pMainWnd->LoadFrame(kMainFrameResource))
        return nullptr;
    // The folder is set only after LoadFrame has succeeded, so LoadFrame itself cannot rely on
    // m_strAppDir.
    m_pMainWnd->m_strAppDir = m_strAppDir;
    return m_pMainWnd.get();
}

void COrcaApp::ConnectFromHandOver(const HandOverFile& handOver)
{
    // The link first: the new project is of the drive it found.
    m_pMainWnd->ReadHandoverFile(handOver);
    m_pMainWnd->ConnectFromHandover();
    m_pMainWnd->NewProjectForHandover();
}

void COrcaApp::RegisterCommands(CommandRegistry& commands)
{
    // The base class registers its commands first, then the Orca ones follow.
    CToolApp::RegisterCommands(commands);
    commands.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.On(ID_HELP_HOWTO, [this] { OnHelpHowTo(); });
}

void COrcaApp::OnHelpHowTo() { ShowHelp(); }

void COrcaApp::OnFileOpen() { m_pMainWnd->OnFileOpen(); }

BOOL COrcaApp::OpenProject(const QString& path) { return m_pMainWnd->OpenProject(path); }

COrcaDoc* COrcaApp::OpenDocumentFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    m_pMainWnd->OpenProject(path);
    // This is the frame's current document after the attempt. It does not tell whether path itself
    // was opened.
    return m_pMainWnd->m_Context.m_pCurrentDoc;
}

} // namespace orca
