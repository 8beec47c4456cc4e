/*
 * Builds the launcher's window in two steps. The constructor has the application register its
 * commands in the window's CommandRegistry and puts the picture in the centre. OnCreate then adds
 * title, icon, menu and toolbar; both bars are built against that registry, so registration comes
 * first.
 */
#include "kiv/mainframe.h"

#include "kiv/kivapp.h"
#include "kiv/kivview.h"
#include "kiv/strings.h"
#include "platform/command.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace kiv {

namespace {
constexpr int kWidth = 405;
constexpr int kHeight = 350;
constexpr int kMenu = 128;
constexpr int kToolBar = 128;
} // namespace

// CustomizeWindowHint drops the default title bar buttons and the hints after it name what is
// kept, so there is no minimise or maximise button.
CMainFrame::CMainFrame(CKivApp& app)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint)
    , m_commands(new CommandRegistry(this))
{
    app.RegisterCommands(*m_commands);
    setCentralWidget(new CKivView(app.m_strAppDir, this));
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    setWindowTitle(LoadString(IDR_MAINFRAME).section(u'\n', 0, 0));
    setWindowIcon(QIcon(ResourceBundle::Path(QStringLiteral("icon128.png"))));

    MenuItem menu;
    if (!UiResource::LoadMenu(kMenu, &menu))
        return false;
    auto* bar = new QMenuBar(this);
    UiResource::BuildMenuBar(bar, menu, *m_commands, this);
    setMenuBar(bar);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QString::number(kToolBar));
    ToolBarResource buttons;
    if (!UiResource::LoadToolBar(kToolBar, &buttons) || !UiResource::BuildToolBar(toolBar, buttons, *m_commands))
        return false;
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, toolBar);

    // Neither sized nor maximised; centred on the screen.
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 x 1080 screen at the origin this gives (757, 365); adding area.x() and
        // area.y() keeps it right on a screen that starts elsewhere.
        move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
    }
    return true;
}

} // namespace kiv
