// The Edit Contact/Coil dialog on a coil of the ladder view: the coil slot
// it writes, the coil numbers it refuses as used twice, its tabs, and the
// keys of its pages.
#include "ladder/coilpages.h"
#include "ladder/timerpage.h"
#include "platform/tabctrl.h"
#include "support/coildialogfixture.h"

#include <QAbstractItemView>
#include <QTabBar>

namespace {

// Drives the coil dialog through EditCoil, which opens it on a line with a given tool and hands it
// to a callback whose return value is the button that ends it. The tests write a line as 16
// characters, act on the page shown, and compare the line read back afterwards. The last four
// characters are the coil slot: kind (7 for normal, S, R or P), letter and two digits, with AS and
// MD using the first two for their letters. A change of tab replaces the current page, so the
// tests fetch it again after one.
class EditContactCoil : public CoilDialogFixture {};

// Each case opens the dialog either with a coil's own tool on a blank slot or with TOOL_SELECT on
// a slot already filled. Choose takes an index counted from 0 while the numbers start at 01 and
// are written in hex: index 14 is number 15 and gives M0F, index 7 gives F08.
TEST_F(EditContactCoil, CoilSlotWritten)
{
    const struct {
        const char* what;
        const char* before; // line 0
        int tool;
        std::vector<PageStep> steps;
        const char* after;
    } cases[] = {
        {"a set Q02 confirmed unchanged", "   0   0   0SQ02", TOOL_SELECT, {}, "   0   0   0SQ02"},
        {"M0F reset", "   0   0   0    ", TOOL_M, {Choose(CElementPage::IDC_NUMBER, 14), ClickOn(CCoilPage::IDC_RESET)},
         "   0   0   0RM0F"},
        {"Set stays when the number changes", "   0   0   0    ", TOOL_Q,
         {ClickOn(CCoilPage::IDC_SET), Choose(CElementPage::IDC_NUMBER, 1)}, "   0   0   0SQ02"},
        {"a pulse M coil", "   0   0   0    ", TOOL_M, {ClickOn(CCoilPage::IDC_PULSE)}, "   0   0   0PM01"},
        {"AS coil", "   0   0   0    ", TOOL_AS, {Choose(CElementPage::IDC_NUMBER, 2)}, "   0   0   0AS03"},
        {"MD coil", "   0   0   0    ", TOOL_MD, {}, "   0   0   0MD01"},
        {"an F coil is a normal coil", "   0   0   0    ", TOOL_F, {Choose(CElementPage::IDC_NUMBER, 7)},
         "   0   0   07F08"},
        {"a pulse timer stays one until -[", "   0   0   0PT02", TOOL_SELECT, {}, "   0   0   0PT02"},
        {"a coil of no kind is left as it is", "   0   0   0PI01", TOOL_SELECT, {}, "   0   0   0PI01"},
        {"-[ makes it a normal timer", "   0   0   0PT02", TOOL_SELECT, {ClickOn(CTimerPage::IDC_NORMAL)},
         "   0   0   07T02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program().m_Program[0] = LineOf(c.before);
        EditCoil(0, c.tool, [&c](CEditContactCoilDlg& dialog) {
            // The page is fetched for each step, so a step acts on whatever page the one before it
            // left showing.
            for (const PageStep& step : c.steps)
                RunStep(*dialog.CurrentPage(), step);
            return int(IDOK);
        });
        EXPECT_EQ(Line(0), c.after);
    }
    // Checked once after the loop: no case, not even the slot with no known coil kind, may have
    // raised a message.
    EXPECT_TRUE(script.Messages().isEmpty());
}

// With TOOL_SELECT the kind, number and Set button must all come from the slot: SQ02 opens the Q
// page on 02 with Set checked. Both openings end in Cancel, so the 01 shown in place of the
// damaged number must not reach the program.
TEST_F(EditContactCoil, OpensOnTheSlotsCoil)
{
    Program().m_Program[3] = LineOf("   0   0   0SQ02");
    EditCoil(3, TOOL_SELECT, [](CEditContactCoilDlg& dialog) {
        EXPECT_EQ(dialog.m_nKind, COIL_Q);
        CElementPage& page = *dialog.CurrentPage();
        EXPECT_EQ(page.GetDlgItemText(CElementPage::IDC_NUMBER), "02");
        EXPECT_TRUE(page.IsDlgButtonChecked(CCoilPage::IDC_SET));
        EXPECT_EQ(page.GetDlgItemText(CElementPage::IDC_RANGE), "(01~02)");
        return int(IDCANCEL);
    });
    // A coil number beyond its list (a damaged slot) opens on the first.
    Program().m_Program[3] = LineOf("   0   0   07T0C");
    EditCoil(3, TOOL_SELECT, [](CEditContactCoilDlg& dialog) {
        EXPECT_EQ(dialog.CurrentPage()->GetDlgItemText(CElementPage::IDC_NUMBER), "01");
        return int(IDCANCEL);
    });
    EXPECT_EQ(Line(3), "   0   0   07T0C") << "Cancel writes nothing";
}

// A pulse timer occupies its own number and the next one. PT03 therefore holds T03 and T04, which
// refuses a normal T04 beside it, and PT04 is refused when T05 is taken. The edited line is left
// out of the comparison, or confirming an unchanged T03 would clash with itself. AS and MD use
// another message text than T, C and F.
TEST_F(EditContactCoil, RefusesACoilUsedTwice)
{
    const struct {
        const char* what;
        const char* other; // line 1
        const char* edited; // line 0 before
        int tool;
        std::vector<PageStep> steps;
        const char* message; // "" when OK goes through
    } cases[] = {
        {"Q and M may repeat", "   0   0   07Q01", "   0   0   0    ", TOOL_Q, {}, ""},
        {"a T coil number in use", "   0   0   07T03", "   0   0   0    ", TOOL_T,
         {Choose(CElementPage::IDC_NUMBER, 2)}, "T03\nReused"},
        {"the edited line's own T03", "   0   0   0    ", "   0   0   07T03", TOOL_SELECT, {}, ""},
        {"a normal timer beside the pulse timer T03", "   0   0   0PT03", "   0   0   0    ", TOOL_T,
         {Choose(CElementPage::IDC_NUMBER, 3)}, "T04\nReused"},
        {"the pulse timer T04 takes T05", "   0   0   07T05", "   0   0   0PT04", TOOL_SELECT, {}, "T05\nReused"},
        {"the pulse timer T04 beside the pulse timer T03", "   0   0   0PT03", "   0   0   0PT04", TOOL_SELECT, {},
         "T04\nReused"},
        {"C in use", "   0   0   07C08", "   0   0   0    ", TOOL_C, {Choose(CElementPage::IDC_NUMBER, 7)},
         "C08\nReused"},
        {"AS in use", "   0   0   0AS02", "   0   0   0    ", TOOL_AS, {Choose(CElementPage::IDC_NUMBER, 1)},
         "AS02\n Double Coil."},
        {"MD in use", "   0   0   0MD01", "   0   0   0    ", TOOL_MD, {}, "MD01\n Double Coil."},
        {"F in use", "   0   0   07F01", "   0   0   0    ", TOOL_F, {}, "F01\nReused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up over the cases, so a case that must pass is judged by the count staying
        // the same, not by an empty list.
        const qsizetype shown = script.Messages().size();
        Program().m_Program[0] = LineOf(c.edited);
        Program().m_Program[1] = LineOf(c.other);
        bool stayedOpen = false;
        EditCoil(0, c.tool, [&](CEditContactCoilDlg& dialog) {
            for (const PageStep& step : c.steps)
                RunStep(*dialog.CurrentPage(), step);
            // OK is pressed inside the callback because a refusal shows only in the dialog still
            // being open afterwards. A refused dialog is then cancelled so that EditCoil can
            // return, while an accepted one passes on the result it ended with.
            dialog.PressButton(IDOK);
            stayedOpen = !dialog.IsEnded();
            return stayedOpen ? int(IDCANCEL) : dialog.EndResult();
        });
        EXPECT_EQ(stayedOpen, *c.message != 0) << "a refused coil keeps the dialog open";
        // An empty message text marks a case in which OK must go through. For the others the slot
        // must still read as before, since the refused coil was cancelled.
        if (*c.message) {
            EXPECT_EQ(script.LastMessage(), c.message);
            EXPECT_EQ(Line(0), c.edited);
        } else {
            EXPECT_EQ(script.Messages().size(), shown);
        }
    }
}

TEST_F(EditContactCoil, TabsAndNumbersDropUnconfirmedEdits)
{
    // A copy taken before the dialog opens, to compare with the block after OK.
    const TimerBlock timer = Program().m_TimerBlocks[0];
    // The first visit to T changes the mode and returns to the tab, which must show mode 1 again.
    // The second changes it and leaves for C before OK, so the confirmed coil is C01 and the timer
    // block must stay untouched.
    EditCoil(0, TOOL_T, [](CEditContactCoilDlg& dialog) {
        RunStep(*dialog.CurrentPage(), Choose(CTimerPage::IDC_MODE, 3));
        dialog.findChild<QTabBar*>()->setCurrentIndex(3); // the user picks C
        EXPECT_EQ(dialog.m_nKind, COIL_C);
        dialog.findChild<QTabBar*>()->setCurrentIndex(2); // and T again
        EXPECT_EQ(dialog.CurrentPage()->GetDlgItemText(CTimerPage::IDC_MODE), "1") << "the mode chosen before is gone";
        RunStep(*dialog.CurrentPage(), Choose(CTimerPage::IDC_MODE, 4));
        dialog.findChild<QTabBar*>()->setCurrentIndex(3);
        return int(IDOK);
    });
    EXPECT_EQ(Program().m_TimerBlocks[0], timer) << "only the table shown at OK is written";
    EXPECT_EQ(Line(0), "   0   0   07C01");

    // AS2 edited, AS3 chosen, AS2 again: as handed in.
    EditCoil(0, TOOL_AS, [](CEditContactCoilDlg& dialog) {
        CElementPage& page = *dialog.CurrentPage();
        // One page pointer serves all four steps, since they change only the number and not the
        // tab. Index 1 is AS2 and index 2 is AS3, so the pasted 123 has to vanish on the way to
        // AS3 and back.
        RunSteps(page, {Choose(CElementPage::IDC_NUMBER, 1), Paste(1226, "00123"), Choose(CElementPage::IDC_NUMBER, 2),
                        Choose(CElementPage::IDC_NUMBER, 1)});
        EXPECT_EQ(page.GetDlgItemText(1226), "00000");
        return int(IDOK);
    });
    // Entry 1 of the array belongs to AS2, the coil confirmed here; the pasted 123 must not have
    // reached it.
    EXPECT_EQ(BytesOf(Program().m_AsBlocks[1]), Bytes({0x82}));
    EXPECT_EQ(Line(0), "   0   0   0AS02");
}

// The blank tab has no page, so CurrentPage returns null there and no step may be run on it. OK
// clears just the coil slot: the contact I01 on the same line stays.
TEST_F(EditContactCoil, BlankTabClearsTheCoil)
{
    Program().m_Program[0] = LineOf("I01-   0   07T01");
    EditCoil(0, TOOL_SELECT, [](CEditContactCoilDlg& dialog) {
        dialog.findChild<QTabBar*>()->setCurrentIndex(8);
        EXPECT_EQ(dialog.CurrentPage(), nullptr);
        return int(IDOK);
    });
    EXPECT_EQ(Line(0), "I01-   0   0    ");
    EXPECT_EQ(Cursor(), std::make_pair(0, 1)) << "the cursor goes to the next row";
}

// The flag has to be 1 while the callback runs and 0 once EditCoil returns. Cancel is used here,
// so the reset cannot depend on a coil being written.
TEST_F(EditContactCoil, ViewTimersRestWhileOpen)
{
    EditCoil(0, TOOL_Q, [this](CEditContactCoilDlg&) {
        EXPECT_EQ(view->m_bCoilDialogOpen, 1);
        return int(IDCANCEL);
    });
    EXPECT_EQ(view->m_bCoilDialogOpen, 0);
}

// Keys on a page: numbers typed into the number list, Enter confirms the
// dialog, Escape closes it.
TEST_F(EditContactCoil, PageKeys)
{
    // A key picks a number by its own digit and does not add to the key before: 1 then 2 on M
    // gives 02, not 12. A digit the list lacks falls back to 01, as 9 does on T, which ends at 08.
    const struct {
        int tool;
        const char* keys;
        const char* number;
    } cases[] = {
        {TOOL_M, "F", "0F"},  {TOOL_M, "12", "02"}, {TOOL_Q, "2", "02"},  {TOOL_Q, "5", "01"}, // Q has no 05
        {TOOL_T, "8", "08"},  {TOOL_T, "9", "01"},  {TOOL_T, "18", "08"}, {TOOL_AS, "4", "04"},
        {TOOL_AS, "14", "04"}, {TOOL_F, "A", "01"},
    };
    // The first key drops the list down, the second closes it.
    EditCoil(0, TOOL_M, [](CEditContactCoilDlg& dialog) {
        auto* list = dialog.CurrentPage()->Item<QComboBox>(CElementPage::IDC_NUMBER);
        QTest::keyClick(list, '3');
        EXPECT_TRUE(list->view()->isVisible());
        EXPECT_EQ(list->currentText(), "03");
        QTest::keyClick(list->view(), '4');
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(list->currentText(), "04");
        // Dropped down by the mouse, the list takes a first key.
        list->showPopup();
        QTest::keyClick(list->view(), '5');
        EXPECT_TRUE(list->view()->isVisible());
        EXPECT_EQ(list->currentText(), "05");
        QTest::keyClick(list->view(), '1');
        EXPECT_EQ(list->currentText(), "01");
        EXPECT_FALSE(list->view()->isVisible());
        return int(IDCANCEL);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << " " << c.keys);
        EditCoil(0, c.tool, [&c](CEditContactCoilDlg& dialog) {
            auto* list = dialog.CurrentPage()->Item<QComboBox>(CElementPage::IDC_NUMBER);
            for (const char* k = c.keys; *k; ++k) {
                // An open popup takes the keys in its own view, so each key goes to whichever of
                // the two would have them at that moment.
                QWidget* target = list->view()->isVisible() ? static_cast<QWidget*>(list->view()) : list;
                QTest::keyClick(target, *k);
            }
            // After a single key the popup is still open; it is closed here before the choice is
            // read.
            list->hidePopup();
            EXPECT_EQ(list->currentText(), c.number);
            EXPECT_EQ(dialog.CurrentPage()->m_nIndex, list->currentIndex()) << "the page follows the list";
            return int(IDCANCEL);
        });
    }

    // Enter in a page's edit confirms the dialog, Escape closes it.
    for (const auto& [key, line, after] : {std::tuple {Qt::Key_Return, 0, "   0   0   07C01"},
                                           std::tuple {Qt::Key_Escape, 1, "   0   0   0    "}}) {
        EditCoil(line, TOOL_C, [key](CEditContactCoilDlg& dialog) {
            QTest::keyClick(dialog.CurrentPage()->GetDlgItem(1009), key);
            // Runs the events the key press may have queued before the dialog is asked whether it
            // has ended.
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialog.IsEnded());
            return dialog.EndResult();
        });
        EXPECT_EQ(Line(line), after);
    }
}

} // namespace
