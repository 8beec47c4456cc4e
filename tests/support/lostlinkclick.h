#pragma once
// A user who loses the link under a click in the online monitor: I1 and I2
// pressed, the drive falls silent (a pulled cable), and I3 pressed 0.3 s
// later, while a poll's request is still out. Every message box stays open a
// while, as in front of a user, so the monitor's timers and queued calls run
// under the click that showed it.
#include "ladder/inputstatusdlg.h"
#include "ladder/plcview.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

inline void ClickAsTheLinkIsLost(CPlcView* view, VirtualDrive& drive, ModalScript& script)
{
    view->InputStatusDlg()->InputButton(1)->click();
    QTest::qWait(300);
    view->InputStatusDlg()->InputButton(2)->click();
    QTest::qWait(300);
    script.Clear();
    script.DwellOnMessageBoxes(1000);
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
    drive.ClearLog();
    QTest::qWait(300);
    ASSERT_TRUE(view->InputStatusDlg());
    view->InputStatusDlg()->InputButton(3)->click();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->m_bMonitoring == 0; }, 5000));
    QTest::qWait(300); // a late tick would say it again
}

// One request on the line at a time: once a request went unanswered, no
// other reached the drive, from the poll thread or the click.
inline void ExpectNothingSentAfterTheLostRequest(const std::vector<VirtualDrive::LogEntry>& log)
{
    const auto lost = std::ranges::find_if(log, [](const auto& entry) { return entry.reply.empty(); });
    ASSERT_NE(lost, log.end()) << "the drive fell silent under a request";
    EXPECT_EQ(std::next(lost), log.end()) << log.size() << " requests in all";
}
