/*
 * Builds the main window and routes its commands. LoadFrame leads to OnCreate, which fills one
 * command registry and hands it to both the menu and the toolbar, so they share handlers and
 * update rules. Handlers look up the active document or view when they run, since projects come
 * and go while the registrations stay. LoadFrame must succeed before the panes or the workspace
 * bar are used, because only OnCreate makes them.
 */
#include "wren/mainframe.h"

#include "common/driveserial.h"
#include "common/progressdlg.h"
#include "common/statuspanes.h"
#include "common/workspacebar.h"
#include "platform/filedialog.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"
#include "wren/childframe.h"
#include "wren/commandids.h"
#include "wren/paramlistctrl.h"
#include "wren/strings.h"
#include "wren/valueformat.h"
#include "wren/wrenapp.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace wren {

namespace {
constexpr int kMenuNoProject = 128;
constexpr int kMenuProject = 129;
constexpr int kToolBar = 128;
constexpr int kWorkspaceBarId = 123;
constexpr UINT kTabCtrlId = 125;
constexpr QSize kWorkspaceSize(120, 260);

// The label each pane shows before its text; pane 4 shows its text alone.
constexpr std::array<unsigned, CMainFrame::PaneCount> kPaneLabel {IDS_PANE_FILE_NAME, IDS_PANE_VERSION,
                                                                  IDS_PANE_STATION, IDS_PANE_MODEL, 0};
// The texts the panes start with: the bare labels, and for the link pane the unlinked state.
constexpr std::array<unsigned, CMainFrame::PaneCount> kIndicators {
    IDS_PANE_FILE_NAME, IDS_PANE_VERSION, IDS_PANE_STATION, IDS_PANE_MODEL, IDS_UNLINK};
} // namespace

// The path source reads m_strProjectPath at each call, so file dialogs see the current project and
// not the one at construction.
CMainFrame::CMainFrame(CWrenApp* app)
    : m_pProgressDlg(std::make_unique<CProgressDlg>())
    , m_app(app)
    , m_commands(new CommandRegistry(this))
{    CFileDialog::SetProjectPathSource(this, [this] { return m_strProjectPath; });
}

// Qt deletes remaining children in the base destructor, when this class's members are already gone
// and OnChildDestroyed could no longer use them. With no project open the pointer is null and the
// delete does nothing.
CMainFrame::~CMainFrame()
{
    // The project window tells this frame of its end: it goes first.
    delete m_pActiveChild;
}

bool CMainFrame::LoadFrame(int resourceId)
{
    SetFrameTitle(resourceId);
    return OnCreate();
}

// The order matters: commands are registered before the menu and toolbar that are built from the
// registry, and the update of all commands comes last, when the windows they look at exist. A
// failed load stops the build at once.
bool CMainFrame::OnCreate()
{
    m_GraphSettings = GraphSetup::Defaults(LoadString(IDS_GRAPH_NO_DISPLAY));
    RegisterCommands();
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    if (!LoadMenuBar(kMenuNoProject, *m_commands))
        return false;
    m_nShownMenu = kMenuNoProject;

    auto* toolBar = new QToolBar(QStringLiteral("Main"), this);
    if (!LoadToolBar(toolBar, kToolBar, *m_commands))
        return false;
    addToolBar(Qt::TopToolBarArea, toolBar);

    QStringList texts;
    for (unsigned id : kIndicators)
        texts << LoadString(id);
    m_statusPanes = new CStatusPanes(statusBar(), texts, PaneWidth);
    m_statusPanes->Layout(width());

    m_wndWorkspaceBar = new CWorkspaceBar(
        {LoadString(IDS_DOCK_WINDOWS), kWorkspaceBarId, kTabCtrlId, LoadString(IDS_PROJECT), kWorkspaceSize}, this);
    m_wndTree = m_wndWorkspaceBar->Tree();
    connect(m_wndTree, &QTreeWidget::itemClicked, this, [this] { OnTreeSelect(); });

    m_commands->UpdateAll();
    return true;
}

// Without a project the editor still runs, but there is no document to mark, so its result is
// dropped.
void CMainFrame::EditGroup(int group)
{
    const auto run = [group] { return CParamListCtrl::RunGroupEditor(group, -1); };
    CWrenDoc* doc = GetActiveDocument();
    if (!doc)
        run();
    else if (EditorChangedGroup(doc->m_Groups, group, run))
        doc->SetModifiedFlag(TRUE);
}

void CMainFrame::RegisterCommands()
{
    // The save handlers use the document without a null test, so they may run only while this
    // condition holds.
    const auto projectOpen = [this](CCmdUI* cmdUI) { cmdUI->Enable(GetActiveDocument() != nullptr); };
    m_commands->On(
        ID_FILE_SAVE, [this] { GetActiveDocument()->OnFileSave(); }, projectOpen);
    m_commands->On(
        ID_FILE_SAVE_AS, [this] { GetActiveDocument()->OnFileSaveAs(); }, projectOpen);
    m_commands->On(
        ID_VIEW_WORKSPACE, [this] { OnViewWorkspace(); }, [this](CCmdUI* cmdUI) { OnUpdateViewWorkspace(cmdUI); });
    m_commands->On(ID_APP_EXIT, [this] { close(); });
    // The Edit menu's group commands: the editor on the group. An OK that
    // changed a value marks the project modified, as from the list, so that
    // closing asks before the change is lost.
    const auto always = [](CCmdUI* cmdUI) { cmdUI->Enable(TRUE); };
    // The group number is captured by value, so each command keeps its own.
    for (int group = 0; group < kGroupCount; ++group)
        m_commands->On(EditGroupCommand(group), [this, group] { EditGroup(group); }, always);
    RegisterDriveCommands();
    RegisterMonitorCommands();
    if (m_app)
        m_app->RegisterCommands(*m_commands);
}

void CMainFrame::RegisterDriveCommands()
{
    const auto linked = [this](CCmdUI* cmdUI) { OnUpdateLinked(cmdUI); };
    // A command of the view or of its printing base, called as a member of
    // the class that declares it.
    const auto withView = [this](auto command) {
        // The view is fetched when the command runs, not when it is registered; with no view open
        // the command does nothing.
        return [this, command] {
            if (CWrenView* view = GetActiveView())
                (view->*command)();
        };
    };
    const auto viewOpen = [this](CCmdUI* cmdUI) { cmdUI->Enable(GetActiveView() != nullptr); };
    m_commands->On(ID_INV_CONNECT, withView(&CWrenView::OnInvConnect), viewOpen);
    m_commands->On(ID_FILE_PRINT, withView(&CWrenView::OnFilePrint), viewOpen);
    m_commands->On(ID_FILE_PRINT_DIRECT, withView(&CWrenView::OnFilePrintDirect), viewOpen);
    m_commands->On(ID_FILE_PRINT_PREVIEW, withView(&CWrenView::OnFilePrintPreview), viewOpen);
    m_commands->On(ID_FILE_PRINT_TITLE, withView(&CWrenView::OnFilePrintTitle), viewOpen);
    m_commands->On(ID_FILE_EXPORT_PARAMETER, withView(&CWrenView::OnFileExportParameter), viewOpen);
    m_commands->On(ID_FILE_IMPORT_PARAMETER, withView(&CWrenView::OnFileImportParameter), viewOpen);
    m_commands->On(ID_FILE_CLOSE, withView(&CWrenView::OnFileClose), viewOpen);
    m_commands->On(ID_INV_COMPARE, withView(&CWrenView::OnInvCompare),
                   [this](CCmdUI* cmdUI) { cmdUI->Enable(GetActiveView() != nullptr && m_bLinked != 0); });
    m_commands->On(ID_INV_READ, [this] { OnInvRead(); }, linked);
    m_commands->On(ID_INV_WRITE, [this] { OnInvWrite(); }, [this](CCmdUI* cmdUI) { OnUpdateInvWrite(cmdUI); });
    m_commands->On(ID_PASSWORD_REGISTER, [this] { OnPasswordRegister(); }, linked);
    m_commands->On(ID_PASSWORD_DISABLE, [this] { OnPasswordDisable(); }, linked);
}

// The number is stored only after a successful load, so a menu that failed to load is tried again
// at the next call.
void CMainFrame::SetMenuResource(int menuId)
{
    if (menuId != m_nShownMenu && LoadMenuBar(menuId, *m_commands))
        m_nShownMenu = menuId;
}

// An empty text leaves the label standing alone in a labelled pane.
void CMainFrame::SetPaneText(int pane, const QString& text)
{
    if (pane >= 0 && pane < PaneCount) {
        const unsigned label = kPaneLabel[size_t(pane)];
        m_statusPanes->SetText(pane, label ? LoadString(label) + text : text);
    }
    update();
}

QString CMainFrame::PaneText(int pane) const { return m_statusPanes->Text(pane); }

// The shares add up to the whole width, and cutting to whole pixels keeps the sum from exceeding
// it: a window of 700 gives 149, 100, 200, 149 and 100, together 698.
int CMainFrame::PaneWidth(int pane, int windowWidth)
{
    // 3/14 as the nearest double, which lies just below it; the product is
    // taken in extended precision and cut to whole pixels: 149 of 700, not
    // the exact 150.
    constexpr long double kThreeFourteenths = 0.21428571428571427;
    switch (pane) {
    case PaneFileName:
    case PaneModel:
        return int(windowWidth * kThreeFourteenths);
    case PaneStation:
        // Multiplying before dividing loses less: 705 gives 1410 / 7 = 201, while twice 705 / 7
        // would give 200.
        return 2 * windowWidth / 7;
    default:
        return windowWidth / 7;
    }
}

void CMainFrame::OnViewWorkspace() { m_wndWorkspaceBar->setVisible(!m_wndWorkspaceBar->isVisible()); }

void CMainFrame::OnUpdateViewWorkspace(CCmdUI* cmdUI)
{
    // The command is registered before the bar is made, so a missing bar counts as unchecked.
    cmdUI->SetCheck(m_wndWorkspaceBar && m_wndWorkspaceBar->isVisible() ? 1 : 0);
}

// With no project open the frame closes without a question. A false from SaveModified stops the
// close and leaves the modified flag as it was.
bool CMainFrame::OnClose()
{
    CWrenDoc* doc = GetActiveDocument();
    if (doc && !doc->SaveModified())
        return false;
    // Asked once: the project window closes with the frame.
    if (doc)
        doc->SetModifiedFlag(FALSE);
    return true;
}

// The application pointer may be null, as it is by default in the constructor; the drop is then
// ignored, and AddToRecentFileList likewise does nothing.
void CMainFrame::OpenDroppedFile(const QString& path)
{
    if (m_app)
        m_app->OpenRecentProject(path);
}

void CMainFrame::AddToRecentFileList(const QString& path)
{
    if (m_app)
        m_app->AddToRecentFileList(path);
}

// Only stores the settings and opens nothing; ConnectFromHandover later links with them, so this
// has to run first. The station pane shows the number before any link is up.
void CMainFrame::ReadHandoverFile(const HandOverFile& handOver)
{
    m_strPort = handOver.port;
    m_nBaud = handOver.baud;
    m_nDataBits = handOver.dataBits;
    m_nParity = handOver.parity;
    m_nStopBits = handOver.stopBits;
    m_nStation = handOver.station;
    SetPaneText(PaneStation, QString::number(handOver.station));
    // Any index other than 1 becomes 0, so a value such as 7 selects the first frequency base.
    m_nFreqIndex = handOver.freqIndex == 1 ? 1 : 0;
}

} // namespace wren
