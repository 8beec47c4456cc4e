// Modal windows of ours appearing while another program holds the
// keyboard: each leaves the keyboard there and takes no key made before it
// could be seen; the user who sees it chooses it and answers it.
#include "platform/desktopfocus.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/modalwindows.h"
#include "platform/stopbehindmodal.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <optional>

namespace {
using DesktopFocus::Holder;

int g_keyboardGivenBack = 0;
bool CountGivenBack(const DesktopFocus::Keyboard&)
{
    ++g_keyboardGivenBack;
    return true;
}

// While one lives the desktop answers that holder, and modal windows show
// as in the running tool: no hook answers them.
class Desktop {
public:
    explicit Desktop(Holder holder)
    {
        DesktopFocus::SetAnswerForTests(holder);
        DesktopFocus::SetGiveBackForTests(CountGivenBack);
        g_keyboardGivenBack = 0;
        SetModalHook(nullptr);
    }
    ~Desktop()
    {
        SetModalHook(m_hook);
        DesktopFocus::SetGiveBackForTests(nullptr);
        DesktopFocus::SetAnswerForTests(std::nullopt);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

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
// appear while another program holds the keyboard, and Escape typed there
// reaches them at once: it answers none, the keyboard is given back as each
// takes it. Once seen, a click chooses it, and its keys are the user's.
// Where the tool held the keyboard, the same Escape answers at once, but a
// failure's message, which takes no key in its first moment.
TEST(ModalWindows, OneShownWhileAnotherProgramHoldsTheKeyboardLeavesItThere)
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
    for (const Holder holder : {Holder::OtherProgram, Holder::Ours}) {
        for (const auto& window : windows) {
            const bool elsewhere = holder == Holder::OtherProgram;
            SCOPED_TRACE(testing::Message() << window.what << (elsewhere ? ", another program focused" : ", ours"));
            const Desktop desktop(holder);
            bool stayedOpen = false;
            int givenBack = -1;
            bool focusedAtOnce = false;
            OnceShown([&](QWidget* modal, QWindow* shown) {
                focusedAtOnce = QGuiApplication::focusWindow() == shown;
                givenBack = g_keyboardGivenBack;
                KeyFromDesktop(shown, Qt::Key_Escape);
                stayedOpen = modal->isVisible();
                if (!stayedOpen)
                    return;
                // Seen, it is chosen by a click and answered.
                QTest::qWait(ModalWindows::kUnseenMs + 50);
                ClickFromDesktop(shown, QPointF(2, 2));
                shown->requestActivate();
                QCoreApplication::processEvents();
                EXPECT_EQ(QGuiApplication::focusWindow(), shown);
                KeyFromDesktop(shown, Qt::Key_Escape);
                EXPECT_FALSE(modal->isVisible());
            });
            EXPECT_EQ(window.open(), window.escape);
            EXPECT_EQ(stayedOpen, elsewhere || window.failure);
            EXPECT_EQ(givenBack, elsewhere ? 1 : 0);
            EXPECT_EQ(focusedAtOnce, !elsewhere);
        }
    }
}

// A window that takes the keyboard later without a click of the user's (its
// own request met late, or the window manager's choice) takes no key in the
// moment after: it was typed at the program that had it. The same keys a
// moment later are its own.
TEST(ModalWindows, KeysJustAfterAWindowTookTheKeyboardFromAnotherProgramAreNotItsAnswer)
{
    const Desktop desktop(Holder::OtherProgram);
    bool answeredAtOnce = true;
    bool answeredOnceSeen = false;
    OnceShown([&](QWidget* modal, QWindow* shown) {
        QTest::qWait(ModalWindows::kUnseenMs + 50);
        shown->requestActivate();
        QCoreApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusWindow(), shown);
        KeyFromDesktop(shown, Qt::Key_Return);
        answeredAtOnce = !modal->isVisible();
        QTest::qWait(ModalWindows::kUnseenMs + 50);
        KeyFromDesktop(shown, Qt::Key_Return);
        answeredOnceSeen = !modal->isVisible();
    });
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Set Running?"), MB_OKCANCEL | MB_ICONQUESTION), IDOK);
    EXPECT_FALSE(answeredAtOnce);
    EXPECT_TRUE(answeredOnceSeen);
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
