// Windows of ours that appear or are activated while the user is at
// another program: each takes no key or click until the user turns to it;
// then every key reaches it. What the user made where is the watch's to
// tell (as on a real X server in desktopfocus_test): here the test says.
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/modalwindows.h"
#include "platform/stopbehindmodal.h"
#include "platform/userpresence.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {
// While one lives the user is where the test says (at the tool or not),
// and modal windows show as in the running tool: no hook answers them.
class Desktop {
public:
    explicit Desktop(bool atTool)
    {
        UserPresence::SetAnswerForTests(atTool);
        SetModalHook(nullptr);
    }
    ~Desktop()
    {
        SetModalHook(m_hook);
        UserPresence::SetAnswerForTests(std::nullopt);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The user turns to the tool (a click on it, the pointer moved onto
    // it, Alt+Tab to it).
    static void UserTurnsToTheTool() { UserPresence::SetAnswerForTests(true); }

private:
    ModalHook* m_hook = CurrentModalHook();
};

class OkCancelDlg : public CDialog {
public:
    OkCancelDlg()
        : CDialog(0)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(AddOkCancelRow());
    }
};

// Keys and a click as the window system brings them, and taken in.
void KeyFromDesktop(QWindow* window, int key)
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}
void ClickFromDesktop(QWindow* window, QPointF at)
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QWindowSystemInterface::handleMouseEvent<Queued>(window, at, window->mapToGlobal(at), held, Qt::LeftButton,
                                                         type);
    }
    QCoreApplication::processEvents();
}

// Once the modal window opened next shows, act on it; one act leaves open
// is cancelled.
void OnceShown(const std::function<void(QWidget* modal, QWindow* shown)>& act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->setProperty("shownByTest", true);
        const auto closed = qScopeGuard([modal] {
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
                dialog->reject();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
        QCoreApplication::processEvents();
        act(modal, modal->windowHandle());
    });
}

// A question, a result, a dialog, a file chooser and a failure's message
// appear while the user is at another program: each asks for no keyboard,
// and Escape typed there that reaches them, at once and long after,
// answers none, nor does a click on one that appeared under the pointer.
// Once the user turns to it, its keys and clicks are the user's. Where the
// user was at the tool, the same Escape answers at once, but a failure's
// message, which takes no key in its first moment. Each is transient for
// the window it belongs to, whether or not that window is active.
TEST(ModalWindows, OneShownWhileTheUserIsElsewhereTakesNothingTillTheUserTurnsToIt)
{
    const struct {
        const char* what;
        std::function<int()> open;
        int escape; // its answer to Escape
        bool failure = false;
    } windows[] = {
        {"a question", [] { return AfxMessageBox(QStringLiteral("Set Running?"), MB_OKCANCEL | MB_ICONQUESTION); },
         IDCANCEL},
        {"a result", [] { return AfxMessageBox(QStringLiteral("Write successful !"), MB_OK); }, IDOK},
        {"a dialog", [] { return OkCancelDlg().DoModal(); }, IDCANCEL},
        {"a file chooser", [] { return CFileDialog(TRUE, QStringLiteral("ocp")).DoModal(); }, IDCANCEL},
        {"a failure's message",
         [] {
             const StopsBehindModal failing([](StopInput::Stops, const std::function<void()>& take) { take(); });
             return AfxMessageBox(QStringLiteral("Station NO: 1 TimeOut !"), MB_OK | MB_ICONERROR);
         },
         IDOK, true},
    };
    QWidget main;
    main.setProperty("shownByTest", true);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const bool elsewhere : {true, false}) {
        for (const auto& window : windows) {
            SCOPED_TRACE(testing::Message() << window.what << (elsewhere ? ", the user elsewhere" : ", at the tool"));
            const Desktop desktop(!elsewhere);
            if (elsewhere)
                QWindowSystemInterface::handleWindowActivated(nullptr);
            else
                main.activateWindow();
            QCoreApplication::processEvents();
            bool stayedOpen = false;
            bool stayedOpenLater = false;
            bool askedForNoKeyboard = false;
            const QWindow* owner = nullptr;
            OnceShown([&](QWidget* modal, QWindow* shown) {
                askedForNoKeyboard = shown->property("_q_showWithoutActivating").toBool();
                owner = shown->transientParent();
                KeyFromDesktop(shown, Qt::Key_Escape);
                stayedOpen = modal->isVisible();
                if (!stayedOpen)
                    return;
                QTest::qWait(ModalWindows::kUnseenMs + 50);
                // A click on one of its buttons would answer it.
                const QList<QPushButton*> buttons = modal->findChildren<QPushButton*>();
                const auto visible = std::ranges::find_if(buttons, &QWidget::isVisible);
                ASSERT_NE(visible, buttons.end());
                ClickFromDesktop(shown, QPointF((*visible)->mapTo(modal, (*visible)->rect().center())));
                KeyFromDesktop(shown, Qt::Key_Escape);
                stayedOpenLater = modal->isVisible();
                if (!stayedOpenLater)
                    return;
                // The user turns to it, and answers it.
                Desktop::UserTurnsToTheTool();
                ClickFromDesktop(shown, QPointF(2, 2));
                shown->requestActivate();
                QCoreApplication::processEvents();
                EXPECT_EQ(QGuiApplication::focusWindow(), shown);
                KeyFromDesktop(shown, Qt::Key_Escape);
                EXPECT_FALSE(modal->isVisible());
            });
            EXPECT_EQ(window.open(), window.escape);
            EXPECT_EQ(stayedOpen, elsewhere || window.failure);
            EXPECT_EQ(stayedOpenLater, elsewhere);
            EXPECT_EQ(askedForNoKeyboard, elsewhere);
            EXPECT_EQ(owner, main.windowHandle());
        }
    }
}

// Once the user turned to a window that appeared elsewhere, every key
// reaches it at once, however it came to the keyboard: a path typed into a
// file chooser at a hand's pace arrives whole.
TEST(ModalWindows, EveryKeyReachesAWindowTheUserTurnedTo)
{
    const Desktop desktop(false);
    QString typed;
    OnceShown([&](QWidget* modal, QWindow* shown) {
        Desktop::UserTurnsToTheTool();
        shown->requestActivate();
        QCoreApplication::processEvents();
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->clear();
        for (const QChar c : QStringLiteral("/tmp/saved")) {
            const int key = c == u'/' ? int(Qt::Key_Slash) : int(Qt::Key_A) + (c.unicode() - u'a');
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                shown, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::processEvents();
        }
        typed = name->text();
    });
    CFileDialog(FALSE, QStringLiteral("ocp")).DoModal();
    EXPECT_EQ(typed, QStringLiteral("/tmp/saved"));
}

// Input the window system brings to a window of ours reaches its widgets
// only where it is the user's: a key, a click (its release with it), a
// turn of the wheel.
TEST(ModalWindows, InputReachesAWindowOnlyWhereItIsTheUsers)
{
    QWidget window;
    window.setProperty("shownByTest", true);
    auto* layout = new QVBoxLayout(&window);
    auto* spin = new QSpinBox;
    auto* button = new QPushButton(QStringLiteral("Go"));
    layout->addWidget(spin);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* shown = window.windowHandle();
    const auto inWindow = [&window](const QWidget* widget) { return QPointF(widget->mapTo(&window, widget->rect().center())); };
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<int()> effect;
    } inputs[] = {
        {"a key", [&] { KeyFromDesktop(shown, Qt::Key_Up); }, [&] { return spin->value(); }},
        {"a click", [&] { ClickFromDesktop(shown, inWindow(button)); }, [&] { return clicks; }},
        {"a turn of the wheel",
         [&] {
             const QPointF at = inWindow(spin);
             QWindowSystemInterface::handleWheelEvent(shown, at, shown->mapToGlobal(at), QPoint(), QPoint(0, 120));
             QCoreApplication::processEvents();
         },
         [&] { return spin->value(); }},
    };
    for (const bool users : {false, true}) {
        for (const auto& input : inputs) {
            SCOPED_TRACE(testing::Message() << input.what << (users ? ", the user's" : ", not the user's"));
            const Desktop desktop(users);
            window.activateWindow();
            spin->setFocus();
            QCoreApplication::processEvents();
            const int before = input.effect();
            input.make();
            EXPECT_EQ(input.effect() != before, users);
        }
    }
}

// The tool brings a window of its own up (the main window as a monitor
// starts, a progress window, the find window) only while the user is at
// the tool, and its tool windows stay above it; where keys follow the
// pointer it takes no explicit focus.
TEST(ModalWindows, TheToolActivatesAWindowOnlyWhileTheUserIsAtIt)
{
    class Raises : public QObject {
    public:
        std::vector<const QObject*> order;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::ZOrderChange)
                order.push_back(watched);
            return false;
        }
    };
    const struct {
        const char* how;
        bool atTool;
        bool keysFollowPointer;
        bool activated;
    } cases[] = {
        {"elsewhere", false, false, false},
        {"at the tool", true, false, true},
        {"at the tool, keys following the pointer", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const Desktop desktop(c.atTool);
        UserPresence::SetAnswerForTests(c.atTool, c.keysFollowPointer);
        QWidget main;
        main.setProperty("shownByTest", true);
        main.show();
        QWidget tool(&main, Qt::Tool);
        tool.setProperty("shownByTest", true);
        tool.show();
        QWindowSystemInterface::handleWindowActivated(nullptr);
        QCoreApplication::processEvents();
        ASSERT_FALSE(main.isActiveWindow());
        Raises raises;
        main.installEventFilter(&raises);
        tool.installEventFilter(&raises);
        UserPresence::Activate(&main);
        QCoreApplication::processEvents();
        EXPECT_EQ(main.isActiveWindow(), c.activated);
        const std::vector<const QObject*> raised = c.atTool ? std::vector<const QObject*> {&main, &tool}
                                                            : std::vector<const QObject*> {};
        EXPECT_EQ(raises.order, raised);
    }
}

// A window manager's minimise hides a modal window the tool waits on: a
// dialog or a file chooser comes back. A modeless one stays as the user
// left it.
TEST(ModalWindows, AModalWindowMinimisedComesBack)
{
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        OkCancelDlg dialog;
        QFileDialog chooser;
        for (QDialog* window : std::initializer_list<QDialog*> {&dialog, &chooser}) {
            window->setModal(modal);
            window->setProperty("shownByTest", true);
            window->show();
            window->setWindowState(Qt::WindowMinimized);
            EXPECT_EQ(QTest::qWaitFor([window] { return !window->isMinimized(); }, 200), modal)
                << window->metaObject()->className();
            window->hide();
        }
    }
}
} // namespace
