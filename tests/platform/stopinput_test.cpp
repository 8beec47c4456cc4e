// Input held to the STOPs while a failed request is decided: only what is
// aimed at a STOP reaches its target, and a menu opens on the way to one;
// the program's own events, a modal window a STOP opened, and everything
// once the hold ends go as usual.
#include "platform/command.h"
#include "platform/desktopfocus.h"
#include "platform/modalwindows.h"
#include "platform/userpresence.h"
#include "platform/screenfit.h"
#include "platform/stopbehindmodal.h"
#include "platform/stopinput.h"
#include "support/inputduringwait.h"
#include "support/screenofscaletwo.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr UINT kStopCommand = 100;
constexpr UINT kLinkCommand = 101;

// A move and a click as the window system brings them to a window, at a
// moment of the user's: the window sends each to the widget under it when
// taken.
void MoveIn(QWindow* handle, QPoint global, int atMs)
{
    qt_handleMouseEvent(handle, handle->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                        {}, atMs);
}

// A press or release of the left button.
void ButtonIn(QWindow* handle, QPoint global, QEvent::Type type, int atMs)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(handle, handle->mapFromGlobal(global), global, held, Qt::LeftButton, type, {}, atMs);
}

void ClickIn(QWindow* handle, QPoint global, int atMs)
{
    MoveIn(handle, global, atMs);
    ButtonIn(handle, global, QEvent::MouseButtonPress, atMs + 1);
    ButtonIn(handle, global, QEvent::MouseButtonRelease, atMs + 2);
}

QPoint CenterOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// A picture whose left half is a STOP key.
class StopPicture : public QWidget, public StopAreas {
public:
    using QWidget::QWidget;
    bool IsStopAt(const QPoint& point) const override { return point.x() < width() / 2; }
    QRegion StopRegion() const override { return QRect(0, 0, width() / 2, height()); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A view that runs its window's keys itself, as a window the window system
// left inactive gets them.
class KeyView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        for (QAction* key : window()->actions())
            if (key->shortcut() == QKeySequence(event->keyCombination()))
                key->trigger();
    }
};

class HeldInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // STOP, RUN and the picture lie far enough from the window's origin
        // and from each other that a press read at any other scale (1.25,
        // 1.5, 2 or their inverse) misses them all.
        window.resize(480, 280);
        stop = Button("STOP", {160, 100});
        StopInput::Mark(stop);
        run = Button("RUN", {260, 100});
        picture = new StopPicture(&window);
        picture->setGeometry(160, 180, 100, 40);
        edit = new QLineEdit(&window);
        edit->setGeometry(0, 90, 100, 24);
        view = new KeyView(&window);
        view->setGeometry(0, 120, 100, 24);
        commands.On(kStopCommand, [this] { ++stopCommands; });
        commands.On(kLinkCommand, [this] { ++linkCommands; });
        stopTool = ToolButton(kStopCommand, 120);
        linkTool = ToolButton(kLinkCommand, 180);
        Key(kStopCommand, "Ctrl+T", Qt::ApplicationShortcut);
        Key(kLinkCommand, "Ctrl+L", Qt::ApplicationShortcut);
        Key(kStopCommand, "F5", Qt::WindowShortcut); // the window is left inactive
        Key(kLinkCommand, "F6", Qt::WindowShortcut);
        bar = new QMenuBar(&window);
        bar->setGeometry(240, 0, 150, 24);
        menu = bar->addMenu(QStringLiteral("&Operation"));
        commands.Bind(menu->addAction(QStringLiteral("S&top")), kStopCommand);
        menuLink = commands.Bind(menu->addAction(QStringLiteral("&Link")), kLinkCommand);
        // Marked after the bindings: those bound before are marked too.
        commands.MarkStop(kStopCommand, StopInput::Stops::Logic);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPushButton* Button(const char* text, QPoint at)
    {
        auto* button = new QPushButton(QString::fromLatin1(text), &window);
        button->setGeometry(QRect(at, QSize(50, 30)));
        QObject::connect(button, &QPushButton::clicked, [this, button] { ++clicks[button]; });
        return button;
    }
    QToolButton* ToolButton(UINT id, int x)
    {
        auto* button = new QToolButton(&window);
        button->setDefaultAction(commands.Bind(new QAction(QStringLiteral("tool"), &window), id));
        button->setGeometry(x, 0, 50, 30);
        return button;
    }
    void Key(UINT id, const char* sequence, Qt::ShortcutContext context)
    {
        auto* key = new QAction(&window);
        key->setShortcut(QKeySequence(QString::fromLatin1(sequence)));
        key->setShortcutContext(context);
        window.addAction(commands.BindKey(key, id));
    }
    static void Click(QWidget* widget, QPoint at = {10, 10}) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }

    // Everything the user does in the window, once.
    void DoEverything()
    {
        Click(stop);
        Click(run);
        Click(stopTool);
        Click(linkTool);
        Click(picture, {10, 10});  // the STOP key
        Click(picture, {90, 10});  // beside it
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_F5);
        QTest::keyClick(view, Qt::Key_F6);
        QTest::keyClicks(edit, QStringLiteral("12"));
        // The menu bar's menu: opened by a click, Link chosen, closed; then
        // opened by Alt+O and Stop chosen by its letter.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menuLink).center());
        if (menu->isVisible())
            QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_T);
        EXPECT_FALSE(menu->isVisible());
        PressCloseBox(&window);
    }

    // The desktop's scale back to 1 once the window is gone.
    struct Unscaled {
        ~Unscaled() { QHighDpiScaling::setGlobalFactor(1); }
    } unscaled;
    QWidget window;
    CommandRegistry commands;
    QPushButton* stop = nullptr;
    QPushButton* run = nullptr;
    StopPicture* picture = nullptr;
    QLineEdit* edit = nullptr;
    KeyView* view = nullptr;
    QToolButton* stopTool = nullptr;
    QToolButton* linkTool = nullptr;
    QMenuBar* bar = nullptr;
    QMenu* menu = nullptr;
    QAction* menuLink = nullptr;
    std::map<QPushButton*, int> clicks;
    int stopCommands = 0;
    int linkCommands = 0;
};

TEST_F(HeldInput, OnlyWhatIsAimedAtAStopGetsThrough)
{
    {
        const StopOnlyInput held;
        DoEverything();
        EXPECT_EQ(clicks[stop], 1);
        EXPECT_EQ(clicks[run], 0);
        EXPECT_EQ(stopCommands, 4) << "its tool button, its keys and its menu item";
        EXPECT_EQ(linkCommands, 0);
        EXPECT_EQ(picture->presses, 1);
        EXPECT_EQ(edit->text(), QString());
        EXPECT_TRUE(window.isVisible()) << "the close box is dropped";

        // The program's own events are no input.
        run->click();
        EXPECT_EQ(clicks[run], 1);
        edit->setText(QStringLiteral("3"));
        EXPECT_EQ(edit->text(), "3");
    }
    // The hold over, everything goes as before.
    edit->clear();
    DoEverything();
    EXPECT_EQ(clicks[stop], 2);
    EXPECT_EQ(clicks[run], 2);
    EXPECT_EQ(stopCommands, 8);
    EXPECT_EQ(linkCommands, 4);
    EXPECT_EQ(picture->presses, 3);
    EXPECT_EQ(edit->text(), "12");
    EXPECT_FALSE(window.isVisible());
}

// Holds overlap: input is held until the last ends. A modal window opened
// while input is held (a STOP's own message) takes its input; the one that
// was up before the hold does not, and a window closed by the program
// closes.
TEST_F(HeldInput, AModalWindowOpenedWhileHeldTakesItsInput)
{
    QDialog before(&window);
    before.setModal(true);
    QPushButton* beforeButton = new QPushButton(&before);
    int beforeClicks = 0;
    QObject::connect(beforeButton, &QPushButton::clicked, [&] { ++beforeClicks; });
    before.show();

    auto outer = std::make_unique<StopOnlyInput>();
    {
        const StopOnlyInput inner;
        QDialog message(&window);
        message.setModal(true);
        QPushButton* ok = new QPushButton(&message);
        QObject::connect(ok, &QPushButton::clicked, &message, &QDialog::accept);
        message.show();
        Click(ok);
        EXPECT_EQ(message.result(), QDialog::Accepted);
        message.close();

        Click(beforeButton);
        EXPECT_EQ(beforeClicks, 0);
    }
    Click(run);
    EXPECT_EQ(clicks[run], 0) << "held till the last hold ends";
    before.close();
    EXPECT_FALSE(before.isVisible());
    outer.reset();
    Click(run);
    EXPECT_EQ(clicks[run], 1);
}

// Tab and Backtab are the keyboard's way to a STOP button: they move the
// focus, and the focused STOP's key is taken; the focus reaches no other
// press.
TEST_F(HeldInput, TabMovesTheFocusToAStopButtonWhoseKeyIsTaken)
{
    run->setFocus();
    const StopOnlyInput held;
    QTest::keyClick(run, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), stop);
    QTest::keyClick(stop, Qt::Key_Space);
    EXPECT_EQ(clicks[stop], 1);
    QTest::keyClick(stop, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), run);
    QTest::keyClick(run, Qt::Key_Space);
    EXPECT_EQ(clicks[run], 0);
    // A text box does not take the Tab as text.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_NE(QApplication::focusWidget(), edit);
}

// A list open when the request failed is a way to a STOP: a press beside
// it or Escape closes it as it would without a failure, and the presses
// the window system sent the list meanwhile (it held the pointer) go to
// what lay under it: a STOP's is taken, any other's dropped, and a click
// in the list picks nothing. A press on the STOP is remembered, taken or
// not.
TEST_F(HeldInput, AnOpenListClosesAndThePressesBehindItGoToWhatLayUnder)
{
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    list->setGeometry(120, 150, 60, 24);
    list->show();
    const auto popup = [list] { return list->view()->window()->windowHandle(); };
    const struct {
        const char* how;
        std::function<void()> moves;
        int stops;
        bool landed;
    } cases[] = {
        {"a click beside the list, then on STOP",
         [&] {
             ClickIn(popup(), window.mapToGlobal(QPoint(300, 180)), 1000);
             ClickIn(popup(), CenterOf(stop), 1150);
         },
         1, true},
        {"two clicks on STOP: the first closes the list", [&] {
             ClickIn(popup(), CenterOf(stop), 1000);
             ClickIn(popup(), CenterOf(stop), 1150);
         },
         1, true},
        {"Escape, then a click on STOP",
         [&] {
             QTest::keyClick(list->view(), Qt::Key_Escape);
             ClickIn(popup(), CenterOf(stop), 1150);
         },
         1, true},
        {"a click in the list, Down and Enter, Escape, then a click on RUN",
         [&] {
             QAbstractItemView* items = list->view();
             Click(items->viewport(), items->visualRect(list->model()->index(2, 0)).topLeft() + QPoint(4, 4));
             QTest::keyClick(items, Qt::Key_Down);
             QTest::keyClick(items, Qt::Key_Return);
             EXPECT_TRUE(items->isVisible()) << "nothing picked";
             QTest::keyClick(items, Qt::Key_Escape);
             ClickIn(popup(), CenterOf(run), 1300);
         },
         0, false},
        {"one click on STOP: it only closes the list", [&] { ClickIn(popup(), CenterOf(stop), 1000); }, 0, true},
        {"Down and Return pick nothing in the list; one click on STOP then only closes it",
         [&] {
             for (const int key : {Qt::Key_Down, Qt::Key_Return}) {
                 qt_handleKeyEvent(popup(), QEvent::KeyPress, key, {});
                 qt_handleKeyEvent(popup(), QEvent::KeyRelease, key, {});
             }
             ClickIn(popup(), CenterOf(stop), 1200);
         },
         0, true},
    };
    for (const auto& way : cases) {
        SCOPED_TRACE(way.how);
        clicks.clear();
        list->setCurrentIndex(0);
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }, 2000));
        ASSERT_EQ(QApplication::activePopupWidget(), list->view()->window());
        {
            const StopOnlyInput held;
            EXPECT_TRUE(StopInput::PopupOpen());
            way.moves();
            EXPECT_FALSE(list->view()->isVisible());
            EXPECT_EQ(StopInput::TakeLandedOnStop().has_value(), way.landed);
        }
        EXPECT_EQ(clicks[stop], way.stops);
        EXPECT_EQ(clicks[run], 0);
        EXPECT_EQ(list->currentIndex(), 0);
    }
}

// Where a point of a widget lies in the screen's own pixels, as the window
// system has it: a scaled desktop's, on any of its screens.
QPointF PixelOf(const QWidget* widget, QPoint at)
{
    const QWindow* window = widget->window()->windowHandle();
    return QPointF(window->handle()->geometry().topLeft())
           + QPointF(widget->mapTo(widget->window(), at)) * window->devicePixelRatio();
}

// What the window system brings to a window, queued as it queues it: the
// toolkit's modality meets it when the event loop takes it. Positions are
// the screen's own pixels. A move, or a press or release of the left button.
void MouseFromWindowSystem(QWindow* window, QPointF pixel, QEvent::Type type)
{
    const QPointF at = pixel - QPointF(window->handle()->geometry().topLeft());
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at, pixel, held, button, type);
}

// A click there: the pointer moved there, the button pressed and let go.
void PressFromWindowSystem(QWindow* window, QPointF pixel)
{
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        MouseFromWindowSystem(window, pixel, type);
}

// A finger put down and lifted, as a touch screen brings it.
void TouchFromWindowSystem(QWindow* window, QPointF pixel)
{
    static QPointingDevice* const screen = QTest::createTouchDevice();
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    for (const QEventPoint::State state : {QEventPoint::State::Pressed, QEventPoint::State::Released}) {
        QWindowSystemInterface::TouchPoint finger;
        finger.id = 1;
        finger.state = state;
        finger.area = QRectF(pixel - QPointF(2, 2), QSizeF(4, 4));
        finger.pressure = state == QEventPoint::State::Pressed ? 1 : 0;
        QWindowSystemInterface::handleTouchEvent<Queued>(window, screen, {finger});
    }
}

void TypeFromWindowSystem(QWindow* window, int key, Qt::KeyboardModifiers modifiers = {})
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    const QString text = key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde ? QString(QChar(key)).toLower() : QString();
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers, text);
}

// What the window system queued, and what that posted, taken in.
void TakeInput()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The desktop the window is shown on: one screen of that scale, or two side
// by side, of scale 1 and 2, the window across them, its origin on the
// first and its STOP, RUN and picture on the second, whose scale it takes.
struct Desktop {
    qreal scale = 1;
    bool acrossScreens = false;
    qreal WindowScale() const { return acrossScreens ? 2 : scale; }
};

void PrintTo(const Desktop& desktop, std::ostream* out)
{
    if (desktop.acrossScreens)
        *out << "across screens of scale 1 and 2";
    else
        *out << "scale " << desktop.scale;
}

// The same window on each desktop.
class HeldInputScaled : public HeldInput, public ::testing::WithParamInterface<Desktop> {
protected:
    void SetUp() override
    {
        QHighDpiScaling::setGlobalFactor(GetParam().scale);
        if (GetParam().acrossScreens)
            screens.emplace();
        HeldInput::SetUp();
        if (GetParam().acrossScreens)
            PlaceAcrossScreens();
        ASSERT_DOUBLE_EQ(window.windowHandle()->devicePixelRatio(), GetParam().WindowScale());
    }

    void PlaceAcrossScreens()
    {
        // Low on the screen: the further from its top, the further a global
        // position strays.
        const QRect second = ScreenOfScaleTwo::Screen()->geometry();
        window.move(second.left() - 100, second.top() + 110);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.screen() == ScreenOfScaleTwo::Screen(); }, 2000));
        const int border = QHighDpi::toNativePixels(second, ScreenOfScaleTwo::Screen()).left();
        ASSERT_LT(PixelOf(&window, {}).x(), border);
        ASSERT_GE(PixelOf(stop, {}).x(), border);
    }

    std::optional<ScreenOfScaleTwo> screens;
};

INSTANTIATE_TEST_SUITE_P(Desktops, HeldInputScaled,
                         ::testing::Values(Desktop {1.0}, Desktop {1.25}, Desktop {1.5}, Desktop {2.0},
                                           Desktop {1.0, true}));

// While a failure's message shows, a press on a STOP behind it reaches the
// message's taker, which gives it to the STOP as the user made it: its
// button, its picture key (clicked or touched), its key typed in the
// message. Anything else
// stays behind the message, and once the message is gone nothing is taken.
// The desktop's scale changes none of it, nor a window across screens of
// two scales: a press is read where its own window says it landed.
TEST_P(HeldInputScaled, AStopPressedBehindAFailuresMessageIsHandedOn)
{
    {
        QDialog message(&window);
        message.setProperty("shownByTest", true);
        message.setModal(true);
        message.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
        ASSERT_EQ(QGuiApplication::modalWindow(), message.windowHandle());
        QWindow* behind = window.windowHandle();
        std::vector<StopInput::Stops> pressed;
        {
            const StopsBehindModal taker([&pressed](StopInput::Stops stops, const std::function<void()>& take) {
                pressed.push_back(stops);
                take();
            });
            PressFromWindowSystem(behind, PixelOf(run, {25, 15}));
            PressFromWindowSystem(behind, PixelOf(picture, {90, 10})); // beside its STOP key
            PressFromWindowSystem(behind, PixelOf(stop, {25, 15}));
            PressFromWindowSystem(behind, PixelOf(picture, {10, 10}));
            TouchFromWindowSystem(behind, PixelOf(picture, {10, 30}));
            TypeFromWindowSystem(message.windowHandle(), Qt::Key_F6);
            TypeFromWindowSystem(message.windowHandle(), Qt::Key_F5);
            TakeInput();
            using enum StopInput::Stops;
            EXPECT_EQ(pressed, (std::vector<StopInput::Stops> {Motor, Motor, Motor, Logic}));
            EXPECT_EQ(clicks[stop], 1);
            EXPECT_EQ(clicks[run], 0);
            EXPECT_EQ(picture->presses, 2);
            EXPECT_EQ(stopCommands, 1);
            EXPECT_EQ(linkCommands, 0);
            EXPECT_TRUE(message.isVisible());
        }
        PressFromWindowSystem(behind, PixelOf(stop, {25, 15}));
        TypeFromWindowSystem(message.windowHandle(), Qt::Key_F5);
        TakeInput();
        EXPECT_EQ(clicks[stop], 1);
        EXPECT_EQ(stopCommands, 1);
    }
}

// While input is held, the STOP a press landed on is remembered, read where
// the window the press was brought to says it landed: none on RUN, a
// motor's on STOP and on the picture's key. A list open then holds the
// pointer: a press beside it (it closes the list), its release and the
// next click, brought to the list's window still, land on what lies there.
TEST_P(HeldInputScaled, TheStopAPressLandedOnWhileHeldIsRemembered)
{
    using enum StopInput::Stops;
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("1"), QStringLiteral("2")});
    list->setGeometry(20, 240, 60, 24);
    list->show();
    {
        const StopOnlyInput held;
        QWindow* handle = window.windowHandle();
        PressFromWindowSystem(handle, PixelOf(run, {25, 15}));
        TakeInput();
        EXPECT_EQ(StopInput::TakeLandedOnStop(), std::nullopt);
        PressFromWindowSystem(handle, PixelOf(stop, {25, 15}));
        TakeInput();
        EXPECT_EQ(StopInput::TakeLandedOnStop(), Motor);
        PressFromWindowSystem(handle, PixelOf(picture, {10, 10}));
        TakeInput();
        EXPECT_EQ(StopInput::TakeLandedOnStop(), Motor);
    }
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }, 2000));
    QWindow* popup = list->view()->window()->windowHandle();
    ASSERT_FALSE(QRectF(popup->handle()->geometry()).contains(PixelOf(stop, {25, 15})));
    {
        const StopOnlyInput held;
        MouseFromWindowSystem(popup, PixelOf(stop, {25, 15}), QEvent::MouseButtonPress);
        TakeInput();
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(StopInput::TakeLandedOnStop(), Motor);
        MouseFromWindowSystem(popup, PixelOf(stop, {25, 15}), QEvent::MouseButtonRelease);
        TakeInput();
        EXPECT_EQ(StopInput::TakeLandedOnStop(), Motor);
        PressFromWindowSystem(popup, PixelOf(stop, {25, 15}));
        TakeInput();
        EXPECT_EQ(StopInput::TakeLandedOnStop(), Motor);
    }
    EXPECT_EQ(clicks[stop], 2);
    EXPECT_EQ(clicks[run], 0);
    EXPECT_EQ(picture->presses, 1);
}

// A modal window shown while a failure is met (its message) takes no input
// made before it could be seen: the keys that reach it then are judged as
// in the wait, for the window that had the focus. Tab moves that focus and
// space gives the STOP with the focus its press; a menu's letters and a
// STOP's shortcut reach Stop; Return, Escape and space on anything else
// are dropped, and none answers or closes the message. Once it has been
// seen a moment, its keys are its own.
TEST_F(HeldInput, KeysMadeBeforeAMessageCouldBeSeenAreNotItsOwn)
{
    // RUN, STOP, the text box, in Tab's order.
    QWidget::setTabOrder(run, stop);
    QWidget::setTabOrder(stop, edit);
    const struct {
        const char* how;
        QWidget* focused;
        std::vector<QKeyCombination> keys;
        int stops;
    } cases[] = {
        {"Tab from RUN to STOP, space", run, {Qt::Key_Tab, Qt::Key_Space}, 1},
        {"space on RUN, Return, Escape", run, {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}, 0},
        {"Backtab to STOP, Return", edit, {Qt::Key_Backtab, Qt::Key_Return}, 1},
        {"letters in the text box", edit, {Qt::Key_1, Qt::Key_2}, 0},
        {"Alt+O, then T: Stop in the menu", run, {Qt::AltModifier | Qt::Key_O, Qt::Key_T}, 1},
        {"Alt+O, then L: Link in the menu", run, {Qt::AltModifier | Qt::Key_O, Qt::Key_L}, 0},
        {"Alt held from O to T", run, {Qt::AltModifier | Qt::Key_O, Qt::AltModifier | Qt::Key_T}, 1},
        // A modifier pressed alone on the way to T is no key of the menu's.
        {"Alt+O, Shift alone, then T", run, {Qt::AltModifier | Qt::Key_O, Qt::ShiftModifier | Qt::Key_Shift, Qt::Key_T}, 1},
        {"T alone", run, {Qt::Key_T}, 0},
        {"Stop's shortcut", edit, {Qt::ControlModifier | Qt::Key_T}, 1},
    };
    for (const auto& keys : cases) {
        SCOPED_TRACE(keys.how);
        clicks.clear();
        stopCommands = 0;
        window.activateWindow(); // the last case's message is gone
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        keys.focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), keys.focused);
        std::vector<StopInput::Stops> pressed;
        const StopsBehindModal taker([&pressed](StopInput::Stops stops, const std::function<void()>& take) {
            pressed.push_back(stops);
            take();
        });
        QDialog message(&window);
        message.setProperty("shownByTest", true);
        auto* ok = new QPushButton(QStringLiteral("OK"), &message);
        QObject::connect(ok, &QPushButton::clicked, &message, &QDialog::accept);
        ok->setDefault(true);
        message.setModal(true);
        message.show();
        for (const QKeyCombination key : keys.keys)
            TypeFromWindowSystem(message.windowHandle(), key.key(), key.keyboardModifiers());
        TakeInput();
        EXPECT_TRUE(message.isVisible());
        EXPECT_EQ(pressed.size(), std::size_t(keys.stops));
        EXPECT_EQ(clicks[stop] + stopCommands, keys.stops);
        EXPECT_EQ(linkCommands, 0);
        EXPECT_EQ(clicks[run], 0);
        EXPECT_EQ(edit->text(), QString());

        QTest::qWait(400); // seen
        TypeFromWindowSystem(message.windowHandle(), Qt::Key_Return);
        TakeInput();
        EXPECT_FALSE(message.isVisible()) << "its own key, once seen";
    }
}
// While no window of ours has the focus (the window system left it
// nowhere, as when a dialog closed while a request blocked), Alt+O then T
// at a hand's pace still reach the menu bar's Stop: in the wait, where the
// keys come to a window that is not active, and before a message shown
// then, that belongs to no window, could be seen. The window's own STOP
// key (F5) runs Stop in the wait too.
TEST_F(HeldInput, AStopsKeysReachItWhileNoWindowHasTheFocus)
{
    {
        run->setFocus();
        QWindowSystemInterface::handleWindowActivated(nullptr);
        TakeInput();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        const StopOnlyInput held;
        TypeFromWindowSystem(window.windowHandle(), Qt::Key_F5);
        TakeInput();
        EXPECT_EQ(stopCommands, 1) << "F5, the window's STOP key";
    }
    for (const bool behindMessage : {false, true}) {
        for (const int gapMs : {0, 50, 150}) {
            SCOPED_TRACE(testing::Message() << (behindMessage ? "behind a message" : "in the wait") << ", T "
                                            << gapMs << " ms after Alt+O");
            stopCommands = 0;
            run->setFocus();
            QWindowSystemInterface::handleWindowActivated(nullptr);
            TakeInput();
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
            const StopsBehindModal taker([](StopInput::Stops, const std::function<void()>& take) { take(); });
            const StopOnlyInput held;
            QDialog message;
            message.setProperty("shownByTest", true);
            message.setModal(true);
            if (behindMessage)
                message.show();
            QWindow* keys = behindMessage ? message.windowHandle() : window.windowHandle();
            TypeFromWindowSystem(keys, Qt::Key_O, Qt::AltModifier);
            if (gapMs > 0) {
                TakeInput();
                QTest::qWait(gapMs);
            }
            TypeFromWindowSystem(keys, Qt::Key_T);
            TakeInput();
            EXPECT_EQ(stopCommands, 1);
            EXPECT_EQ(linkCommands, 0);
            EXPECT_FALSE(menu->isVisible());
        }
    }
}

// Keys typed at another program as a message of ours appears, and takes
// the focus from it, were meant for that program (the user's last key was
// there): none reaches a STOP and
// none is handed on as a press. Where no program held the focus (a dialog
// of ours had just closed), the same keys are ours and reach Stop.
TEST_F(HeldInput, KeysTypedAtAnotherProgramAsAMessageAppearsAreNotTheTools)
{
    const auto askTheWindowSystem = qScopeGuard([] { UserPresence::SetAnswerForTests(std::nullopt); });
    const struct {
        const char* how;
        std::vector<QKeyCombination> keys;
    } ways[] = {
        {"Stop's shortcut", {Qt::ControlModifier | Qt::Key_T}},
        {"Alt+O, then T", {Qt::AltModifier | Qt::Key_O, Qt::Key_T}},
    };
    for (const DesktopFocus::Holder holder : {DesktopFocus::Holder::OtherProgram, DesktopFocus::Holder::Nobody}) {
        for (const auto& way : ways) {
            const bool elsewhere = holder == DesktopFocus::Holder::OtherProgram;
            SCOPED_TRACE(testing::Message() << way.how << (elsewhere ? ", another program focused" : ", focus nowhere"));
            stopCommands = 0;
            UserPresence::SetAnswerForTests(!elsewhere);
            QWindowSystemInterface::handleWindowActivated(nullptr);
            TakeInput();
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
            std::vector<StopInput::Stops> pressed;
            const StopsBehindModal taker([&pressed](StopInput::Stops stops, const std::function<void()>& take) {
                pressed.push_back(stops);
                take();
            });
            QDialog message;
            message.setProperty("shownByTest", true);
            message.setModal(true);
            message.show();
            for (const QKeyCombination key : way.keys)
                TypeFromWindowSystem(message.windowHandle(), key.key(), key.keyboardModifiers());
            TakeInput();
            EXPECT_EQ(pressed.size(), elsewhere ? 0u : 1u);
            EXPECT_EQ(stopCommands, elsewhere ? 0 : 1);
            EXPECT_FALSE(menu->isVisible());
            EXPECT_TRUE(message.isVisible());
        }
    }
}

// A way to Stop begun before a message could be seen ends as it began,
// whatever the moment of its next key: Alt+O typed as that moment ends
// opens the menu though its keys' release comes after, and Alt held from
// then takes its letter after; T then chooses Stop. Begun after, the
// same keys are the message's. A case means something only where Alt came
// on its side of that moment, as the message's own clock tells it: a busy
// machine may type it late (or show the message late); such a case is
// still typed through, not judged, and the test is skipped with the reason
// once the rest were judged.
TEST_F(HeldInput, AWayBegunBeforeAMessageCouldBeSeenEndsAsItBegan)
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    const auto key = [](QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)).toLower() : QString();
        QWindowSystemInterface::handleKeyEvent<Queued>(window, type, key, modifiers, text);
        // The window system's events alone: what they posted waits.
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    };
    const struct {
        const char* how;
        int altMs;    // Alt goes down
        int letterMs; // O goes down with it, both go up 100 ms later
        int stops;    // 1: Alt comes before the message could be seen a moment
    } cases[] = {
        {"Alt+O as the moment ends", 230, 230, 1},
        {"Alt then, O after", 230, 400, 1},
        {"Alt+O after", 400, 400, 0},
    };
    QStringList meantNothing;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        stopCommands = 0;
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        run->setFocus();
        const StopsBehindModal taker([](StopInput::Stops, const std::function<void()>& take) { take(); });
        QDialog message(&window);
        message.setProperty("shownByTest", true);
        message.setModal(true);
        message.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
        QElapsedTimer shown;
        shown.start();
        const auto at = [&shown](int ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max<qint64>(0, ms - shown.elapsed())));
        };
        QWindow* keys = message.windowHandle();
        at(c.altMs);
        key(keys, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        // Alt has been judged by now: the message unseen still, it was
        // unseen as Alt came; seen now, Alt may have come on either side.
        const qint64 altAt = shown.elapsed();
        const bool altUnseen = ModalWindows::Unseen() != nullptr;
        const bool meant = altUnseen == (c.stops == 1);
        if (!meant)
            meantNothing << QStringLiteral("\"%1\": Alt came %2 ms after the message was exposed, %3")
                                .arg(QString::fromLatin1(c.how))
                                .arg(altAt)
                                .arg(altUnseen ? QStringLiteral("the message not seen yet")
                                               : QStringLiteral("past its first moment"));
        at(c.letterMs);
        key(keys, QEvent::KeyPress, Qt::Key_O, Qt::AltModifier);
        at(c.letterMs + 100);
        key(keys, QEvent::KeyRelease, Qt::Key_O, Qt::AltModifier);
        key(keys, QEvent::KeyRelease, Qt::Key_Alt, {});
        TakeInput();
        at(c.letterMs + 250);
        TypeFromWindowSystem(keys, Qt::Key_T);
        TakeInput();
        if (meant) {
            EXPECT_EQ(stopCommands, c.stops);
        }
        EXPECT_EQ(linkCommands, 0);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(message.isVisible());
    }
    if (!meantNothing.isEmpty())
        GTEST_SKIP() << "the machine was too busy for the moment a case needs: "
                     << meantNothing.join(QStringLiteral("; ")).toStdString();
}

// A menu bar's title clicked before a modal window that was being shown
// could be seen opens its menu, as in the wait: the menu is no window the
// modal one blocks. In it only Stop is chosen, and given to the taker;
// Link stays unchosen. A title clicked once the modal window was seen opens
// nothing.
TEST_F(HeldInput, AMenuOpenedBeforeAMessageCouldBeSeenReachesItsStop)
{
    std::vector<StopInput::Stops> pressed;
    const StopsBehindModal taker([&pressed](StopInput::Stops stops, const std::function<void()>& take) {
        pressed.push_back(stops);
        take();
    });
    const auto clickInMenu = [this](QAction* item) {
        ASSERT_TRUE(menu->isVisible());
        PressFromWindowSystem(menu->windowHandle(), PixelOf(menu, menu->actionGeometry(item).center()));
        TakeInput();
    };
    QAction* menuStop = menu->actions().first();
    QDialog message(&window);
    message.setProperty("shownByTest", true);
    message.setModal(true);
    message.show();
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    PressFromWindowSystem(window.windowHandle(), PixelOf(bar, title));
    TakeInput();
    EXPECT_TRUE(menu->isVisible()) << "opened as in the wait";
    clickInMenu(menuLink);
    EXPECT_EQ(linkCommands, 0);
    clickInMenu(menuStop);
    EXPECT_EQ(pressed, std::vector<StopInput::Stops> {StopInput::Stops::Logic});
    EXPECT_EQ(stopCommands, 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(message.isVisible());

    QTest::qWait(400); // seen
    PressFromWindowSystem(window.windowHandle(), PixelOf(bar, title));
    TakeInput();
    EXPECT_FALSE(menu->isVisible()) << "blocked by the message seen";
}

// A failure's message appears where it covers no STOP shown (a button, a
// tool button of a STOP command, a picture's key), so that a press meant
// for a STOP as it appears finds the STOP; grown while it shows, it moves
// again, from wherever on its screen it lay over a STOP (a corner of it on
// the middle of a STOP). Judged in the window system's pixels, with the
// frame the screen fitting gives it, on every desktop: a window across
// screens of two scales has its STOPs where its own scale puts them.
TEST_P(HeldInputScaled, AFailuresMessageCoversNoStop)
{
    const qreal scale = GetParam().WindowScale();
    const std::pair<QWidget*, QRect> stops[] = {{stop, stop->rect()},
                                                {stopTool, stopTool->rect()},
                                                {picture, QRect(0, 0, picture->width() / 2, picture->height())}};
    const auto coversAStop = [&stops, scale](const QWidget& message) {
        const QWindow* handle = message.windowHandle();
        const QMargins frame = FrameMargins(&message);
        const qreal own = handle->devicePixelRatio();
        const QRectF framed = QRectF(handle->handle()->geometry())
                                  .adjusted(-frame.left() * own, -frame.top() * own, frame.right() * own,
                                            frame.bottom() * own);
        return std::ranges::any_of(stops, [&framed, scale](const auto& stop) {
            return framed.intersects(QRectF(PixelOf(stop.first, stop.second.topLeft()), stop.second.size() * scale));
        });
    };
    // Where a point of a control lies on the message's screen.
    const auto on = [](const QWidget& message, const QWidget* control, QPoint at) {
        return QHighDpi::fromNativePixels(PixelOf(control, at), message.screen()).toPoint();
    };
    QDialog message(&window);
    message.resize(160, 60);
    message.move(on(message, stop, {10, 10})); // where it would show
    message.winId();
    ASSERT_TRUE(coversAStop(message));
    StopInput::KeepStopsUncovered(&message);
    message.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    EXPECT_FALSE(coversAStop(message));

    message.resize(180, 80);
    for (const auto& [control, key] : stops) {
        for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
            SCOPED_TRACE(testing::Message() << control->metaObject()->className() << " corner " << corner.x() << ","
                                            << corner.y());
            const QPoint middle = on(message, control, key.center());
            const QRect over(middle - QPoint(corner.x() * message.width(), corner.y() * message.height()),
                             message.size());
            message.move(FitInside(over, message.screen()->availableGeometry()).topLeft()); // as a dialog shows
            ASSERT_TRUE(coversAStop(message));
            StopInput::KeepStopsUncovered(&message);
            EXPECT_FALSE(coversAStop(message));
        }
    }
}

// Where the screen has room, a failure's message keeps clear of the controls
// a STOP lies among too: a tall one over RUN and the end of STOP beside it
// leaves their group, rather than move just off STOP and stay on RUN.
TEST(FailuresMessage, KeepsClearOfTheControlsBesideAStop)
{
    QWidget panel;
    panel.setGeometry(100, 100, 400, 300);
    auto* group = new QGroupBox(QStringLiteral("Control"), &panel);
    group->setGeometry(20, 100, 360, 60);
    auto* run = new QPushButton(QStringLiteral("RUN"), group);
    run->setGeometry(10, 20, 150, 30);
    auto* stop = new QPushButton(QStringLiteral("STOP"), group);
    stop->setGeometry(200, 20, 150, 30);
    StopInput::Mark(stop);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const auto onScreen = [](const QWidget* control) { return QRect(control->mapToGlobal(QPoint()), control->size()); };
    QDialog message(&panel);
    message.resize(120, 200);
    message.move(onScreen(stop).left() + 10 - message.width(), onScreen(stop).top() - 20);
    StopInput::KeepStopsUncovered(&message);
    message.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    const QRect framed = message.geometry().marginsAdded(FrameMargins(&message));
    EXPECT_FALSE(framed.intersects(onScreen(stop)));
    EXPECT_FALSE(framed.intersects(onScreen(run)));
}

// A main window too narrow for its toolbar and its menus: STOP and another
// command are behind the toolbar's overflow and in a menu that only the
// menu bar's overflow shows, and a submenu holds them too.
class HeldOverflow : public ::testing::Test {
protected:
    void SetUp() override
    {
        commands.On(kStopCommand, [this] { ++stopCommands; });
        commands.On(kLinkCommand, [this] { ++linkCommands; });
        auto* bar = window.addToolBar(QStringLiteral("Main"));
        for (int i = 0; i < 8; ++i)
            bar->addAction(QStringLiteral("Tool %1").arg(i));
        linkTool = commands.Bind(bar->addAction(QStringLiteral("Link")), kLinkCommand);
        stopTool = commands.Bind(bar->addAction(QStringLiteral("Stop")), kStopCommand);
        toolBar = bar;
        for (const char* title : {"&File", "&Edit", "&View", "&Window"})
            window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
        operation = window.menuBar()->addMenu(QStringLiteral("&Operation"));
        commands.Bind(operation->addAction(QStringLiteral("S&top")), kStopCommand);
        commands.Bind(operation->addAction(QStringLiteral("&Link")), kLinkCommand);
        more = operation->addMenu(QStringLiteral("&More"));
        commands.Bind(more->addAction(QStringLiteral("S&top")), kStopCommand);
        commands.Bind(more->addAction(QStringLiteral("&Link")), kLinkCommand);
        commands.MarkStop(kStopCommand, StopInput::Stops::Logic);
        window.setCentralWidget(new QWidget);
        window.resize(160, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    QToolButton* Overflow(QWidget* of, const char* name) const
    {
        return of->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static QPoint CenterOf(const QWidget* widget) { return ::CenterOf(widget); }
    static QPoint CenterOf(const QMenu* menu, QAction* item)
    {
        return menu->mapToGlobal(menu->actionGeometry(item).center());
    }
    static QAction* ItemOf(const QMenu* menu, const QString& text)
    {
        const QList<QAction*> items = menu->actions();
        const auto found = std::ranges::find_if(items, [&text](const QAction* item) { return item->text() == text; });
        return found == items.end() ? nullptr : *found;
    }

    void MoveTo(QPoint global, int atMs) { MoveIn(window.windowHandle(), global, atMs); }
    void ClickAt(QPoint global, int atMs) { ClickIn(window.windowHandle(), global, atMs); }

    QMainWindow window;
    CommandRegistry commands;
    QToolBar* toolBar = nullptr;
    QAction* stopTool = nullptr;
    QAction* linkTool = nullptr;
    QMenu* operation = nullptr;
    QMenu* more = nullptr;
    int stopCommands = 0;
    int linkCommands = 0;
};

// The presses queued while the request blocked come in one after another:
// the overflow clicked opens at once, so the STOP the user clicked in it
// next is there to take the click.
TEST_F(HeldOverflow, TheToolbarsOverflowOpensAtOnceForTheNextPress)
{
    QToolButton* overflow = Overflow(toolBar, "qt_toolbar_ext_button");
    ASSERT_TRUE(overflow && overflow->isVisible());
    ASSERT_FALSE(toolBar->widgetForAction(stopTool)->isVisible());
    {
        const StopOnlyInput held;
        ClickAt(CenterOf(overflow), 1000);
        QWidget* linkButton = toolBar->widgetForAction(linkTool);
        QWidget* stopButton = toolBar->widgetForAction(stopTool);
        ASSERT_TRUE(stopButton->isVisible());
        ClickAt(CenterOf(linkButton), 1150);
        ClickAt(CenterOf(stopButton), 1300);
    }
    EXPECT_EQ(linkCommands, 0);
    EXPECT_EQ(stopCommands, 1);
    EXPECT_TRUE(window.isAnimated()) << "not animated only while input is held";
}

// A submenu opens a moment after the pointer rests on its item: the pause
// the user made before the next press passes again, so the press finds it
// open.
TEST_F(HeldOverflow, ASubmenuOpensBeforeThePressThatFollowedIt)
{
    window.resize(600, 200);
    // Where the user saw Stop: the menu and its submenu opened as usual.
    QMenuBar* bar = window.menuBar();
    const QPoint title = bar->mapToGlobal(bar->actionGeometry(operation->menuAction()).center());
    ClickAt(title, 100);
    ASSERT_TRUE(operation->isVisible());
    const QPoint moreItem = CenterOf(operation, more->menuAction());
    ClickAt(moreItem, 300);
    ASSERT_TRUE(QTest::qWaitFor([this] { return more->isVisible(); }, 2000));
    const QPoint stopItem = CenterOf(more, more->actions().front());
    const QPoint linkItem = CenterOf(more, more->actions().back());
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    const struct {
        const char* how;
        std::function<void()> toMore;
    } ways[] = {
        {"the pointer rests on More",
         [&] {
             MoveTo(moreItem - QPoint(2, 0), 1100);
             MoveTo(moreItem, 1110);
         }},
        // Queued presses and the window system's word of where the pointer
        // is now: that came later, and must not undo the press.
        {"the pointer rests on More, the window system already saying it left the menu",
         [&] {
             MoveTo(moreItem - QPoint(2, 0), 1100);
             MoveTo(moreItem, 1110);
             QEvent leave(QEvent::Leave);
             QSpontaneKeyEvent::setSpontaneous(&leave);
             QCoreApplication::instance()->notify(operation->windowHandle(), &leave);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        stopCommands = 0;
        {
            const StopOnlyInput held;
            ClickAt(title, 1000);
            way.toMore();
            ClickAt(linkItem, 1500);
            EXPECT_TRUE(more->isVisible()) << "Link is dropped, the menu stays";
            ClickAt(stopItem, 1700);
        }
        EXPECT_EQ(linkCommands, 0);
        EXPECT_EQ(stopCommands, 1);
        EXPECT_FALSE(operation->isVisible());
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// The menu bar's overflow opens its menu of the titles it has no room for;
// from there the STOP in a menu is taken, nothing else. The clicks after
// the overflow's were queued while the request blocked: they come in one
// right after another, their time stamps a quick or a slow pace apart.
// Each menu on the way opens on the press that chose it (a submenu's title
// pressed opens it at once), so neither pace needs a pause waited out; a
// submenu the pointer only rests on does
// (ASubmenuOpensBeforeThePressThatFollowedIt). A click beside the list
// closes it as it would without a failure: the window system holds the
// pointer for the list, so the click's release comes to the list it closed
// (whose window is gone by then), and goes to what lay under it.
TEST_F(HeldOverflow, TheMenuBarsOverflowLeadsToTheStop)
{
    QToolButton* overflow = Overflow(window.menuBar(), "qt_menubar_ext_button");
    ASSERT_TRUE(overflow && overflow->isVisible());
    const QPoint overflowAt = CenterOf(overflow);
    // The overflow's list runs a loop of its own: moves queued before the
    // press that opens it come in there. A menu they leave open closes, so
    // that the loop ends.
    const auto throughList = [this](const std::function<void()>& press, const std::function<void()>& moves) {
        QMetaObject::invokeMethod(
            &window,
            [&moves] {
                moves();
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            },
            Qt::QueuedConnection);
        press();
        QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    };
    // Where the user saw the items: the list and Operation opened as usual.
    QPoint operationTitle, linkItem, stopItem;
    throughList([&] { ClickAt(overflowAt, 100); },
                [&] {
                    auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    QAction* title = list ? ItemOf(list, QStringLiteral("&Operation")) : nullptr;
                    if (!title)
                        return;
                    operationTitle = CenterOf(list, title);
                    ClickAt(operationTitle, 200);
                    if (QTest::qWaitFor([this] { return operation->isVisible(); }, 2000)) {
                        linkItem = CenterOf(operation, ItemOf(operation, QStringLiteral("&Link")));
                        stopItem = CenterOf(operation, ItemOf(operation, QStringLiteral("S&top")));
                    }
                });
    ASSERT_FALSE(stopItem.isNull()) << "Operation opened from the list";

    const QPoint beside = CenterOf(window.centralWidget());
    const struct {
        const char* how;
        int spacingMs;
        bool beside; // a click beside the list, then nothing more
        int stops;
    } ways[] = {
        {"queued clicks 30 ms apart", 30, false, 1},
        {"queued clicks 200 ms apart", 200, false, 1},
        {"a click beside the list, its release brought to the list it closed", 150, true, 0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        stopCommands = 0;
        bool leftOpen = true;
        const int at = 1000 + 10000 * way.spacingMs + 100000 * int(way.beside);
        throughList(
            [&] {
                const StopOnlyInput held;
                MoveTo(overflowAt, at);
                ButtonIn(window.windowHandle(), overflowAt, QEvent::MouseButtonPress, at + 1);
            },
            // Already waiting as the overflow's press is taken: its release,
            // then the clicks on Operation, Link and Stop, or the click
            // beside the list.
            [&] {
                ButtonIn(window.windowHandle(), overflowAt, QEvent::MouseButtonRelease, at + 2);
                int next = at;
                if (way.beside) {
                    QWidget* list = QApplication::activePopupWidget();
                    ASSERT_NE(list, nullptr);
                    QWindow* held = list->windowHandle();
                    MoveIn(held, beside, next += way.spacingMs);
                    ButtonIn(held, beside, QEvent::MouseButtonPress, next + 1);
                    EXPECT_FALSE(list->isVisible()) << "closed by the press";
                    ButtonIn(held, beside, QEvent::MouseButtonRelease, next + 2);
                } else {
                    for (const QPoint item : {operationTitle, linkItem, stopItem})
                        ClickAt(item, next += way.spacingMs);
                }
                leftOpen = QApplication::activePopupWidget() != nullptr;
            });
        EXPECT_EQ(linkCommands, 0);
        EXPECT_EQ(stopCommands, way.stops);
        EXPECT_FALSE(leftOpen);
    }
}

// The menu bar's overflow clicked before the failure's message could be
// seen opens its list as in the wait, as a title of the menu bar would open
// its menu (AMenuOpenedBeforeAMessageCouldBeSeenReachesItsStop): the list
// is no window the message blocks, nor is a menu it opens. There, and in a
// submenu of that menu, only Stop is chosen, and given to the taker; Link
// stays unchosen, and a click beside the list closes it. The window system
// may bring a click on an item to the list, which holds the pointer still:
// it is read where it landed. The message stays; once it has been seen,
// the overflow opens nothing.
TEST_F(HeldOverflow, TheMenuBarsOverflowClickedBeforeAMessageCouldBeSeenLeadsToItsStop)
{
    QToolButton* overflow = Overflow(window.menuBar(), "qt_menubar_ext_button");
    ASSERT_TRUE(overflow && overflow->isVisible());
    // A click on the item, brought to the menu's window or another's.
    const auto click = [](QMenu* menu, QAction* item, QWindow* to = nullptr) {
        ASSERT_TRUE(menu->isVisible() && item);
        PressFromWindowSystem(to ? to : menu->windowHandle(), PixelOf(menu, menu->actionGeometry(item).center()));
        TakeInput();
    };
    const auto open = [&click](QMenu* from, QMenu* submenu) {
        click(from, submenu->menuAction());
        EXPECT_TRUE(QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000));
    };
    const struct {
        const char* how;
        std::vector<QMenu*> path; // the menus opened on the way from the list
        QString item;             // then clicked in the last of them; none: beside the list
        int stops;
        bool toList = false; // that click brought to the list
    } ways[] = {
        {"Operation, Stop", {operation}, QStringLiteral("S&top"), 1},
        {"Operation, More, Stop", {operation, more}, QStringLiteral("S&top"), 1},
        {"Operation, Link", {operation}, QStringLiteral("&Link"), 0},
        {"Operation, More, Link", {operation, more}, QStringLiteral("&Link"), 0},
        {"Operation, Stop, brought to the list", {operation}, QStringLiteral("S&top"), 1, true},
        {"Operation, More, Stop, brought to the list", {operation, more}, QStringLiteral("S&top"), 1, true},
        {"Operation, Link, brought to the list", {operation}, QStringLiteral("&Link"), 0, true},
        {"a click beside the list", {}, QString(), 0},
    };
    QStringList late;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        stopCommands = 0;
        std::vector<StopInput::Stops> pressed;
        const StopsBehindModal taker([&pressed](StopInput::Stops stops, const std::function<void()>& take) {
            pressed.push_back(stops);
            take();
        });
        QDialog message(&window);
        message.setProperty("shownByTest", true);
        message.setModal(true);
        message.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
        PressFromWindowSystem(window.windowHandle(), PixelOf(overflow, overflow->rect().center()));
        // The press judged: the list opens once what it posted runs.
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
        if (!ModalWindows::Unseen()) {
            // Judged once the message was seen: the case tells nothing.
            late << QString::fromLatin1(way.how);
            continue;
        }
        // The list runs a loop of its own: the way through it is taken there.
        bool listOpened = false;
        QMetaObject::invokeMethod(
            &window,
            [&] {
                auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                listOpened = list && list == overflow->menu();
                if (!listOpened)
                    return;
                QMenu* from = list;
                for (QMenu* submenu : way.path)
                    open(std::exchange(from, submenu), submenu);
                if (way.item.isEmpty()) {
                    PressFromWindowSystem(list->windowHandle(), PixelOf(&window, window.rect().center()));
                    TakeInput();
                    EXPECT_FALSE(list->isVisible());
                    return;
                }
                click(from, ItemOf(from, way.item), way.toList ? list->windowHandle() : nullptr);
                if (way.stops == 0) {
                    EXPECT_TRUE(from->isVisible()) << "Link is dropped, the menu stays";
                    while (QWidget* popup = QApplication::activePopupWidget())
                        popup->close();
                }
            },
            Qt::QueuedConnection);
        TakeInput();
        EXPECT_TRUE(listOpened) << "opened as in the wait";
        EXPECT_EQ(pressed.size(), std::size_t(way.stops));
        EXPECT_EQ(stopCommands, way.stops);
        EXPECT_EQ(linkCommands, 0);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(message.isVisible());

        QTest::qWait(400); // seen
        PressFromWindowSystem(window.windowHandle(), PixelOf(overflow, overflow->rect().center()));
        TakeInput();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "blocked by the message seen";
    }
    if (!late.isEmpty())
        GTEST_SKIP() << "the machine took too long to click the overflow in the message's first moment: "
                     << late.join(QStringLiteral("; ")).toStdString();
}

} // namespace

