// The Replace tool window on a ladder view: its messages, the one-at-a-time
// and the all-at-once replacement, refusals and where the cursor goes.
#include "common/messagedlg.h"
#include "ladder/replacedlg.h"
#include "support/ladderviewfixture.h"

#include <deque>

namespace {

// The script handlers below are registered under these ids. The first must belong to the error
// dialog, because its handler casts the widget to CErrorDlg unchecked.
constexpr int kErrorDlg = 245;
constexpr int kMessageDlg = 775;

// Opens the Replace window on the fixture's view and answers its dialogs from a queue, so that a
// test can play a whole exchange of questions without a user.
class ReplaceDlgTest : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        view->OnEditReplace();
        dlg = view->ReplaceDlg();
        // A fatal failure in SetUp makes the test body be skipped, so the tests may use dlg
        // without checking it.
        ASSERT_NE(dlg, nullptr);
        // Errors are acknowledged with their caption kept; questions take
        // the queued answers.
        script.AnswerDialog(kErrorDlg, [this](QWidget* dialog) -> int {
            captions.push_back(static_cast<CErrorDlg*>(dialog)->m_strCaption);
            return IDCANCEL;
        });
        script.AnswerDialog(kMessageDlg, [this](QWidget*) -> int {
            // A question nobody planned for fails the test and is answered with Cancel, so the
            // replacement does not go on. Tests that check for an empty queue prove the opposite
            // case, that no planned question was left out.
            if (answers.empty()) {
                ADD_FAILURE() << "an unexpected question";
                return IDCANCEL;
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void Texts(const char* find, const char* replacement, int direction = CReplaceDlg::IDC_DOWN)
    {
        dlg->SetDlgItemText(CReplaceDlg::IDC_FIND, QString::fromLatin1(find));
        dlg->SetDlgItemText(CReplaceDlg::IDC_NEW, QString::fromLatin1(replacement));
        dlg->CheckDlgButton(direction, 1);
    }
    // The dialog's OK button is the one-at-a-time step.
    void Next() { dlg->PressButton(IDOK); }
    void All() { dlg->PressButton(CReplaceDlg::IDC_REPLACE_ALL); }

    CReplaceDlg* dlg = nullptr;
    std::deque<int> answers;
    QStringList captions;
};

TEST_F(ReplaceDlgTest, MessagesNameTheTextsAsTyped)
{
    Program().m_Program[2] = LineOf("I01-   0   07Q01");
    // The wording and spacing depend on the button and on which text is bad: Next puts spaces
    // round a bad search text but none round a bad replacement. The texts are therefore compared
    // exactly. The search for i1 fails although row 2 has I01, because case tells normally-closed
    // from normally-open contacts.
    const struct {
        bool all;
        const char* find;
        const char* replacement;
        const char* caption;
        const char* text;
    } cases[] = {
        {false, "M10", "M01", "Input Contact/Coil cann't find.Data Error", "      Input M10 Data Error      "},
        {true, "M10", "M01", "InputContact/Coil cann't find.Data Error", "      InputM10Data Error      "},
        {false, "I01", "Z9", "InputContact/Coil cann't find.Data Error", "      InputZ9Data Error      "},
        {true, "I01", "X", "InputContact/Coil cann't find.Data Error", "      InputXData Error      "},
        // No M00 can be put in, though a search may look for one.
        {false, "I01", "M00", "InputContact/Coil cann't find.Data Error", "      InputM00Data Error      "},
        {true, "I01", "m0", "InputContact/Coil cann't find.Data Error", "      Inputm0Data Error      "},
        {false, "M00", "M01", "Search message", "Contact/Coil M00 Can not find."},
        {false, "i1", "I02", "Search message", "Contact/Coil i1 Can not find."},
        {true, "i1", "I02", "Search message", "Contact/Coili1Can not find."},
    };
    for (const auto& c : cases) {
        // Messages and captions would otherwise pile up over the cases, and a search may have
        // moved the cursor.
        script.Clear();
        captions.clear();
        view->SetCursor(0, 0);
        Texts(c.find, c.replacement);
        c.all ? All() : Next();
        EXPECT_EQ(script.Messages(), QStringList {QString::fromLatin1(c.text)}) << c.find << " " << c.replacement;
        EXPECT_EQ(captions, QStringList {QString::fromLatin1(c.caption)}) << c.find << " " << c.replacement;
    }
    EXPECT_EQ(Line(2), "I01-   0   07Q01");
    EXPECT_FALSE(host.modified);
}

TEST_F(ReplaceDlgTest, NextReplacesTheNextMatchAfterAskingAndMarksTheProject)
{
    Program().m_Program[1] = LineOf("Q01-q01-   07Q01");
    Program().m_Program[3] = LineOf("q01-   0   0    ");
    view->SetCursor(0, 0);
    Texts("q1", "q2");
    answers = {IDOK};
    Next();
    EXPECT_EQ(script.Messages(), QStringList {"Are you sure to replace 'q1' to 'q2' ?"});
    EXPECT_EQ(Line(1), "Q01-q02-   07Q01") << "normally-open Q01 and the Q01 coil stay";
    // Cursor pairs are column and row. Elements stand on the even columns, with wires between
    // them, so the second contact is column 2 and the coil column 6.
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    EXPECT_FALSE(dlg->m_Found.has_value());
    EXPECT_TRUE(host.modified);
    EXPECT_TRUE(view->m_Undo.CanUndo());
    EXPECT_EQ(view->m_UsedMarks[UsedMarks::Q], QStringLiteral("  **")) << "used marks follow";

    // Down starts at the cursor's own cell, which no longer matches.
    answers = {IDCANCEL};
    Next();
    // The search passes the new q02 at (2, 1) and stops at q01 in row 3, column 0; Cancel then
    // steps one element on, to column 2.
    EXPECT_EQ(Cursor(), std::make_pair(2, 3)) << "Cancel moves past the contact";
    EXPECT_EQ(Line(3), "q01-   0   0    ");

    // A window left open does not edit the program while it runs.
    view->m_bSimulating = 1;
    script.Clear();
    view->SetCursor(0, 0);
    Next();
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(Line(3), "q01-   0   0    ");
}

TEST_F(ReplaceDlgTest, RefusedPlacesAskWhetherToGoOn)
{
    Program().m_Program[0] = LineOf("I01-   0   07Q01");
    Program().m_Program[1] = LineOf("T01-   0   07T01");
    Program().m_Program[2] = LineOf("   0   0   07T02");
    view->SetCursor(0, 0);
    Texts("Q01", "I02");
    // Two answers, because a refused place asks twice: first whether to replace, then whether to
    // continue after the refusal.
    answers = {IDOK, IDOK};
    Next();
    ASSERT_EQ(script.Messages().size(), 2);
    EXPECT_EQ(script.Messages()[1], "Can not to replace 'Q01' to 'I02' !\r\nContinue?");
    // The coil was in column 6, the last one, so the step behind it wraps to column 0 of row 1.
    EXPECT_EQ(Cursor(), std::make_pair(0, 1)) << "OK goes on behind the coil";
    EXPECT_EQ(Line(0), "I01-   0   07Q01");

    // A double coil: Next names the checked texts and ends the step.
    script.Clear();
    // Starting at column 2 skips the T01 contact, so the coil is the first match. T02 is refused
    // there because row 2 already has a T02 coil.
    view->SetCursor(2, 1);
    Texts("T1", "T2");
    answers = {IDOK, IDCANCEL};
    Next();
    ASSERT_EQ(script.Messages().size(), 2);
    EXPECT_EQ(script.Messages()[1], "Can not to replace 'T01' to 'T02' !\r\nContinue?\r\nT02\nReused");
    // Cancel at the refusal leaves the cursor on the coil.
    EXPECT_EQ(Cursor(), std::make_pair(6, 1));
    EXPECT_EQ(Line(1), "T01-   0   07T01");

    // All goes on past it on OK: the T01 contact becomes T02.
    script.Clear();
    view->SetCursor(0, 0);
    answers = {IDOK, IDOK};
    All();
    EXPECT_EQ(script.Messages().size(), 2);
    EXPECT_EQ(script.Messages()[1], "Can not to replace 'T1' to 'T2' !\r\nContinue?\r\nT02\nReused");
    EXPECT_EQ(Line(1), "T02-   0   07T01");
    EXPECT_TRUE(answers.empty());
}

TEST_F(ReplaceDlgTest, AllReplacesEachMatchOnceAfterOneQuestion)
{
    Program().m_Program[0] = LineOf("I01-I01-   07Q01");
    Program().m_Program[4] = LineOf("I01-   0   0    ");
    // A block on a contact is refused; OK passes over it.
    view->SetCursor(0, 2);
    Texts("I01", "I01");
    answers = {IDOK};
    // Replacing I01 by itself leaves a cell that still matches, so All has to move on after each
    // replacement or it would find the same cell for ever. The project is marked as modified even
    // though the text stays the same.
    All();
    EXPECT_EQ(script.Messages(), QStringList {"Are you sure to replace 'I01' to 'I01' ?"});
    EXPECT_TRUE(host.modified);

    script.Clear();
    view->SetCursor(0, 2);
    Texts("I01", "AS1", CReplaceDlg::IDC_ALL_RANGE);
    answers = {IDOK, IDOK, IDOK, IDOK};
    All();
    // Down from row 2 finds row 4, then Up finds row 0's two contacts.
    EXPECT_EQ(script.Messages().size(), 4);
    EXPECT_EQ(script.Messages()[1], "Can not to replace 'I01' to 'AS1' !\r\nContinue?");
    EXPECT_TRUE(answers.empty());
    // Searching in two passes must not leak into the user's choice of direction.
    EXPECT_EQ(dlg->m_nDirection, 2) << "the dialog keeps All range";
}

TEST_F(ReplaceDlgTest, AllRangeAndUpFindMatchesAboveTheCursor)
{
    Program().m_Program[1] = LineOf("M02-   0   07M02");
    view->SetCursor(0, 5);
    Texts("M2", "M3", CReplaceDlg::IDC_ALL_RANGE);
    answers = {IDOK};
    Next();
    // The cursor was on row 5, below the only matches. One press replaces one match, so the M02
    // coil stays.
    EXPECT_EQ(Line(1), "M03-   0   07M02");

    // Up: Cancel leaves the cursor on the match, so the next one up is offered.
    Program().m_Program[0] = LineOf("M02-M02-   0    ");
    // The cursor starts on row 1's M02 coil, which Up does not offer: unlike Down, it begins
    // beyond the cursor's own cell. That is also why the second press goes on from column 2 to
    // column 0.
    view->SetCursor(6, 1);
    Texts("M2", "M4", CReplaceDlg::IDC_UP);
    answers = {IDCANCEL, IDOK};
    Next();
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
    Next();
    EXPECT_EQ(Line(0), "M04-M02-   0    ");
    EXPECT_EQ(Line(1), "M03-   0   07M02");
}

} // namespace
