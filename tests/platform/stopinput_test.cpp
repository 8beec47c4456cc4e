// Input held to the STOPs while a failed request is decided: only what is
// aimed at a STOP reaches its target, and a menu opens on the way to one;
// the program's own events, a modal window a STOP opened, and everything
// once the hold ends go as usual.
#include "platform/command.h"
#include "platform/stopinput.h"
#include "support/inputduringwait.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

constexpr UINT kStopCommand = 100;
constexpr UINT kLinkCommand = 101;

// A picture whose left half is a STOP key.
class StopPicture : public QWidget, public StopAreas {
public:
    using QWidget::QWidget;
    bool IsStopAt(const QPoint& point) const override { return point.x() < width() / 2; }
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
        window.resize(400, 200);
        stop = Button("STOP", 0);
        StopInput::Mark(stop);
        run = Button("RUN", 60);
        picture = new StopPicture(&window);
        picture->setGeometry(0, 40, 100, 40);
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
        commands.MarkStop(kStopCommand);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPushButton* Button(const char* text, int x)
    {
        auto* button = new QPushButton(QString::fromLatin1(text), &window);
        button->setGeometry(x, 0, 50, 30);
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

} // namespace
