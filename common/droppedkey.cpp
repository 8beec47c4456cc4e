#include "common/droppedkey.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {
constexpr int kHintMs = 2500;

// A tool tip would vanish at the key's own release; this hint stays until its
// time is up, the next dropped key moves it, or the field's window closes.
// It lies over the box below the field: clicks go through it to that box,
// so the next keys land where the user clicked.
class RangeHint : public QLabel {
public:
    explicit RangeHint(QWidget* window)
        : QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
    {
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        setAttribute(Qt::WA_ShowWithoutActivating);
        m_timer.setSingleShot(true);
        m_timer.setInterval(kHintMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    }

    void ShowBeside(QWidget* field, const QString& range)
    {
        setText(range);
        adjustSize();
        move(field->mapToGlobal(QPoint(0, field->height() + 2)));
        show();
        // Qt 6.4's X11 platform can show the window without its empty
        // input shape: set the flag anew on the shown window.
        windowHandle()->setFlag(Qt::WindowTransparentForInput, false);
        windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
        raise();
        m_timer.start();
    }

private:
    QTimer m_timer;
};

QPointer<RangeHint> g_hint;
} // namespace

void NoteDroppedKey(QWidget* field, const QString& range)
{
    QApplication::beep();
    if (!field || range.isEmpty())
        return;
    QWidget* window = field->window();
    if (g_hint && g_hint->parentWidget() != window)
        delete g_hint.data();
    if (!g_hint)
        g_hint = new RangeHint(window);
    g_hint->ShowBeside(field, range);
}

QString RangeHintText(double lo, double hi, int decimals)
{
    return QString::number(lo, 'f', decimals) + u'~' + QString::number(hi, 'f', decimals);
}

QString DroppedKeyHint() { return g_hint && g_hint->isVisible() ? g_hint->text() : QString(); }
