#include "common/progressdlg.h"
#include "platform/dataexchange.h"
#include "platform/userpresence.h"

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
    m_templateSize = size();
    AddControl(kOperationText, new QLabel(this));
    AddControl(kGroupText, new QLabel(this));
    auto* bar = AddControl(kBar, new QProgressBar(this));
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    FitLabels();
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kGroupText, m_stGroup);
    DDX_Control(pDX, kBar, m_ctlProgress);
    DDX_Text(pDX, kOperationText, m_strOperation);
    if (!pDX->m_bSaveAndValidate)
        FitLabels();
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

// The thread is blocked in the transfer, so a change is painted at once;
// only a change, and only the control that changed.
void CProgressDlg::SetGroupText(const QString& text)
{
    auto* label = Item<QLabel>(kGroupText);
    if (label->text() == text)
        return;
    label->setText(text);
    if (FitLabels())
        RepaintIfShown(this);
    else
        RepaintIfShown(label);
}

void CProgressDlg::SetRange(int upper)
{
    auto* bar = Item<QProgressBar>(kBar);
    if (bar->minimum() == 0 && bar->maximum() == upper)
        return;
    bar->setRange(0, upper);
    RepaintIfShown(bar);
}

void CProgressDlg::SetPos(int position)
{
    // The bar repaints itself at once when the change shows.
    Item<QProgressBar>(kBar)->setValue(position);
}

void CProgressDlg::RepaintIfShown(QWidget* widget)
{
    if (isVisible())
        widget->repaint();
}

bool CProgressDlg::FitLabels()
{
    // The template's places are the least each label gets; a longer text
    // widens its label, moves the group line along and widens the window.
    auto* operation = Item<QLabel>(kOperationText);
    auto* group = Item<QLabel>(kGroupText);
    auto* bar = Item<QProgressBar>(kBar);
    const QRect operationPlace = MapDialogRect(3, 2, 99, 8);
    const QRect groupPlace = MapDialogRect(109, 2, 85, 8);
    const QRect barPlace = MapDialogRect(2, 14, 194, 11);
    const int margin = MapDialogRect(0, 0, 4, 0).width();

    QRect operationRect = operationPlace;
    operationRect.setWidth(std::max(operationPlace.width(), operation->sizeHint().width()));
    QRect groupRect = groupPlace;
    groupRect.moveLeft(std::max(groupPlace.left(), operationRect.right() + 1 + margin));
    groupRect.setWidth(std::max(groupPlace.width(), group->sizeHint().width()));
    const int width = std::max(m_templateSize.width(), groupRect.right() + 1 + margin / 2);
    QRect barRect = barPlace;
    barRect.setWidth(width - 2 * barPlace.left());

    if (operation->geometry() == operationRect && group->geometry() == groupRect && this->width() == width)
        return false;
    operation->setGeometry(operationRect);
    group->setGeometry(groupRect);
    bar->setGeometry(barRect);
    setFixedSize(width, m_templateSize.height());
    return true;
}
void CProgressDlg::Place(const QWidget* mainWindow)
{
    if (isVisible()) {
        UserPresence::Activate(this);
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
