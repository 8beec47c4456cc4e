#include "common/progressdlg.h"
#include "platform/dataexchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>
#include <QProgressBar>

namespace {
constexpr int kOperationText = 1076;
constexpr int kGroupText = 1382;
constexpr int kBar = 1381;
} // namespace

CProgressDlg::CProgressDlg(QWidget* parent)
    : CDialog(206, parent)
{
    // A framed popup without a title bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
    SetTemplate(QStringLiteral("Tahoma"), 10, 198, 33);
    AddControl(kOperationText, new QLabel(this))->setGeometry(MapDialogRect(3, 2, 99, 8));
    AddControl(kGroupText, new QLabel(this))->setGeometry(MapDialogRect(109, 2, 85, 8));
    auto* bar = AddControl(kBar, new QProgressBar(this));
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setGeometry(MapDialogRect(2, 14, 194, 11));
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kGroupText, m_stGroup);
    DDX_Control(pDX, kBar, m_ctlProgress);
    DDX_Text(pDX, kOperationText, m_strOperation);
}

void CProgressDlg::ShowWindow(bool show)
{
    CDialog::ShowWindow(show);
    if (!show)
        return;
    // The window paints only once the window system has exposed it. Wait
    // for that without running input, timers or sockets: no command or
    // poll may start while a transfer is under way.
    constexpr int kExposeWaitMs = 300;
    constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                            | QEventLoop::X11ExcludeTimers;
    QElapsedTimer clock;
    clock.start();
    while (windowHandle() && !windowHandle()->isExposed() && clock.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(kFlags, 10);
    repaint();
}

void CProgressDlg::SetGroupText(const QString& text)
{
    Item<QLabel>(kGroupText)->setText(text);
    if (isVisible())
        repaint();
}

void CProgressDlg::SetRange(int upper)
{
    Item<QProgressBar>(kBar)->setRange(0, upper);
    if (isVisible())
        repaint();
}

void CProgressDlg::SetPos(int position)
{
    Item<QProgressBar>(kBar)->setValue(position);
    if (isVisible())
        repaint();
}

void CProgressDlg::Place(const QWidget* mainWindow)
{
    if (isVisible()) {
        activateWindow();
        return;
    }
    // Without a parent the position is on the screen, in client-area sizes.
    const QRect client = mainWindow->rect();
    move(client.width() / 3, client.bottom() + 1 - client.height() / 5 - client.top());
}

void CProgressDlg::PlaceByWindow(const QWidget* mainWindow)
{
    const QRect window = mainWindow->frameGeometry();
    move(window.left() + window.width() / 3, window.top() + window.height() - window.height() / 5);
    if (isVisible())
        repaint();
}
