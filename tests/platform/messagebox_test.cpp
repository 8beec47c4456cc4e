// The tools' message box as a user meets it on the screen: what each key
// and the close box answer, in both languages, a long text scrolled by
// keys, and its size following its text.
#include "platform/messagebox.h"
#include "platform/modalhook.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <gtest/gtest.h>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// While one lives, message boxes show as they do in the running tool: no
// hook answers them.
class BoxesOnScreen {
public:
    BoxesOnScreen() { SetModalHook(nullptr); }
    ~BoxesOnScreen() { SetModalHook(m_hook); }
    BoxesOnScreen(const BoxesOnScreen&) = delete;
    BoxesOnScreen& operator=(const BoxesOnScreen&) = delete;

private:
    ModalHook* m_hook = CurrentModalHook();
};

// Shows the box and, once it is active, hands it to act; a box act leaves
// open is then cancelled. Returns the box's answer.
int ShowBoxAndAct(const QString& text, UINT type, const std::function<void(QDialog* box)>& act)
{
    QTimer::singleShot(0, [&act] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->setProperty("shownByTest", true);
        const auto cancelled = qScopeGuard([box] {
            if (box->isVisible())
                box->reject();
        });
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        act(box);
    });
    const BoxesOnScreen shown;
    return AfxMessageBox(text, type);
}

QStringList ButtonTexts(const QWidget* box)
{
    QStringList texts;
    for (const QPushButton* button : box->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// The language of Lynx: the toolkit's own texts of the standard buttons.
class ChineseButtons {
public:
    ChineseButtons()
    {
        loaded = m_texts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        QCoreApplication::installTranslator(&m_texts);
    }
    ~ChineseButtons() { QCoreApplication::removeTranslator(&m_texts); }
    ChineseButtons(const ChineseButtons&) = delete;
    ChineseButtons& operator=(const ChineseButtons&) = delete;

    bool loaded = false;

private:
    QTranslator m_texts;
};

// What a box answers to each key typed at it (at its button with the
// focus, the first) and to its window's close box: Return its first
// button, Escape and the close box its last, a button's letter typed alone
// that button, as in any message box; a letter none of its buttons carries
// leaves it open. In both languages: Lynx's buttons read "是(&Y)", "否(&N)".
TEST(MessageBox, EachKeyAndTheCloseBoxGiveTheirButtonsAnswer)
{
    constexpr int kCloseBox = 0;
    const struct {
        UINT type;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<int> answer; // none: it stays open
    } cases[] = {
        {MB_OK, Qt::Key_Escape, Qt::NoModifier, IDOK},
        {MB_OK, kCloseBox, Qt::NoModifier, IDOK},
        {MB_OK, Qt::Key_Return, Qt::NoModifier, IDOK},
        {MB_OK, Qt::Key_Y, Qt::NoModifier, std::nullopt},
        {MB_OK, Qt::Key_N, Qt::NoModifier, std::nullopt},
        {MB_OKCANCEL, Qt::Key_Escape, Qt::NoModifier, IDCANCEL},
        {MB_OKCANCEL, kCloseBox, Qt::NoModifier, IDCANCEL},
        {MB_OKCANCEL, Qt::Key_Return, Qt::NoModifier, IDOK},
        {MB_OKCANCEL, Qt::Key_N, Qt::NoModifier, std::nullopt},
        {MB_YESNO, Qt::Key_Escape, Qt::NoModifier, IDNO},
        {MB_YESNO, kCloseBox, Qt::NoModifier, IDNO},
        {MB_YESNO, Qt::Key_Return, Qt::NoModifier, IDYES},
        {MB_YESNO, Qt::Key_Y, Qt::NoModifier, IDYES},
        {MB_YESNO, Qt::Key_N, Qt::NoModifier, IDNO},
        {MB_YESNO, Qt::Key_T, Qt::NoModifier, std::nullopt},
        {MB_YESNOCANCEL, Qt::Key_Escape, Qt::NoModifier, IDCANCEL},
        {MB_YESNOCANCEL, kCloseBox, Qt::NoModifier, IDCANCEL},
        {MB_YESNOCANCEL, Qt::Key_Return, Qt::NoModifier, IDYES},
        {MB_YESNOCANCEL, Qt::Key_Y, Qt::NoModifier, IDYES},
        {MB_YESNOCANCEL, Qt::Key_N, Qt::NoModifier, IDNO},
        {MB_YESNOCANCEL, Qt::Key_N, Qt::AltModifier, IDNO},
        {MB_YESNOCANCEL, Qt::Key_N, Qt::ControlModifier, std::nullopt},
    };
    for (const bool chinese : {false, true}) {
        std::optional<ChineseButtons> lynx;
        if (chinese) {
            lynx.emplace();
            ASSERT_TRUE(lynx->loaded) << "the toolkit's Chinese texts (qt6-translations-l10n)";
        }
        for (const auto& c : cases) {
            const QString way = c.key == kCloseBox ? QStringLiteral("the close box")
                                                   : QKeySequence(c.modifiers | Qt::Key(c.key)).toString();
            SCOPED_TRACE(testing::Message() << (chinese ? "Chinese, " : "") << "box " << c.type << ", "
                                            << way.toStdString());
            QStringList buttons;
            const auto answerIt = [&c, &buttons](QDialog* box) {
                buttons = ButtonTexts(box);
                using Sync = QWindowSystemInterface::SynchronousDelivery;
                if (c.key == kCloseBox)
                    QWindowSystemInterface::handleCloseEvent<Sync>(box->windowHandle());
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key), c.modifiers);
                // Alt and a letter press the button as a click drawn out,
                // ended a moment later.
                if (c.answer) {
                    EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 1000)) << "still open";
                } else {
                    QTest::qWait(200);
                    EXPECT_TRUE(box->isVisible()) << "answered";
                }
            };
            const int answer = ShowBoxAndAct(QStringLiteral("The project was changed. Save it?"),
                                             c.type | MB_ICONQUESTION, answerIt);
            if (c.answer) {
                EXPECT_EQ(answer, *c.answer);
            }
            if (chinese && c.type == MB_YESNOCANCEL) {
                EXPECT_EQ(buttons, QStringList({"是(&Y)", "否(&N)", "取消"}));
            }
        }
    }
}

// A text taller than the screen scrolls by the keys a reader uses, while
// its button keeps the focus (Return and Space still answer it).
TEST(MessageBox, ScrollKeysMoveALongTextWhileTheButtonKeepsTheFocus)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList lines;
    while (lines.size() < 3 * screen.height() / QFontMetrics(QApplication::font()).height())
        lines << QStringLiteral("Station %1: 00-31").arg(lines.size() + 1);
    const int answer = ShowBoxAndAct(lines.join(u'\n'), MB_OK, [](QDialog* box) {
        auto* pane = box->findChild<QScrollArea*>();
        ASSERT_NE(pane, nullptr);
        QScrollBar* bar = pane->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 2 * bar->pageStep()) << "too little to scroll";
        QWidget* button = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QPushButton*>(button), nullptr);
        const auto typed = [button, bar](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(QApplication::focusWidget(), button);
            return bar->value();
        };
        EXPECT_EQ(typed(Qt::Key_Down), bar->singleStep());
        EXPECT_EQ(typed(Qt::Key_PageDown), bar->singleStep() + bar->pageStep());
        EXPECT_EQ(typed(Qt::Key_Up), bar->pageStep());
        EXPECT_EQ(typed(Qt::Key_End), bar->maximum());
        EXPECT_EQ(typed(Qt::Key_PageUp), bar->maximum() - bar->pageStep());
        EXPECT_EQ(typed(Qt::Key_Home), 0);
        EXPECT_TRUE(box->isVisible());
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_FALSE(box->isVisible());
    });
    EXPECT_EQ(answer, IDOK);
}

// A note withdrawn while its message shows takes its room with it: the box
// comes back to the size of its text alone, whole on the screen.
TEST(MessageBox, AWithdrawnNoteShrinksTheBoxToItsText)
{
    const QString text = QStringLiteral("Communication Error.");
    const QString note = QStringLiteral("The Stop pressed while the drive did not answer was not sent: the PLC may "
                                        "still be running. Press Stop again, or stop it at the drive's own keypad.");
    QSize alone;
    ShowBoxAndAct(text, MB_OK | MB_ICONERROR, [&alone](QDialog* box) { alone = box->size(); });
    ASSERT_TRUE(alone.isValid());

    MessageNote said;
    said.Add(note);
    ShowBoxAndAct(text, MB_OK | MB_ICONERROR, [&](QDialog* box) {
        const QSize withNote = box->size();
        ASSERT_GT(withNote.height(), alone.height());
        said.Withdraw(note);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->size(), alone) << "with the note " << withNote.width() << "x" << withNote.height();
        EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
        const auto labels = box->findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [&text](const QLabel* label) { return label->text() == text; }));
    });
}

// As a window manager that sizes a window in the steps the toolkit gives
// it (openbox): the window's pixels rounded down to them.
void SizeInTheWindowManagersSteps(QWidget* window)
{
    QWindow* native = window->windowHandle();
    const QSize step = QHighDpi::toNativePixels(QSize(1, 1), native);
    QRect pixels = native->handle()->geometry();
    pixels.setSize(QSize(pixels.width() / step.width() * step.width(),
                         pixels.height() / step.height() * step.height()));
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(native, pixels);
    QCoreApplication::processEvents();
}

// A text that fits the screen shows whole, without scroll bars, at every
// desktop scale, fractional ones too, as the window manager sizes the box,
// also when a note comes to it while it shows. The box has one size: a
// window manager offers no maximise for it.
class MessageBoxScaled : public ::testing::TestWithParam<double> {};

TEST_P(MessageBoxScaled, ATextThatFitsShowsWholeWithoutScrollBars)
{
    QHighDpiScaling::setGlobalFactor(GetParam());
    const auto unscaled = qScopeGuard([] { QHighDpiScaling::setGlobalFactor(1); });
    const auto shownWhole = [](QDialog* box) {
        SizeInTheWindowManagersSteps(box);
        auto* pane = box->findChild<QScrollArea*>();
        ASSERT_NE(pane, nullptr);
        const QWidget* label = pane->widget();
        EXPECT_FALSE(pane->verticalScrollBar()->isVisible());
        EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(pane->viewport()->rect().contains(QRect(label->pos(), label->minimumSize())))
            << label->minimumWidth() << "x" << label->minimumHeight() << " in " << pane->viewport()->width() << "x"
            << pane->viewport()->height();
        EXPECT_EQ(box->minimumSize(), box->maximumSize());
    };
    const QString failure = QStringLiteral("Communication Error.");
    const QString startLost = QStringLiteral("Station 1 did not answer the start of its PLC: it may be running. To "
                                             "stop it, press Stop, or stop it at the drive's own keypad.");
    for (const QString& text : {failure + u'\n' + startLost, QStringLiteral("Write successful !"),
                                QStringLiteral("站号1未回应Lynx PLC的启动命令, 其Lynx PLC可能正在运行! 停止方法: 按停止, "
                                               "或在变频器面板上停止.")}) {
        SCOPED_TRACE(text.toStdString());
        ShowBoxAndAct(text, MB_OK | MB_ICONERROR, shownWhole);
    }
    SCOPED_TRACE("the start's note added to its failure's message as it shows");
    MessageNote start;
    ShowBoxAndAct(failure, MB_OK | MB_ICONERROR, [&](QDialog* box) {
        start.Add(startLost);
        shownWhole(box);
    });
}

INSTANTIATE_TEST_SUITE_P(Scales, MessageBoxScaled, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0));

} // namespace
