#pragma once
// Windows that fit the screen at any size and scale: a window larger than
// the screen's free area shrinks to it, its page scrolling, and always lies
// inside the area, so that its buttons can be reached.
#include <QMargins>
#include <QRect>
#include <QScrollArea>

class QWidget;

// The window manager's frame around the window's client area; before it
// has framed the window, a title bar is assumed.
QMargins FrameMargins(const QWidget* window);
// Moves the window so that its frame (FrameMargins) starts at topLeft.
void MoveFrameTo(QWidget* window, const QPoint& topLeft);

// Where a window's frame goes on a free area: its own size, no larger than
// the area, moved as little as needed to lie inside it.
QRect FitInside(const QRect& frame, const QRect& area);

// Shrinks the window to the area and moves it inside. A window that cannot
// shrink so far (a fixed size, or content with a larger minimum) first gets
// its content in a scroll area.
void FitToArea(QWidget* window, const QRect& area);
// The same on the free area of the window's screen.
void FitToScreen(QWidget* window);
// Moved by the window system to a screen of another scale, a window keeps
// its device pixels, which there are another size for its content (half of
// it at twice the scale): it takes back the size it had before, no less
// than its content needs to show whole (scrolling nothing, what a smaller
// screen cut included), and keeps to the new screen as FitToScreen does.
void FitToNewScale(QWidget* window, const QSize& sizeBefore);

// A scroll area that asks for its whole content's size, and gives way to
// scroll bars only when its window cannot have that much room; it never
// needs more room than its content.
class CScrollPane : public QScrollArea {
public:
    explicit CScrollPane(QWidget* content, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    friend class ScrollPanesCountedWhole;
    // Its least is its content's whole least (a window's size that scrolls
    // nothing is being measured).
    bool m_countedWhole = false;
};
