#include "common/cooltabctrl.h"
#include "common/messagedlg.h"
#include "common/progressdlg.h"
#include "common/readwritedlg.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "testing/modalscript.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MessageDlg, ScriptAnswersWithCancelAndRecordsTheText)
{
    ModalScript script;
    script.AnswerDialog(775, IDCANCEL);
    CMessageDlg ask;
    ask.m_strText = QStringLiteral("Running.\r\nStop first and then write.\r\nContinue?");
    EXPECT_EQ(ask.DoModal(), IDCANCEL);
    script.AnswerDialog(775, IDOK);
    EXPECT_EQ(ask.DoModal(), IDOK);
    EXPECT_EQ(script.Messages().size(), 2);
    EXPECT_EQ(script.Messages().first(), ask.m_strText);
    EXPECT_TRUE(script.Unexpected().isEmpty());
}

TEST(MessageDlg, ErrorDlgIsAcknowledgedAndTakesItsCaption)
{
    ModalScript script;
    CErrorDlg error;
    error.m_strText = QStringLiteral("Can not find this file.");
    error.m_strCaption = QStringLiteral("Help");
    EXPECT_EQ(error.DoModal(), IDCANCEL); // its one button is item 2
    EXPECT_EQ(error.windowTitle(), "Help");
    EXPECT_EQ(script.LastMessage(), "Can not find this file.");
    EXPECT_TRUE(script.Unexpected().isEmpty());
}

// A failure's note (a STOP that was not sent) ends the message showing, a
// box or a tool's error dialog, at once; with none showing, the next one
// shown while the failure is said; one no message took is said alone; one
// no longer true is withdrawn.
TEST(MessageDlg, ANoteEndsTheMessageOfItsEvent)
{
    ModalScript script;
    {
        MessageNote note;
        note.Add(QStringLiteral("No stop was sent."));
        CErrorDlg error;
        error.m_strText = QStringLiteral("Communication error!");
        error.DoModal();
        AfxMessageBox(QStringLiteral("Next."));
        note.SayRest();
    }
    {
        MessageNote note;
        script.AnswerMessageBox(IDOK, [&note] { note.Add(QStringLiteral("Pressed meanwhile.")); });
        AfxMessageBox(QStringLiteral("TimeOut!"));
        note.Add(QStringLiteral("After it."));
        note.SayRest();
    }
    {
        // One no longer true goes, from the message showing or before it shows.
        MessageNote note;
        note.Add(QStringLiteral("Not sent."));
        note.Add(QStringLiteral("Also not sent."));
        note.Withdraw(QStringLiteral("Also not sent."));
        script.AnswerMessageBox(IDOK, [&note] { note.Withdraw(QStringLiteral("Not sent.")); });
        AfxMessageBox(QStringLiteral("Lost."));
    }
    AfxMessageBox(QStringLiteral("Later."));
    EXPECT_EQ(script.Messages(), QStringList({"Communication error!\nNo stop was sent.", "Next.",
                                              "TimeOut!\nPressed meanwhile.", "After it.", "Lost.", "Later."}));

    // A dialog shown takes the note at once, laid out anew for it.
    script.Clear();
    MessageNote note;
    CErrorDlg error;
    error.m_strText = QStringLiteral("Communication error!");
    QSize before;
    script.AnswerDialog(245, [&](QWidget* dialog) {
        before = dialog->size();
        note.Add(QStringLiteral("The Stop pressed while the drive did not answer was not sent: the PLC may still be "
                                "running.\nPress Stop again."));
        return IDCANCEL;
    });
    error.DoModal();
    EXPECT_EQ(script.Messages(), QStringList({error.m_strText}));
    EXPECT_TRUE(error.m_strText.endsWith(QStringLiteral("Press Stop again.")));
    EXPECT_GT(error.height(), before.height());
    EXPECT_GE(error.width(), MessageTextSize(error.m_strText).width() + 40);
}

// A note is said once, and of it only what the message does not say
// already: a failure's message that gives its own advice on how to stop is
// not given it again by the note of each Stop pressed behind it.
TEST(MessageDlg, ANoteSaysOnlyWhatTheMessageDoesNot)
{
    const struct {
        QString message;
        QString note;
        QString said;
    } cases[] = {
        {QStringLiteral("Communication error!\nStation 1's PLC was running when last seen: it may still be running.\n"
                        "To stop it, Link again and press Stop, or stop it at the drive's own keypad."),
         QStringLiteral("The Stop pressed while the drive did not answer was not sent: the PLC may still be running. "
                        "To stop it, Link again and press Stop, or stop it at the drive's own keypad."),
         QStringLiteral("The Stop pressed while the drive did not answer was not sent: the PLC may still be running.")},
        {QStringLiteral("通讯错误!\n站号1的Lynx PLC最后读取时正在运行, 可能仍在运行!\n停止方法: 重新连接后按停止, 或在变频器面板上停止."),
         QStringLiteral("等待回应期间按下的停止未送出, Lynx PLC可能仍在运行! 停止方法: 重新连接后按停止, 或在变频器面板上停止."),
         QStringLiteral("等待回应期间按下的停止未送出, Lynx PLC可能仍在运行!")},
        {QStringLiteral("TimeOut !"), QStringLiteral("Not sent. Press STOP again."),
         QStringLiteral("Not sent. Press STOP again.")},
    };
    ModalScript script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        script.Clear();
        {
            MessageNote note;
            note.Add(c.note);
            script.AnswerMessageBox(IDOK, [&note, &c] {
                for (int press = 0; press < 5; ++press)
                    note.Add(c.note);
            });
            AfxMessageBox(c.message);
            note.SayRest();
        }
        EXPECT_EQ(script.Messages(), QStringList {c.message + u'\n' + c.said});
    }
}

// A message widened by a note while it shows stays whole on its screen.
TEST(MessageDlg, AMessageWidenedByANoteStaysOnTheScreen)
{
    ModalScript script;
    MessageNote note;
    CErrorDlg error;
    error.m_strText = QStringLiteral("Communication error!");
    QRect screen;
    script.AnswerDialog(245, [&](QWidget* dialog) {
        screen = dialog->screen()->availableGeometry();
        dialog->move(screen.right() - dialog->width() - 20, screen.top() + 40);
        dialog->show();
        note.Add(QStringList(12, QStringLiteral("The Stop pressed was not sent.")).join(u' '));
        return IDCANCEL;
    });
    error.DoModal();
    ASSERT_GT(error.width(), 400);
    EXPECT_TRUE(screen.contains(error.frameGeometry())) << error.frameGeometry().x() << "+" << error.width();
}

// A message taller than its screen scrolls: its text shows with the
// button in the scroll pane, and a note added while it shows leaves it on
// the screen, the button in the pane.
TEST(MessageDlg, AMessageTallerThanTheScreenScrollsItsTextAndKeepsToTheScreen)
{
    ModalScript script;
    MessageNote note;
    CErrorDlg error;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int lines = screen.height() / QFontMetrics(MessageFont()).height() + 10;
    error.m_strText = QStringList(lines, QStringLiteral("Station NO: 1 did not answer STOP.")).join(u'\n');
    QImage shown;
    QRect line; // the first
    script.AnswerDialog(245, [&](QWidget* dialog) {
        dialog->show();
        QCoreApplication::processEvents();
        if (dialog->findChild<QScrollArea*>())
            shown = dialog->grab().toImage();
        line = QRect(error.TextRect().topLeft(), QSize(error.TextRect().width(), QFontMetrics(MessageFont()).height()));
        note.Add(QStringList(12, QStringLiteral("The Stop pressed was not sent.")).join(u' '));
        QCoreApplication::processEvents();
        return IDCANCEL;
    });
    error.DoModal();
    ASSERT_FALSE(shown.isNull()) << "not scrolled";
    // The first line's ink on the dialog's background.
    int ink = 0;
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x)
            ink += shown.pixel(x, y) != shown.pixel(0, 0);
    }
    EXPECT_GT(ink, 0);

    EXPECT_LE(error.frameGeometry().height(), screen.height());
    const QWidget* button = error.GetDlgItem(IDCANCEL);
    EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()));
    EXPECT_GT(error.TextRect().width(), 400); // the note's line
}

// While one lives, message boxes show as they do in the running tool: no
// hook answers them.
class ShownBoxes {
public:
    ShownBoxes() { SetModalHook(nullptr); }
    ~ShownBoxes() { SetModalHook(m_hook); }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

private:
    ModalHook* m_hook = CurrentModalHook();
};

// A message box taller than its screen keeps to it, as the message dialogs
// do: its text whole in a scroll pane that reaches its last line, its OK in
// view and answering, by a click or by its keys as in any box.
TEST(MessageBox, ATextTallerThanTheScreenScrollsAndItsButtonStaysInView)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList lines(QStringLiteral("Nothing was sent. These differ from station 1:"));
    for (int station = 2; lines.size() < screen.height() / QFontMetrics(QApplication::font()).height() + 10; ++station)
        lines << QStringLiteral("Station %1: 00-31").arg(station);
    const QString text = lines.join(u'\n');
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->setProperty("shownByTest", true);
        auto* ok = box->findChild<QPushButton*>();
        const auto answer = qScopeGuard([box, ok] {
            if (box->isVisible())
                ok ? ok->click() : void(box->close());
        });
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->frameGeometry().height() << " high";
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint()), ok->size())));

        const auto labels = box->findChildren<QLabel*>();
        const auto found = std::ranges::find(labels, text, &QLabel::text);
        ASSERT_NE(found, labels.end());
        const QLabel* label = *found;
        QWidget* viewport = label->parentWidget();
        auto* pane = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
        ASSERT_NE(pane, nullptr) << "not in a scroll pane";
        EXPECT_FALSE(pane->isAncestorOf(ok));
        EXPECT_GE(label->height(), label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, text).height());
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        EXPECT_LE(label->mapTo(pane->viewport(), QPoint(0, label->height())).y(), pane->viewport()->height())
            << "the last line out of reach";

        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        // Its button has the focus and keeps it: the text is no stop of Tab.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(box->isVisible()) << "Tab, Tab and Space answer it, as any message box";
    });
    const ShownBoxes shown;
    EXPECT_EQ(AfxMessageBox(text, MB_OK | MB_ICONWARNING), IDOK);
}

QRect ButtonRect(const CDialog& dlg, int id) { return dlg.Item<QPushButton>(id)->geometry(); }

TEST(MessageDlg, GrowsToItsText)
{
    ModalScript script;
    script.AnswerDialog(775, IDOK);
    CMessageDlg templateSize;
    templateSize.m_strText = QStringLiteral("OK?");
    templateSize.DoModal();
    const QSize base = templateSize.size();
    const int gap = base.height() - ButtonRect(templateSize, IDCANCEL).bottom() - 1;
    const int okLeft = ButtonRect(templateSize, IDOK).left();

    // Many lines grow it downward by exactly the missing height.
    CMessageDlg tall;
    tall.m_strText = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8");
    tall.DoModal();
    const int room = ButtonRect(templateSize, IDOK).top() - 20;
    EXPECT_EQ(tall.height(), base.height() + MessageTextSize(tall.m_strText).height() - room);
    EXPECT_EQ(tall.height() - ButtonRect(tall, IDCANCEL).bottom() - 1, gap);

    // A long line widens it to the text plus 20; the buttons move by half.
    CMessageDlg wide;
    wide.m_strText = QString(80, u'W');
    wide.DoModal();
    const int textW = MessageTextSize(wide.m_strText).width();
    EXPECT_EQ(wide.width(), textW + 20);
    EXPECT_EQ(ButtonRect(wide, IDOK).left(), okLeft + (textW + 20 - base.width()) / 2);

    // The error dialog widens to the text plus 40 and centres its button.
    CErrorDlg error;
    error.m_strText = wide.m_strText;
    error.DoModal();
    EXPECT_EQ(error.width(), textW + 40);
    const QRect button = ButtonRect(error, IDCANCEL);
    EXPECT_EQ(button.left(), error.width() / 2 - button.width() / 2);

    // A line wider than the screen allows wraps: the dialog fits the screen.
    CErrorDlg longLine;
    longLine.m_strText = QStringList(60, QStringLiteral("word")).join(u' ');
    longLine.DoModal();
    EXPECT_LE(longLine.width(), MessageWrapWidth() + 40);
    EXPECT_GT(longLine.TextRect().height(), 2 * MessageTextSize(QStringLiteral("word")).height());
}

TEST(CoolTabCtrl, ShortensATitleWiderThanItsRow)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 9));
    EXPECT_EQ(CCoolTabCtrl::FitTitle(QStringLiteral("Project"), 500, metrics), "Project");
    const QString cut = CCoolTabCtrl::FitTitle(QStringLiteral("Project tree of the drive"), 60, metrics);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(QStringLiteral("Project tree of the drive").startsWith(cut.chopped(3)));
    // At most ten cuts of two, then two more: 50 - 22 characters remain.
    EXPECT_EQ(CCoolTabCtrl::FitTitle(QString(50, u'W'), 1, metrics), QString(28, u'W') + QStringLiteral("..."));

    // One page in a row narrower than its tab: the tab takes the row.
    CCoolTabCtrl tabs;
    tabs.Create(2, QRect(0, 0, 60, 100), nullptr, 150);
    QTreeWidget tree;
    tabs.AddPage(&tree, QStringLiteral("A rather long page title"), 0);
    tabs.UpdateWindow();
    EXPECT_EQ(tabs.GetActivePage(), 0);
    EXPECT_TRUE(tree.isVisibleTo(&tabs));
    EXPECT_EQ(tabs.TabRect(0), QRect(6, 100 - 23, 60 - 12, 22));
    EXPECT_EQ(tree.geometry(), QRect(4, 4, 60 - 8, 100 - 23 - 6));
    tabs.SetActivePage(3); // no such page: the first stays active
    EXPECT_EQ(tabs.GetActivePage(), 0);
}

TEST(ProgressDlg, PlacesItselfOverTheLowerClientArea)
{
    QWidget main;
    main.resize(900, 500);
    CProgressDlg progress;
    progress.Create();
    progress.Place(&main);
    EXPECT_EQ(progress.pos(), QPoint(300, 400));
    progress.m_strOperation = QStringLiteral("Read Parameter");
    progress.UpdateData(FALSE);
    EXPECT_EQ(progress.GetDlgItemText(1076), "Read Parameter");
    ASSERT_NE(progress.m_ctlProgress, nullptr);
}

TEST(ReadWriteDlg, StoresTheChoiceOnlyWithADocument)
{
    ModalScript script;
    std::vector<std::pair<int, int>> stored;
    bool document = false;
    CReadWriteDlg::SetChoiceTarget({[&] { return document; }, [&](int l, int p) { stored.emplace_back(l, p); }});
    script.AnswerDialog(5776, IDOK, {{1299, true}});
    EXPECT_EQ(CReadWriteDlg().DoModal(), IDOK);
    EXPECT_TRUE(stored.empty());
    document = true;
    EXPECT_EQ(CReadWriteDlg().DoModal(), IDOK);
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>> {{1, 1}}));

    // Without the ladder transfer only the parameters can be chosen; their
    // box starts ticked, and OK with it cleared says so and stays open.
    CReadWriteDlg::SetChoiceTarget(
        {[&] { return document; }, [&](int l, int p) { stored.emplace_back(l, p); }, QStringLiteral("Choose one.")});
    script.AnswerDialog(5776, [&](QWidget* dialog) {
        CDialog* dlg = ModalScript::AsDialog(dialog);
        EXPECT_FALSE(dlg->GetDlgItem(1298)->isEnabled());
        EXPECT_EQ(dlg->IsDlgButtonChecked(1298), 0);
        EXPECT_EQ(dlg->IsDlgButtonChecked(1299), 1);
        ModalScript::Fill(dialog, {{1299, false}});
        dlg->PressButton(IDOK);
        EXPECT_FALSE(dlg->IsEnded());
        EXPECT_EQ(script.LastMessage(), "Choose one.");
        ModalScript::Fill(dialog, {{1298, true}, {1299, true}});
        return script.Press(dialog, IDOK);
    });
    const size_t storedBefore = stored.size();
    CReadWriteDlg paramsOnly;
    paramsOnly.m_bOfferLadder = FALSE;
    EXPECT_EQ(paramsOnly.DoModal(), IDOK);
    ASSERT_EQ(stored.size(), storedBefore + 1);
    EXPECT_EQ(stored.back(), std::pair(0, 1));
    CReadWriteDlg::SetChoiceTarget({});
}

} // namespace
