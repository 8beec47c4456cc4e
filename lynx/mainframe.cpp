#include "lynx/mainframe.h"

#include "common/codepage.h"
#include "common/statuspanes.h"
#include "lynx/commandids.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/projectwindow.h"
#include "lynx/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace lynx {

namespace {
constexpr int kMenuNoProject = 128;
constexpr int kToolBars[] = {128, 289}; // the main bar, the monitor bar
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
} // namespace

CMainFrame::CMainFrame(CLynxApp* app)
    : m_app(app)
    , m_commands(new CommandRegistry(this))
{
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(int resourceId)
{
    SetFrameTitle(resourceId);
    RegisterCommands();
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    if (!SetMenuResource(kMenuNoProject))
        return false;
    for (int id : kToolBars) {
        auto* bar = new QToolBar(this);
        if (!LoadToolBar(bar, id, *m_commands))
            return false;
        addToolBar(Qt::TopToolBarArea, bar);
    }
    QStringList texts;
    for (unsigned id : kIndicators)
        texts << LoadString(id);
    m_statusPanes = new CStatusPanes(statusBar(), texts, PaneWidth);
    m_statusPanes->Layout(width());
    m_commands->UpdateAll();
    return true;
}

bool CMainFrame::SetMenuResource(int menuId) { return LoadMenuBar(menuId, *m_commands); }

void CMainFrame::RegisterCommands()
{
    m_commands->On(ID_FILE_NEW, [this] { OnFileNew(); });
    m_commands->On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    const auto projectOpen = [this](CCmdUI* cmdUI) { cmdUI->Enable(m_Context.m_pCurrentDoc != nullptr); };
    m_commands->On(ID_FILE_SAVE, [this] { OnFileSave(); }, projectOpen);
    m_commands->On(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); }, projectOpen);
    m_commands->On(ID_APP_EXIT, [this] { close(); });
    if (m_app)
        m_app->RegisterCommands(*m_commands);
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

bool CMainFrame::OnClose()
{
    if (!OfferSave())
        return false;
    if (CLynxDoc* doc = m_Context.m_pCurrentDoc)
        doc->SetModifiedFlag(FALSE);
    return true;
}

void CMainFrame::OpenDroppedFile(const QString& path) { OpenProject(path); }

} // namespace lynx
