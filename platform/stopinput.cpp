#include "platform/stopinput.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include <algorithm>

namespace {
const char* kStopProperty = "stopControl";

// What the user does to a window; the rest is the program's own.
bool IsUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: // sent by the key map, never marked spontaneous
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return event->spontaneous();
    default:
        return false;
    }
}

bool IsMouse(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// A STOP command's key pressed in a window: the window may be left
// inactive (no window manager after a dialog), when its widgets run their
// window's keys themselves.
bool IsStopKey(const QWidget* widget, const QEvent* event)
{
    if (!widget || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
    const QList<QAction*> keys = widget->window()->actions();
    return std::any_of(keys.begin(), keys.end(),
                       [&pressed](const QAction* key) { return StopInput::IsMarked(key) && key->shortcut() == pressed; });
}

// The input is aimed at a STOP: its control, a tool button, menu item or
// key of a STOP command, or a STOP key of a picture.
bool AimedAtStop(QObject* receiver, const QEvent* event)
{
    if (StopInput::IsMarked(receiver) || IsStopKey(qobject_cast<const QWidget*>(receiver), event))
        return true;
    if (const auto* button = qobject_cast<QToolButton*>(receiver))
        return StopInput::IsMarked(button->defaultAction());
    const auto* mouse = IsMouse(event) ? static_cast<const QMouseEvent*>(event) : nullptr;
    if (const auto* menu = qobject_cast<QMenu*>(receiver))
        return StopInput::IsMarked(mouse ? menu->actionAt(mouse->position().toPoint()) : menu->activeAction());
    if (const auto* areas = dynamic_cast<const StopAreas*>(receiver))
        return mouse && areas->IsStopAt(mouse->position().toPoint());
    return false;
}

bool Within(const QWidget* widget, const QWidget* window)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == window)
            return true;
    }
    return false;
}

class StopFilter : public QObject {
public:
    StopFilter()
        : m_modalAtStart(QApplication::activeModalWidget())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~StopFilter() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!IsUserInput(event))
            return false;
        const auto* widget = qobject_cast<QWidget*>(receiver);
        // A window's input reaches its widgets, and is judged there.
        if (!widget && event->type() != QEvent::Shortcut)
            return false;
        if (AimedAtStop(receiver, event) || InNewModal(widget))
            return false;
        // Dropped, and taken as handled: no parent gets it instead. A window
        // asked to close stays open.
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

private:
    bool InNewModal(const QWidget* widget) const
    {
        const QWidget* modal = QApplication::activeModalWidget();
        return widget && modal && modal != m_modalAtStart && Within(widget, modal);
    }

    QPointer<QWidget> m_modalAtStart;
};

int g_holds = 0;
StopFilter* g_filter = nullptr;
} // namespace

namespace StopInput {
void Mark(QObject* control)
{
    if (control)
        control->setProperty(kStopProperty, true);
}

bool IsMarked(const QObject* control) { return control && control->property(kStopProperty).toBool(); }
} // namespace StopInput

StopOnlyInput::StopOnlyInput()
{
    if (g_holds++ == 0 && qobject_cast<QApplication*>(QCoreApplication::instance()))
        g_filter = new StopFilter;
}

StopOnlyInput::~StopOnlyInput()
{
    if (--g_holds > 0)
        return;
    delete g_filter;
    g_filter = nullptr;
}
