#include "lynx/mainframe.h"

#include "common/codepage.h"
#include "common/progressdlg.h"
#include "common/statuspanes.h"
#include "common/toolbarex.h"
#include "common/workspacebar.h"
#include "ladder/plcview.h"
#include "lynx/commandids.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/lynxladderhost.h"
#include "lynx/parameterframe.h"
#include "lynx/plcframe.h"
#include "lynx/strings.h"
#include "platform/filedialog.h"
#include "platform/printview.h"
#include "platform/stringtable.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidget>

namespace lynx {

namespace {
constexpr int kMenuNoProject = 128;
constexpr int kMainToolBar = 128;
constexpr std::array<int, 3> kLadderToolBars {130, 154, 156};
constexpr int kMonitorToolBar = 289;
constexpr int kWorkspaceBarId = 123;
constexpr UINT kTabCtrlId = 125;
constexpr QSize kWorkspaceSize(200, 260);

constexpr std::array<unsigned, CMainFrame::PaneCount> kIndicators {
    IDS_PANE_FILE, IDS_PANE_VERSION, IDS_PANE_STATUS, IDS_OFFLINE, IDS_PANE_MODEL, IDS_PANE_STATION};

// An indicator up to and including its last ':'; "" when it has none.
QString Label(unsigned indicator)
{
    const QString text = LoadString(indicator);
    return text.left(text.lastIndexOf(u':') + 1);
}

// Pane 0 takes a sixth of the screen, pane 5 an eighth, the others 10
// pixels for each byte of their indicator.
int PaneWidth(int pane, int)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    if (pane == CMainFrame::PaneFile)
        return screenWidth / 6;
    if (pane == CMainFrame::PaneStation)
        return screenWidth / 8;
    return 10 * int(ToCodePage(LoadString(kIndicators[size_t(pane)])).size());
}

// F1 on a ladder element opens the help page at the element's anchor.
constexpr const char* kHelpElements[] = {"I", "Q", "M", "T", "C", "G", "F", "D", "AS", "MD"};
} // namespace

CMainFrame::CMainFrame(CLynxApp* app)
    : m_pProgressDlg(std::make_unique<CProgressDlg>())
    , m_app(app)
    , m_commands(new CommandRegistry(this))
    , m_passwordHost(std::make_unique<LynxLadderHost>(this))
{    CFileDialog::SetProjectPathSource(this, [this] { return m_strProjectPath; });
}

CMainFrame::~CMainFrame()
{
    // The child frames report their end to this frame: they go before it,
    // also one that has closed and waits for its deletion.
    qDeleteAll(findChildren<CViewFrame*>());
}

bool CMainFrame::LoadFrame(int resourceId)
{
    SetFrameTitle(resourceId);
    RegisterCommands();
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    if (!SetMenuResource(kMenuNoProject) || !CreateToolBars())
        return false;

    m_wndStatusBar = statusBar();
    QStringList texts;
    for (unsigned id : kIndicators)
        texts << LoadString(id);
    m_statusPanes = new CStatusPanes(m_wndStatusBar, texts, PaneWidth);
    m_statusPanes->Layout(width());

    CreateWorkspaceBar();
    m_commands->UpdateAll();
    return true;
}

bool CMainFrame::CreateToolBars()
{
    // The main bar and the monitor bar beside it at the top, the three
    // ladder bars side by side at the bottom (and only there).
    const auto create = [this](size_t index, int resourceId, const QString& title) {
        m_wndToolBar[index] = new CToolBarEx(title, this);
        return LoadToolBar(m_wndToolBar[index], resourceId, *m_commands);
    };
    if (!create(0, kMainToolBar, QStringLiteral("Main")))
        return false;
    addToolBar(Qt::TopToolBarArea, m_wndToolBar[0]);
    for (size_t i = 0; i < kLadderToolBars.size(); ++i) {
        if (!create(i + 1, kLadderToolBars[i], QStringLiteral("Ladder %1").arg(kLadderToolBars[i])))
            return false;
        m_wndToolBar[i + 1]->setAllowedAreas(Qt::BottomToolBarArea);
        addToolBar(Qt::BottomToolBarArea, m_wndToolBar[i + 1]);
    }
    if (!create(4, kMonitorToolBar, QStringLiteral("Monitor")))
        return false;
    addToolBar(Qt::TopToolBarArea, m_wndToolBar[4]);
    return true;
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

bool CMainFrame::SetMenuResource(int menuId)
{
    if (menuId == m_nShownMenu)
        return true;
    if (!LoadMenuBar(menuId, *m_commands))
        return false;
    m_nShownMenu = menuId;
    return true;
}

void CMainFrame::RegisterCommands()
{
    m_commands->On(ID_APP_EXIT, [this] { close(); });
    m_commands->On(ID_HELP_CONTEXT, [this] { OnHelpTopics(); });
    m_commands->On(
        ID_VIEW_WORKSPACE, [this] { OnViewWorkspace(); },
        [this](CCmdUI* cmdUI) { cmdUI->SetCheck(m_wndWorkspaceBar && m_wndWorkspaceBar->isVisible() ? 1 : 0); });
    m_commands->On(
        ID_OPERATION_CONNECT, [this] { OnOperationConnect(); },
        [this](CCmdUI* cmdUI) { cmdUI->Enable(!(m_pPlcFrame && m_pPlcFrame->GetActiveView()->m_bMonitoring)); });
    // Linking needs an open project.
    m_commands->On(ID_CONNECT_NO_PROJECT, [] {}, [](CCmdUI* cmdUI) { cmdUI->Enable(FALSE); });

    const auto projectOpen = [this](CCmdUI* cmdUI) { cmdUI->Enable(m_Context.m_pCurrentDoc != nullptr); };
    m_commands->On(ID_FILE_NEW, [this] { OnFileNew(); });
    m_commands->On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    m_commands->On(ID_FILE_SAVE, [this] { OnFileSave(); }, projectOpen);
    m_commands->On(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); }, projectOpen);
    m_commands->On(
        ID_VIEW_PLC, [this] { OnViewPlc(); }, [this](CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView == ViewParameters); });
    m_commands->On(
        ID_VIEW_INV, [this] { OnViewInv(); }, [this](CCmdUI* cmdUI) { cmdUI->Enable(m_nShownView == ViewLadder); });
    RegisterViewCommands();
    RegisterLadderCommands();
    RegisterTransferCommands();
    RegisterMonitorCommands();
    if (m_app)
        m_app->RegisterCommands(*m_commands);
}

QWidget* CMainFrame::ActiveView() const
{
    const QMdiSubWindow* frame = m_mdiArea ? m_mdiArea->activeSubWindow() : nullptr;
    if (!frame)
        frame = m_pPlcFrame ? static_cast<QMdiSubWindow*>(m_pPlcFrame) : m_pParamFrame;
    return frame ? frame->widget() : nullptr;
}

// Printing belongs to the views: the frame passes Print and Print Preview
// to the active view, except while the ladder view simulates or monitors.
void CMainFrame::RegisterViewCommands()
{
    const auto update = [this](CCmdUI* cmdUI) {
        const bool ladderRunning = m_pPlcFrame && m_pPlcFrame->GetActiveView()->IsRunning();
        cmdUI->Enable(ActiveView() != nullptr && !ladderRunning);
    };
    const auto printView = [this]() { return dynamic_cast<CPrintView*>(ActiveView()); };
    m_commands->On(
        ID_FILE_PRINT,
        [printView] {
            if (CPrintView* view = printView())
                view->OnFilePrint();
        },
        update);
    m_commands->On(
        ID_FILE_PRINT_PREVIEW,
        [printView] {
            if (CPrintView* view = printView())
                view->OnFilePrintPreview();
        },
        update);
}

// The ladder view's commands go to the view while it is shown.
void CMainFrame::RegisterLadderCommands()
{
    const auto ladderView = [this]() -> CPlcView* { return m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr; };
    for (const UINT id : LynxLadderSettings().ids.AllIds()) {
        m_commands->On(
            id,
            [ladderView, id] {
                if (CPlcView* view = ladderView())
                    view->OnCmdMsg(id);
            },
            [ladderView](CCmdUI* cmdUI) {
                if (CPlcView* view = ladderView())
                    view->OnUpdateCmdUI(cmdUI);
                else
                    CPlcView::UpdateWithoutView(cmdUI);
            });
    }
    // Stop is taken while a failed request of the link lets input in.
    m_commands->MarkStop(LynxLadderSettings().ids.stop, StopInput::Stops::Logic);
}

void CMainFrame::SetPaneText(int pane, const QString& value)
{
    if (pane < 0 || pane >= PaneCount)
        return;
    QString text;
    if (pane == PaneLink)
        text = u' ' + value;
    else if (pane == PaneStation)
        text = Label(kIndicators[size_t(pane)]) + value;
    else
        text = u' ' + Label(kIndicators[size_t(pane)]) + value;
    m_statusPanes->SetText(pane, text);
}

QString CMainFrame::PaneText(int pane) const { return m_statusPanes->Text(pane); }

QString CMainFrame::HelpAnchor() const
{
    const CPlcView* view = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr;
    const CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (!view || !doc)
        return QString();
    // The first marked cell, column by column.
    int column = -1;
    int row = -1;
    for (int c = 0; c < int(view->m_Grid.size()) && column < 0; ++c)
        for (int r = 0; r < kViewRows; ++r)
            if (view->m_Grid[size_t(c)][size_t(r)]) {
                column = c;
                row = r;
                break;
            }
    if (column < 0 || column % 2 == 1 || doc->m_RowKind[size_t(row)] != 0)
        return QString();
    const int line = doc->LineOfRow(row);
    if (line < 0 || line >= kProgramLines)
        return QString();
    const LadderLine& cells = doc->m_Program[size_t(line)];
    QString element;
    if (column < 6) {
        element = QChar(cells[size_t(column / 2 * 4)]);
    } else {
        element = QChar(cells[13]);
        const QString block = QString(QChar(cells[12])) + QChar(cells[13]);
        if (block == u"AS" || block == u"MD")
            element = block;
    }
    for (const char* name : kHelpElements)
        if (element == QLatin1String(name))
            return element;
    return QString();
}

void CMainFrame::OnHelpTopics()
{
    if (m_app)
        m_app->OnHelpTopics(HelpAnchor());
}

bool CMainFrame::OnClose()
{
    // Closing during a print preview only ends the preview.
    if (m_bPrinting)
        return true;
    const std::set<int> mayRun = m_Logic.mayRun;
    CLynxDoc* doc = m_Context.m_pCurrentDoc;
    if (doc && doc->IsModified()) {
        StopLadderActivity();
        if (!OfferSave())
            return false;
        doc->SetModifiedFlag(FALSE);
    }
    // The monitor's own stop goes, and says its own failure; a logic that
    // may run otherwise is named before the tool goes.
    StopLadderActivity();
    SayLogicLeftRunning(LynxLadderSettings(), mayRun, m_Logic.mayRun);
    return true;
}

void CMainFrame::OnOnlineState()
{
    // The link's state shows first: ending the monitor may say its failure,
    // and the message stays while the user reads it. The monitor may have
    // ended already (its Stop dropped the link).
    SetPaneText(PaneLink, LoadString(m_bLinked ? IDS_ONLINE : IDS_OFFLINE));
    const QPointer<CPlcView> view = m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr;
    if (view && view->m_bMonitoring)
        view->OnOperationMonitor();
    if (view)
        view->viewport()->update();
}

void CMainFrame::OnViewWorkspace() { m_wndWorkspaceBar->setVisible(!m_wndWorkspaceBar->isVisible()); }

void CMainFrame::StopLadderActivity()
{
    if (m_pPlcFrame)
        m_pPlcFrame->GetActiveView()->StopSimulatorAndMonitor();
}

void CMainFrame::ShowLadderToolbars(bool show)
{
    m_bPlcToolbars = show ? 1 : 0;
    for (size_t i = 1; i <= kLadderToolBars.size(); ++i) {
        m_wndToolBar[i]->setVisible(show);
        if (show)
            m_wndToolBar[i]->setEnabled(true);
    }
}

void CMainFrame::OpenDroppedFile(const QString& path) { OpenProject(path); }

} // namespace lynx
