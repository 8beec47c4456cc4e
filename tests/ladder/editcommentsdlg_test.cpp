// The Edit Comments dialog: a comment line holds 51 bytes of the project's
// code page, typing or pasting beyond that is undone, and the view keeps the
// row's text, the modified flag and the undo ring in step with it.
#include "common/codepage.h"
#include "ladder/editcommentsdlg.h"
#include "support/edittyping.h"
#include "support/ladderviewfixture.h"

#include <QLineEdit>

namespace {

using E = CEditCommentsDlg;

// Each test queues its answer to the dialog first and then triggers the edit. The answer runs
// while the dialog is open, and the stored program is checked once the edit has returned.
class EditComments : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        // Row 2 is a comment row.
        Program().m_RowKind[2] = 1;
        // NewCommentRow counts from this number: one inserted row makes it 82.
        Program().m_nRowCount = 81;
        Program().m_RungComments[2] = CommentOf("Pump start");
        view->SetCursor(0, 2);
        // Pushed last, so the undo ring holds the prepared row; undoing a later edit is expected
        // to bring "Pump start" back.
        view->PushUndo();
    }
    // The comment row's dialog; answer acts on line 1's edit and returns the button.
    void EditRow(const std::function<int(E&, QLineEdit*)>& answer)
    {
        // The answer has to be queued before EditComment opens the dialog. IDOK is turned into a
        // press of the OK button, while any other code, such as IDCANCEL, is returned as it is.
        script.AnswerDialog(E::IDD, [this, answer](QWidget* widget) {
            auto* dialog = static_cast<E*>(widget);
            const int button = answer(*dialog, dialog->Item<QLineEdit>(E::kLineIds[0]));
            return button == IDOK ? script.Press(widget, IDOK) : button;
        });
        view->EditComment(2);
    }
    std::string Line1() { return Program().m_RungComments[2][0].data(); }
};

TEST_F(EditComments, LinesHoldFiftyOneBytes)
{
    // One ASCII character more makes 51 bytes and fits; one more Chinese character makes 52 and
    // does not. Counted in characters, both strings would be only 26 long.
    const QString chinese25 = QString(25, QChar(0x4E2D)); // 50 bytes in code page 936
    const struct {
        const char* what;
        QString pasted; // over the whole line
        QString shown;
    } cases[] = {
        {"51 characters", QString(51, u'x'), QString(51, u'x')},
        {"52 characters undone", QString(52, u'x'), QStringLiteral("Pump start")},
        {"60 characters undone", QString(60, u'y'), QStringLiteral("Pump start")},
        {"25 Chinese and one more byte", chinese25 + u'!', chinese25 + u'!'},
        {"26 Chinese are 52 bytes", chinese25 + QChar(0x6587), QStringLiteral("Pump start")},
        {"a character the file cannot hold", QStringLiteral("Pump \U0001F600"), QStringLiteral("Pump start")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted case stores its own text, so the row is reset for the undone cases, which
        // expect "Pump start".
        Program().m_RungComments[2] = CommentOf("Pump start");
        EditRow([&c](E&, QLineEdit* line) {
            // The paste must replace the old text. Added to the 10 characters of "Pump start",
            // even the 51 that fit would make 61.
            line->selectAll();
            SetClipboard(c.pasted);
            line->paste();
            EXPECT_EQ(line->text(), c.shown);
            return int(IDOK);
        });
        EXPECT_EQ(FieldText(Program().m_RungComments[2][0].data(), kCommentChars), c.shown);
        // Line1() reads the row as a C string, so a terminator is needed even when all 51 bytes
        // are used.
        EXPECT_EQ(Program().m_RungComments[2][0][kCommentChars - 1], 0) << "terminated";
    }
}

TEST_F(EditComments, TypingPastTheEndIsUndone)
{
    // With 50 bytes taken, 'b' is the 51st and stays; 'c' would be the 52nd and is undone alone,
    // without losing 'b'.
    Program().m_RungComments[2] = CommentOf(std::string(50, 'a').c_str());
    EditRow([](E&, QLineEdit* line) {
        line->setFocus();
        // Moves the caret without selecting, so the keys append instead of replacing text.
        line->end(false);
        TypeKeys(line, QStringLiteral("bc"));
        EXPECT_EQ(line->text(), QString(50, u'a') + u'b');
        return int(IDOK);
    });
    EXPECT_EQ(Line1(), std::string(50, 'a') + 'b');
}

TEST_F(EditComments, ChangesMarkTheProjectAndTakeAnUndoStep)
{
    host.modified = false;
    const int slot = view->m_Undo.m_nUndoSlot;
    EditRow([](E&, QLineEdit*) { return int(IDOK); });
    EXPECT_EQ(view->m_Undo.m_nUndoSlot, slot) << "no change, no undo step";
    EXPECT_EQ(Cursor(), std::make_pair(0, 3)) << "the cursor goes down a row";

    // The OK above moved the cursor to row 3; this puts it back on the comment row.
    view->SetCursor(0, 2);
    EditRow([](E& dialog, QLineEdit* line) {
        line->setText(QStringLiteral("Pump stop"));
        dialog.SetDlgItemText(E::kLineIds[3], QStringLiteral("fourth"));
        return int(IDCANCEL);
    });
    EXPECT_EQ(Line1(), "Pump start") << "Cancel changes nothing";
    EXPECT_EQ(view->m_Undo.m_nUndoSlot, slot);

    // Cleared again so that the flag checked below can only come from this OK.
    host.modified = false;
    EditRow([](E& dialog, QLineEdit* line) {
        line->setText(QStringLiteral("Pump stop"));
        dialog.SetDlgItemText(E::kLineIds[3], QStringLiteral("fourth"));
        return int(IDOK);
    });
    EXPECT_EQ(Line1(), "Pump stop");
    EXPECT_STREQ(Program().m_RungComments[2][3].data(), "fourth");
    EXPECT_TRUE(host.modified);
    EXPECT_NE(view->m_Undo.m_nUndoSlot, slot);
    view->OnEditUndo();
    EXPECT_EQ(Line1(), "Pump start");
}

// The comment tool: the dialog's lines make the new comment row.
TEST_F(EditComments, NewCommentRow)
{
    // Queued before the click, because EditAt is what brings up the dialog.
    script.AnswerDialog(E::IDD, IDOK, {{E::kLineIds[0], QStringLiteral("Conveyor")}, {E::kLineIds[1], QStringLiteral("part 2")}});
    view->OnSelectTool(TOOL_COMMENT);
    view->SetCursor(0, 5);
    // Row 5 starts five row heights below kTop; the extra 10 puts the click past the row's top
    // edge.
    view->EditAt(view->X0() + 10, CPlcView::kTop + 5 * CPlcView::kRowHeight + 10);
    EXPECT_EQ(Program().m_nRowCount, 82);
    EXPECT_EQ(Program().m_RowKind[5], 1);
    EXPECT_STREQ(Program().m_RungComments[5][0].data(), "Conveyor");
    EXPECT_STREQ(Program().m_RungComments[5][1].data(), "part 2");
}

} // namespace
