#include "orca/mainframe.h"
#include "common/cooltabctrl.h"
#include "common/progressdlg.h"
#include "common/statuspanes.h"
#include "common/toolbarex.h"
#include "common/workspacebar.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/orcaapp.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/plcframe.h"
#include "orca/projectframe.h"
#include "orca/strings.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>


namespace orca {

namespace {
constexpr int kMainToolBar = 128;
constexpr std::array<int, 3> kLadderToolBars {130, 154, 156};
constexpr int kWorkspaceBarId = 123;
constexpr int kTabCtrlId = 150;
constexpr QSize kWorkspaceSize(150, 260);

// Prefix string of each pane; pane 3 shows its text alone.
constexpr std::array<unsigned, CMainFrame::PaneCount> kPanePrefix {
    IDS_PANE_FILENAME, IDS_PANE_VERSION, IDS_PANE_STATUS, 0, IDS_PANE_MODEL, IDS_PANE_STATION};
constexpr std::array<unsigned, CMainFrame::PaneCount> kPaneStart {
    IDS_PANE_FILENAME, IDS_PANE_VERSION, IDS_PANE_STATUS, IDS_PANE_UNLINK, IDS_PANE_MODEL, IDS_PANE_STATION};
} // namespace

CMainFrame::CMainFrame(COrcaApp* app)
    : m_pProgressDlg(std::make_unique<CProgressDlg>())
    , m_app(app)
    , m_commands(new CommandRegistry(this))
{    CFileDialog::SetProjectPathSource(this, [this] { return m_strProjectPath; });
}

CMainFrame::~CMainFrame()
{
    // The child frames report their end to this frame: they go before it,
    // also one that has closed and waits for its deletion.
    qDeleteAll(findChildren<ProjectFrame*>());
}

bool CMainFrame::LoadFrame(int resourceId)
{
    SetFrameTitle(resourceId);
    return OnCreate();
}

bool CMainFrame::OnCreate()
{
    RegisterCommands();
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    if (!SetMenuResource(kMainToolBar))
        return false;

    m_wndMainToolBar = new QToolBar(QStringLiteral("Main"), this);
    if (!LoadToolBar(m_wndMainToolBar, kMainToolBar, *m_commands))
        return false;
    addToolBar(Qt::TopToolBarArea, m_wndMainToolBar);

    CreateStatusBar();

    // The ladder toolbars dock only at the bottom, side by side in one row.
    for (size_t i = 0; i < kLadderToolBars.size(); ++i) {
        auto* bar = new CToolBarEx(QStringLiteral("Ladder %1").arg(kLadderToolBars[i]), this);
        if (!LoadToolBar(bar, kLadderToolBars[i], *m_commands))
            return false;
        bar->setAllowedAreas(Qt::BottomToolBarArea);
        addToolBar(Qt::BottomToolBarArea, bar);
        m_wndToolBar[i] = bar;
    }

    CreateWorkspaceBar();
    m_commands->UpdateAll();
    return true;
}

bool CMainFrame::SetMenuResource(int menuId) { return LoadMenuBar(menuId, *m_commands); }

void CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = statusBar();
    QStringList texts;
    for (unsigned id : kPaneStart)
        texts << LoadString(id);
    // Pane 0 takes 2/7 of the width, every other pane 1/7.
    m_statusPanes = new CStatusPanes(m_wndStatusBar, texts,
                                     [](int pane, int width) { return pane == 0 ? width * 2 / 7 : width / 7; });
    m_statusPanes->Layout(width());
}

void CMainFrame::CreateWorkspaceBar()
{
    auto* bar = new CWorkspaceBar(
        {LoadString(IDS_WORKSPACE_TITLE), kWorkspaceBarId, kTabCtrlId, LoadString(IDS_PROJECT), kWorkspaceSize}, this);
    m_wndWorkspaceBar = bar;
    m_wndTabCtrl = bar->TabCtrl();
    m_wndTree = bar->Tree();
    connect(m_wndTree, &QTreeWidget::itemClicked, this, [this] { OnTreeSelect(); });
}

void CMainFrame::RegisterCommands()
{
    m_commands->On(
        ID_VIEW_WORKSPACE, [this] { OnViewWorkspace(); }, [this](CCmdUI* cmdUI) { OnUpdateViewWorkspace(cmdUI); });
    m_commands->On(ID_APP_EXIT, [this] { close(); });
    RegisterLinkCommands();
    RegisterViewCommands();
    RegisterLadderCommands();
    RegisterProjectCommands();
    RegisterTransferCommands();
    RegisterMonitorCommands();
    if (m_app)
        m_app->RegisterCommands(*m_commands);
}

void CMainFrame::SetPaneText(int pane, const QString& text)
{
    if (pane < 0 || pane >= PaneCount)
        return;
    const unsigned prefix = kPanePrefix[size_t(pane)];
    m_statusPanes->SetText(pane, prefix ? LoadString(prefix) + text : text);
}

QString CMainFrame::PaneText(int pane) const { return m_statusPanes->Text(pane); }

QLabel* CMainFrame::PaneLabel(int pane) const { return m_statusPanes->Label(pane); }

void CMainFrame::OnViewWorkspace()
{
    m_wndWorkspaceBar->setVisible(!m_wndWorkspaceBar->isVisible());
}

void CMainFrame::OnUpdateViewWorkspace(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_wndWorkspaceBar && m_wndWorkspaceBar->isVisible() ? 1 : 0);
}

bool CMainFrame::OnClose()
{
    // Also while the ladder view prints or previews: the simulator and
    // monitor stop and a modified project is offered for saving.
    const std::set<int> mayRun = m_Logic.mayRun;
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (doc && doc->IsModified()) {
        StopLadderActivity();
        if (!OfferSave(IDS_FILE_MODIFIED))
            return false;
        doc->SetModifiedFlag(FALSE);
    }
    // The monitor's own stop goes, and says its own failure; a logic that
    // may run otherwise is named before the tool goes.
    StopLadderActivity();
    SayLogicLeftRunning(OrcaLadderSettings(), mayRun, m_Logic.mayRun);
    return true;
}

void CMainFrame::OpenDroppedFile(const QString& path)
{
    if (m_app)
        m_app->OpenDocumentFile(path);
}

} // namespace orca
