// A panel's one request on the link to the virtual drive.
#include "common/linkwatch.h"
#include "monitor/panelexchange.h"
#include "platform/messagebox.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"
#include "support/linkfixture.h"
#include "testing/modalscript.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTest>

namespace {

using PanelLink = LinkFixture;

// A read as long as a request may be fits the reply it gets; an echo or a
// byte count of another request is no good reply.
TEST_F(PanelLink, RepliesAreCheckedAgainstTheirRequest)
{
    for (int k = 0; k < 40; ++k)
        drive.SetRegister(1, 0x0C00 + k, 100 + k);
    PanelExchange exchange(&port, 1);
    ASSERT_TRUE(exchange.Read(0x0C00, 40));
    EXPECT_EQ(exchange.Word(39), 139);
    EXPECT_FALSE(exchange.Read(0x0C00, 126));

    drive.InjectFault(1, {VirtualDrive::Fault::WrongEcho}, 0x0C00, 0x0C00, 2);
    EXPECT_FALSE(exchange.Read(0x0C00, 1));
    EXPECT_TRUE(exchange.WrongFunction());
    EXPECT_FALSE(exchange.Write(0x0C00, 7));
    EXPECT_TRUE(exchange.WrongFunction());
    EXPECT_TRUE(exchange.Write(0x0C00, 7));
}

// STOP's write goes once more where its first try went unanswered. A try
// whose answer went wrong may have been taken, whatever the other came to:
// the two are judged together, taken on an echo, refused only where the
// first try was, unknown otherwise.
TEST_F(PanelLink, AStopsTwoTriesAreJudgedTogether)
{
    enum class Try { Echoed, Lost, Cut, Refused };
    const struct {
        Try first;
        Try second;
        WriteOutcome outcome;
        int frames;
        int word; // 0x2501 afterwards
    } cases[] = {
        {Try::Echoed, Try::Echoed, WriteOutcome::Taken, 1, 0},
        {Try::Refused, Try::Echoed, WriteOutcome::Refused, 1, 0x0011},
        {Try::Lost, Try::Echoed, WriteOutcome::Taken, 2, 0},
        {Try::Lost, Try::Lost, WriteOutcome::Unknown, 2, 0},
        {Try::Lost, Try::Refused, WriteOutcome::Unknown, 2, 0},
        {Try::Cut, Try::Refused, WriteOutcome::Unknown, 2, 0},
    };
    const VirtualDrive::Frame stop {0x01, 0x06, 0x25, 0x01};
    // How a try's answer goes; then arms the next try's as the first is dropped.
    const auto arm = [this, &stop](Try answer, VirtualDrive::Dropped then) {
        switch (answer) {
        case Try::Echoed: break;
        case Try::Lost: drive.DropAnswerOnce(stop, std::move(then)); break;
        case Try::Cut: drive.DropAnswerOnce(stop, std::move(then), 5); break;
        case Try::Refused:
            drive.InjectFault(1, {VirtualDrive::Fault::Exception, 4, 0, 0, true}, 0x2501, 0x2501, 1);
            break;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tries " << int(c.first) << ", " << int(c.second));
        drive.ClearFaults();
        drive.SetRegister(1, 0x2501, 0x0011); // running forward
        drive.ClearLog();
        arm(c.first, [&](const VirtualDrive::Frame&) { arm(c.second, {}); });
        PanelExchange exchange = PanelExchange::ForStop(&port, 1);
        exchange.Write(0x2501, 0);
        EXPECT_EQ(exchange.Outcome(), c.outcome);
        EXPECT_EQ(Written(0x2501).size(), std::size_t(c.frames));
        EXPECT_EQ(drive.Register(1, 0x2501), c.word);
    }
    drive.ClearFaults();
}

// A press that landed on a STOP and sent none is said in its failure's
// message however long the failure takes to be said (a popup kept open, a
// decision made later from the event loop), never in a later one; a
// failure that ends unsaid says it alone.
TEST_F(PanelLink, AStopNotSentIsSaidByItsOwnFailure)
{
    ModalScript script;
    QPushButton stop; // sends nothing
    StopInput::Mark(&stop);
    stop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stop));
    const LinkWatch::LinkId link = CSerial::LinkOf(&port);
    const auto pressStopInTheWait = [&stop] {
        QMetaObject::invokeMethod(&stop, [&stop] { QTest::mouseClick(&stop, Qt::LeftButton); }, Qt::QueuedConnection);
    };
    const QString timeOut = QStringLiteral("TimeOut!");
    const auto say = [&timeOut] { AfxMessageBox(timeOut); };
    {
        const LinkWatch::Failure failure;
        pressStopInTheWait();
        EXPECT_EQ(LinkWatch::TakeInStops(link), LinkWatch::Stops::None);
        QTest::qWait(2100);
        LinkWatch::Fail(link, say);
    }
    LinkWatch::Fail(link, say);
    EXPECT_EQ(script.Messages(), (QStringList {timeOut + u'\n' + LoadString(62480), timeOut}));

    script.Clear();
    {
        const LinkWatch::Failure failure;
        pressStopInTheWait();
        EXPECT_EQ(LinkWatch::TakeInStops(link), LinkWatch::Stops::None);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    LinkWatch::Fail(link, say);
    EXPECT_EQ(script.Messages(), (QStringList {LoadString(62480), timeOut}));
}

// A window's own request answered while a failure holds its poll stopped:
// the poll goes on, at once after the failure's message, else once it
// closes; a later failure said in that message keeps it stopped.
TEST_F(PanelLink, AnAnsweredRequestResumesThePollAFailureStopped)
{
    const struct {
        const char* when;
        bool whileShown;
        bool failsAgain; // meanwhile, in the same message
        int resumed;
    } cases[] = {
        {"after the message", false, false, 1},
        {"while the message shows", true, false, 1},
        {"while it shows, then another failure", true, true, 0},
    };
    const LinkWatch::LinkId link = CSerial::LinkOf(&port);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        ModalScript script;
        int resumed = 0;
        LinkWatch watch {[] {}, [&resumed] { ++resumed; }};
        watch.Start(&port);
        script.AnswerMessageBox(IDOK, [&] {
            if (c.whileShown)
                watch.Answered();
            if (c.failsAgain)
                LinkWatch::Fail(link, [] { AfxMessageBox(QStringLiteral("lost again")); });
            EXPECT_EQ(resumed, 0) << "while the message shows";
        });
        LinkWatch::Fail(link, [] { AfxMessageBox(QStringLiteral("lost")); });
        if (!c.whileShown)
            watch.Answered();
        EXPECT_EQ(resumed, c.resumed);
        EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("lost")});
    }
}

// A link already dropped carries no STOP: an open list does not hold its
// failure back. A menu holding a Stop does, till it closes: a Stop chosen
// there is said with the failure, never closed away by its message.
TEST_F(PanelLink, ALinkDroppedHoldsItsFailureOnlyForAnOpenMenuWithAStop)
{
    ModalScript script;
    QMenu menu;
    QAction* stop = menu.addAction(QStringLiteral("Stop"));
    StopInput::Mark(stop, StopInput::Stops::Logic);
    int stops = 0;
    // A ladder's Stop without a link: nothing sent, the press noted.
    QObject::connect(stop, &QAction::triggered, [&stops] {
        StopInput::NoteLandedOnStop(StopInput::Stops::Logic);
        ++stops;
    });
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTimer::singleShot(300, &menu, [&menu, stop] {
        menu.setActiveAction(stop);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    const LinkWatch::LinkId link = CSerial::LinkOf(&port);
    port.Close();
    LinkWatch::Fail(link, [] { AfxMessageBox(QStringLiteral("lost")); });
    EXPECT_EQ(stops, 1) << "chosen in the wait";
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("lost\n") + LoadString(62483)});
}

TEST_F(PanelLink, ALinkDroppedHoldsNoFailureForAnOpenList)
{
    QComboBox list;
    list.addItems({QStringLiteral("1"), QStringLiteral("2")});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.view()->isVisible(); }, 2000));
    // Should the failure wait for the list after all, it ends the test.
    QTimer::singleShot(3000, &list, [&list] { list.hidePopup(); });
    const LinkWatch::LinkId link = CSerial::LinkOf(&port);
    port.Close();
    QElapsedTimer taken;
    taken.start();
    const LinkWatch::Failure failure;
    EXPECT_EQ(LinkWatch::TakeInStops(link), LinkWatch::Stops::None);
    EXPECT_LT(taken.elapsed(), 1500);
    EXPECT_TRUE(list.view()->isVisible());
    list.hidePopup();
}

} // namespace
