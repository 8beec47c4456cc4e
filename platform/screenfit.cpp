#include "platform/screenfit.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The smallest client area the window's content allows.
QSize LeastSize(const QWidget* window)
{
    QSize least = window->minimumSize();
    if (window->layout())
        least = least.expandedTo(window->layout()->minimumSize());
    return least;
}

// Moves the window's content (its layout, or its children where they are
// placed by hand) into a scroll area that fills the window.
void ScrollContent(QWidget* window)
{
    auto* content = new QWidget;
    if (QLayout* layout = window->layout()) {
        content->setLayout(layout); // takes the layout and its widgets from the window
    } else {
        content->setMinimumSize(window->size());
        const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            if (child->isWindow())
                continue;
            const bool hidden = child->isHidden();
            const QRect geometry = child->geometry();
            child->setParent(content);
            child->setGeometry(geometry);
            child->setHidden(hidden);
        }
    }
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScrollPane(content, window));
    layout->activate();
}

// A layout's items measure afresh.
void Invalidate(QLayoutItem* item)
{
    item->invalidate();
    if (QLayout* layout = item->layout()) {
        for (int k = 0; QLayoutItem* child = layout->itemAt(k); ++k)
            Invalidate(child);
    }
}

} // namespace

// While one lives, the window's scroll panes ask for room for their whole
// content, so that its least size is the least that scrolls nothing.
class ScrollPanesCountedWhole {
public:
    explicit ScrollPanesCountedWhole(QWidget* window)
        : m_window(window)
    {
        Count(true);
    }
    ~ScrollPanesCountedWhole() { Count(false); }
    ScrollPanesCountedWhole(const ScrollPanesCountedWhole&) = delete;
    ScrollPanesCountedWhole& operator=(const ScrollPanesCountedWhole&) = delete;

private:
    void Count(bool whole)
    {
        const auto panes = m_window->findChildren<CScrollPane*>();
        for (CScrollPane* pane : panes) {
            if (pane->window() != m_window)
                continue; // another window's, its child
            pane->m_countedWhole = whole;
            pane->updateGeometry();
        }
        if (QLayout* layout = m_window->layout())
            Invalidate(layout);
    }

    QWidget* m_window;
};

namespace {
// The least client size that shows the window's content whole.
QSize WholeSize(QWidget* window)
{
    const ScrollPanesCountedWhole whole(window);
    return LeastSize(window);
}
} // namespace

QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame != client)
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    return QMargins(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 0, 0);
}

void MoveFrameTo(QWidget* window, const QPoint& topLeft)
{
    // A window not made yet is placed by its frame, whatever it will be; a
    // made one by the frame the window system knows, none before the
    // window manager has framed it.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(topLeft);
        return;
    }
    const QMargins frame = FrameMargins(window);
    const QPoint known = window->geometry().topLeft() - window->pos();
    window->move(topLeft + QPoint(frame.left(), frame.top()) - known);
}

QRect FitInside(const QRect& frame, const QRect& area)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void FitToArea(QWidget* window, const QRect& area)
{
    const QMargins margins = FrameMargins(window);
    const QRect wanted = window->geometry().marginsAdded(margins);
    // Too high: a vertical scroll bar will need room beside the content,
    // where the screen has it (too wide: the same below).
    QRect roomy = wanted;
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    if (wanted.height() > area.height())
        roomy.setWidth(wanted.width() + bar);
    if (wanted.width() > area.width())
        roomy.setHeight(wanted.height() + bar);
    const QRect fitted = FitInside(roomy, area);
    if (fitted == wanted)
        return;
    const QSize client = fitted.marginsRemoved(margins).size();
    const QSize least = LeastSize(window);
    if (least.width() > client.width() || least.height() > client.height())
        ScrollContent(window);
    window->resize(client);
    MoveFrameTo(window, fitted.topLeft());
}

void FitToScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        FitToArea(window, screen->availableGeometry());
}

void FitToNewScale(QWidget* window, const QSize& sizeBefore)
{
    // Moved by the program, or onto a screen of the same scale, the window
    // kept its size and needs nothing, unless a smaller screen cut its
    // content: where the screen has room, it is shown whole again.
    const QSize wanted = sizeBefore.expandedTo(WholeSize(window));
    if (window->size() == wanted)
        return;
    window->resize(wanted);
    FitToScreen(window);
}

CScrollPane::CScrollPane(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
}

QSize CScrollPane::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QSize size = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize());
    return size + QSize(frame, frame);
}

QSize CScrollPane::minimumSizeHint() const
{
    if (const QWidget* content = widget(); content && m_countedWhole) {
        const int frame = 2 * frameWidth();
        return content->minimumSizeHint().expandedTo(content->minimumSize()) + QSize(frame, frame);
    }
    // Room for scroll bars only where there is something to scroll.
    return QScrollArea::minimumSizeHint().boundedTo(sizeHint());
}
