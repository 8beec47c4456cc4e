/*
 * Runs the commands that replace the open project, and gives the shared application base its
 * settings. New, Open and the recent projects ask the save question first, then open the new
 * document while the old window still stands. ReplaceChild destroys that window only after the
 * opening has succeeded. The main frame holds the model and the project path that these steps
 * share with the document.
 */
#include "wren/wrenapp.h"

#include "platform/command.h"
#include "platform/stringtable.h"
#include "wren/childframe.h"
#include "wren/commandids.h"
#include "wren/mainframe.h"
#include "wren/modelselectdlg.h"
#include "wren/strings.h"
#include "wren/wrendoc.h"

namespace wren {

namespace {
constexpr int kMainFrameResource = 128;

CToolApp::Settings WrenSettings()
{
    return {QStringLiteral("ResDll.rcc"),
            QStringLiteral("Local AppWizard-Generated Applications"),
            0,
            4,
            QStringLiteral("My Recent File List"),
            QStringLiteral("MyFile%d"),
            ID_FILE_MRU_PROJECT1,
            QStringLiteral("WrenHelp.html"),
            0, // a plain message box when the help cannot be shown
            IDS_HELP_MISSING};
}
} // namespace

CWrenApp::CWrenApp(const QString& programFolder)
    : CToolApp(WrenSettings(), programFolder)
{
}

CWrenApp::~CWrenApp() = default;

QWidget* CWrenApp::CreateMainWindow()
{
    m_pMainWnd = std::make_unique<CMainFrame>(this);
    // Every document builds the path of its data file from this folder, so it has to be set before
    // the first project opens.
    m_pMainWnd->m_strAppDir = m_strAppDir;
    return m_pMainWnd->LoadFrame(kMainFrameResource) ? m_pMainWnd.get() : nullptr;
}

void CWrenApp::RegisterCommands(CommandRegistry& commands)
{
    CToolApp::RegisterCommands(commands);
    commands.On(ID_FILE_NEW, [this] { OnFileNew(); });
    commands.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.On(ID_HELP_HOWTO, [this] { OnHelpHowTo(); });
}

void CWrenApp::OnHelpHowTo() { ShowHelp(); }

bool CWrenApp::SaveQuestion()
{
    const CWrenDoc* doc = m_pMainWnd->GetActiveDocument();
    // Without an open document there is nothing to lose, so the command may go on.
    return !doc || m_pMainWnd->GetActiveDocument()->SaveModified();
}

CChildFrame* CWrenApp::OpenDocumentFile(const QString& path)
{
    // The pointer owns the document until CreateChildFrame takes it. An early return therefore
    // destroys it, and the old project's window is not touched.
    auto doc = std::make_unique<CWrenDoc>(m_pMainWnd.get());
    if (path.isEmpty() ? !doc->OnNewDocument() : !doc->OnOpenDocument(path))
        return nullptr;
    // A new project has no file yet, so it stays out of the recent list and its caller sets the
    // title.
    if (path.isEmpty())
        return m_pMainWnd->CreateChildFrame(std::move(doc));
    AddToRecentFileList(path);
    CChildFrame* child = m_pMainWnd->CreateChildFrame(std::move(doc));
    // The window is named after the project, as a save names it.
    m_pMainWnd->SetActiveChildTitle(m_pMainWnd->GetProjectTitle());
    return child;
}

void CWrenApp::ReplaceChild(CChildFrame* old)
{
    if (old)
        m_pMainWnd->DestroyChildFrame(old);
    m_pMainWnd->BuildWorkspaceTree();
}

CChildFrame* CWrenApp::NewProject()
{
    // With the path empty, the first save asks for one.
    m_pMainWnd->m_strProjectPath.clear();
    // Noted before the opening, as the new window may become the active one.
    CChildFrame* old = m_pMainWnd->MDIGetActive();
    CChildFrame* child = OpenDocumentFile(QString());
    if (!child)
        return nullptr;
    ReplaceChild(old);
    m_pMainWnd->SetActiveChildTitle(LoadString(IDS_NEW_PROJECT));
    return child;
}

void CWrenApp::OnFileNew()
{
    CMainFrame& frame = *m_pMainWnd;
    if (!SaveQuestion())
        return;
    CModelSelectDlg dlg(&frame);
    if (dlg.DoModal() != IDOK)
        return;
    // Set before NewProject, because OnNewDocument shows this model in the pane and the list's
    // first fill passes it on for the factory values.
    frame.m_strModel = dlg.m_strModel;
    NewProject();
}

void CWrenApp::OnFileOpen()
{
    CMainFrame& frame = *m_pMainWnd;
    CChildFrame* old = frame.MDIGetActive();
    if (!SaveQuestion())
        return;
    // Kept before the dialog, since the chosen path ends up in the same field and a failed opening
    // has to put the old one back.
    const QString previous = frame.m_strProjectPath;
    if (!frame.AskOpenPath())
        return;
    if (!OpenDocumentFile(frame.m_strProjectPath)) {
        frame.m_strProjectPath = previous;
        return;
    }
    ReplaceChild(old);
}

BOOL CWrenApp::OpenRecentProject(const QString& path)
{
    CMainFrame& frame = *m_pMainWnd;
    CChildFrame* old = frame.MDIGetActive();
    // TRUE here means that the request was dealt with, although nothing was opened; FALSE is left
    // for an opening that failed.
    if (!SaveQuestion())
        return TRUE;
    if (path.isEmpty())
        return FALSE;
    const QString previous = frame.m_strProjectPath;
    frame.m_strProjectPath = path;
    if (!OpenDocumentFile(path)) {
        frame.m_strProjectPath = previous;
        return FALSE;
    }
    ReplaceChild(old);
    return TRUE;
}

BOOL CWrenApp::OpenProject(const QString& path) { return OpenRecentProject(path); }

void CWrenApp::ConnectFromHandOver(const HandOverFile& handOver)
{
    // The link first: the new project is of the drive it found (without a
    // link, of no model).
    m_pMainWnd->ReadHandoverFile(handOver);
    m_pMainWnd->ConnectFromHandover();
    NewProject();
}

} // namespace wren
