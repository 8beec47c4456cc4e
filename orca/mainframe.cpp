#include "orca/mainframe.h"
#include "common/cooltabctrl.h"
#include "common/progressdlg.h"
#include "common/toolbarex.h"
#include "orca/commandids.h"
#include "orca/orcaapp.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/plcframe.h"
#include "orca/projectframe.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QTreeWidget>

namespace orca {

namespace {
constexpr int kMainToolBar = 128;
constexpr std::array<int, 3> kLadderToolBars {130, 154, 156};
constexpr int kWorkspaceBarId = 123;
constexpr int kTabCtrlId = 150;
constexpr DWORD kTabStyle = 2; // tabs along the bottom edge
constexpr QSize kWorkspaceSize(150, 260);

// Prefix string of each pane; pane 3 shows its text alone.
constexpr std::array<unsigned, CMainFrame::PaneCount> kPanePrefix {
    IDS_PANE_FILENAME, IDS_PANE_VERSION, IDS_PANE_STATUS, 0, IDS_PANE_MODEL, IDS_PANE_STATION};
constexpr std::array<unsigned, CMainFrame::PaneCount> kPaneStart {
    IDS_PANE_FILENAME, IDS_PANE_VERSION, IDS_PANE_STATUS, IDS_PANE_UNLINK, IDS_PANE_MODEL, IDS_PANE_STATION};

// The status bar's panes sit in this host at the widths the frame gives.
class PaneHost : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (onResize)
            onResize();
    }
};
} // namespace

CMainFrame::CMainFrame(COrcaApp* app)
    : m_pProgressDlg(std::make_unique<CProgressDlg>())
    , m_app(app)
    , m_commands(new CommandRegistry(this))
{
}

CMainFrame::~CMainFrame()
{
    // The child frames report their end to this frame: they go before it,
    // also one that has closed and waits for its deletion.
    qDeleteAll(findChildren<ProjectFrame*>());
}

bool CMainFrame::LoadFrame(int resourceId)
{
    setWindowTitle(LoadString(resourceId).section(u'\n', 0, 0));
    setWindowIcon(QIcon(ResourceBundle::Path(QStringLiteral("icon%1.png").arg(resourceId))));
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
    if (!CreateToolBar(m_wndMainToolBar, kMainToolBar))
        return false;
    addToolBar(Qt::TopToolBarArea, m_wndMainToolBar);

    CreateStatusBar();

    // The ladder toolbars dock only at the bottom, side by side in one row.
    for (size_t i = 0; i < kLadderToolBars.size(); ++i) {
        auto* bar = new CToolBarEx(QStringLiteral("Ladder %1").arg(kLadderToolBars[i]), this);
        if (!CreateToolBar(bar, kLadderToolBars[i]))
            return false;
        bar->setAllowedAreas(Qt::BottomToolBarArea);
        addToolBar(Qt::BottomToolBarArea, bar);
        m_wndToolBar[i] = bar;
    }

    CreateWorkspaceBar();
    m_commands->UpdateAll();
    return true;
}

bool CMainFrame::SetMenuResource(int menuId)
{
    MenuItem menu;
    if (!UiResource::LoadMenu(menuId, &menu))
        return false;
    auto* bar = new QMenuBar(this);
    UiResource::BuildMenuBar(bar, menu, *m_commands, this);
    setMenuBar(bar);
    return true;
}

bool CMainFrame::CreateToolBar(QToolBar* toolBar, int resourceId)
{
    ToolBarResource resource;
    toolBar->setObjectName(QString::number(resourceId));
    return UiResource::LoadToolBar(resourceId, &resource) && UiResource::BuildToolBar(toolBar, resource, *m_commands);
}

void CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = statusBar();
    auto* host = new PaneHost(m_wndStatusBar);
    host->setMinimumSize(0, fontMetrics().height() + 6);
    host->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    host->onResize = [this] { LayoutPanes(); };
    m_paneHost = host;
    for (int pane = 0; pane < PaneCount; ++pane) {
        auto* label = new QLabel(LoadString(kPaneStart[size_t(pane)]), host);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panes[size_t(pane)] = label;
    }
    m_paneZeroText = m_panes[0]->text();
    m_wndStatusBar->addWidget(host, 1);
    LayoutPanes();
}

void CMainFrame::LayoutPanes()
{
    if (!m_paneHost)
        return;
    const int width = this->width();
    int x = 0;
    for (int pane = 0; pane < PaneCount; ++pane) {
        const int w = pane == 0 ? width * 2 / 7 : width / 7;
        m_panes[size_t(pane)]->setGeometry(x, 0, w, m_paneHost->height());
        x += w;
    }
}

void CMainFrame::CreateWorkspaceBar()
{
    m_wndWorkspaceBar = new QDockWidget(LoadString(IDS_WORKSPACE_TITLE), this);
    m_wndWorkspaceBar->setObjectName(QString::number(kWorkspaceBarId));
    m_wndWorkspaceBar->setAllowedAreas(Qt::AllDockWidgetAreas);

    m_wndTabCtrl = new CCoolTabCtrl;
    m_wndTabCtrl->Create(kTabStyle, QRect(0, 0, 100, 100), m_wndWorkspaceBar, kTabCtrlId);
    m_wndTabCtrl->setMinimumSize(40, 60);
    m_wndWorkspaceBar->setWidget(m_wndTabCtrl);

    m_wndTree = new QTreeWidget;
    m_wndTree->setHeaderHidden(true);
    m_wndTree->setRootIsDecorated(true);
    m_wndTree->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_wndTree->setGeometry(0, 0, 50, 50);
    connect(m_wndTree, &QTreeWidget::itemClicked, this, [this] { OnTreeSelect(); });
    m_wndTabCtrl->AddPage(m_wndTree, LoadString(IDS_PROJECT), 0);
    m_wndTabCtrl->UpdateWindow();

    addDockWidget(Qt::LeftDockWidgetArea, m_wndWorkspaceBar);
    resizeDocks({m_wndWorkspaceBar}, {kWorkspaceSize.width()}, Qt::Horizontal);
    m_wndWorkspaceBar->resize(kWorkspaceSize);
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
    const QString shown = prefix ? LoadString(prefix) + text : text;
    if (pane == PaneFileName)
        m_paneZeroText = shown;
    m_panes[size_t(pane)]->setText(shown);
    m_wndStatusBar->repaint();
}

QString CMainFrame::PaneText(int pane) const
{
    if (pane < 0 || pane >= PaneCount)
        return QString();
    return pane == PaneFileName ? m_paneZeroText : m_panes[size_t(pane)]->text();
}

QLabel* CMainFrame::PaneLabel(int pane) const
{
    return pane >= 0 && pane < PaneCount ? m_panes[size_t(pane)] : nullptr;
}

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
    // While the ladder view prints, the framework asks about saving.
    if (m_bLadderPrinting)
        return true;
    COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (doc && doc->IsModified()) {
        StopLadderActivity();
        switch (AfxMessageBox(IDS_FILE_MODIFIED, MB_YESNOCANCEL | MB_ICONINFORMATION)) {
        case IDYES:
            if (!SaveProject())
                return false;
            break;
        case IDNO:
            break;
        default:
            return false;
        }
        doc->SetModifiedFlag(FALSE);
    }
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayoutPanes();
}

bool CMainFrame::event(QEvent* event)
{
    // A command's prompt shows in the first pane while the pointer is on it.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (m_panes[0])
            m_panes[0]->setText(tip.isEmpty() ? m_paneZeroText : tip);
        return true;
    }
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        for (const QUrl& url : drop->mimeData()->urls()) {
            if (url.isLocalFile() && m_app)
                m_app->OpenDocumentFile(url.toLocalFile());
        }
        drop->acceptProposedAction();
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace orca
