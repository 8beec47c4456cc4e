#include "common/decimalmaskedit.h"
#include "common/droppedkey.h"
#include "common/maskededit.h"
#include "support/edittyping.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

namespace {

// A number's mask holds every key that can be part of a number where it
// was typed: a point, a sign and every digit stand, beyond the mask's places
// and decimals too (its value is judged where it is taken); only a
// character no number has is refused. A full text is typed over, a digit
// typed on the point stepping over it; Backspace and Delete are the plain
// ones. The decimal edit types the same.
const std::initializer_list<TypingCase> kNumberTyping = {
    {"#####", "", 0, 0, "123456", nullptr, "123456", 6},
    {"#####", "", 0, 0, "1.5", nullptr, "1.5", 3},
    {"#####", "", 0, 0, "-1", nullptr, "-1", 2},
    {"#####", "", 0, 0, "1a2 b+-.", nullptr, "12-.", 4},
    {"###", "", 0, 0, "0042", nullptr, "0042", 4},
    {"###.##", "", 0, 0, "1.234", nullptr, "1.234", 5},
    {"###.##", "", 0, 0, "5.2", nullptr, "5.2", 3}, // no zeros put in front
    {"###.##", "", 0, 0, ".5", nullptr, ".5", 2},
    {"###.##", "12", 1, 1, ".", nullptr, "1.2", 2},
    {"####.#", "", 0, 0, "1.25", nullptr, "1.25", 4},
    {"####", "", 0, 0, "5.", nullptr, "5.", 2},
    // With room a key goes in at the caret; a full text is typed over.
    {"#####", "123", 2, 2, "9", nullptr, "1293", 3},
    {"#####", "123", 1, 1, "9", nullptr, "1923", 2},
    {"#####", "12345", 2, 2, "9", nullptr, "12945", 3},
    {"#####", "12345", 4, 4, "9", nullptr, "12349", 5},
    {"#####", "12345", 1, 3, "9", nullptr, "1945", 2},
    {"#####", "12345", 0, 0, "-", nullptr, "-2345", 1},
    {"#####", "12345", 5, 5, "9a", nullptr, "123459", 6},
    {"###.##", "123.45", 2, 2, "9", nullptr, "129.45", 3},
    {"###.##", "000.00", 0, 0, "02500", nullptr, "025.00", 6},
    {"###.##", "123.45", 3, 3, ".", nullptr, "123.45", 4},
    {"###.##", "123.45", 0, 6, "7", nullptr, "7", 1},
    {"###.##", "123.4", 1, 1, "9", nullptr, "1923.4", 2},
    {"###.##", "123.4", 3, 3, "5", nullptr, "1235.4", 4},
    // Backspace and Delete take the character beside the caret.
    {"#####", "12345", 5, 5, "\b", nullptr, "1234", 4},
    {"#####", "12345", 2, 2, "\b", nullptr, "1345", 1},
    {"#####", "12345", 2, 2, "\x7f", nullptr, "1245", 2},
    {"#####", "12345", 1, 3, "\x7f", nullptr, "145", 1},
    {"###.##", "123.4", 5, 5, "\b\b", nullptr, "123", 3},
    {"###.##", "123.45", 0, 0, "\x7f", nullptr, "23.45", 0},
};

TEST(MaskedEdit, NumberMaskHoldsWhatIsTyped)
{
    RunTypingCases<CMaskedEdit>(kNumberTyping);
    RunTypingCases<CDecimalMaskEdit>(kNumberTyping);
}

TEST(MaskedEdit, NumberMaskRefusesAKeyNoNumberHasWithItsRange)
{
    CMaskedEdit edit(QStringLiteral("###.##"));
    edit.SetRangeHint(QStringLiteral("0.00~650.00"));
    TypeKeys(&edit, QStringLiteral("1x"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("1"));
    EXPECT_EQ(DroppedKeyHint(), QStringLiteral("0.00~650.00"));
}

TEST(MaskedEdit, NumberMaskPasteAndCut)
{
    RunTypingCases<CMaskedEdit>({
        // A paste stands whole, never cut to the mask; one with a character
        // no number has is refused whole.
        {"#####", "", 0, 0, "\x16", "12a45", "", 0},
        {"#####", "12", 2, 2, "\x16", "678", "12678", 5},
        {"#####", "12", 2, 2, "\x16", "6789", "126789", 6},
        {"#####", "12345", 5, 5, "\x16", "6", "123456", 6},
        {"###.##", "", 0, 0, "\x16", "12345", "12345", 5},
        {"###.##", "12", 2, 2, "\x16", "3.456", "123.456", 7},
        // Cut takes the selection wherever it is.
        {"#####", "12345", 1, 3, "\x18", nullptr, "145", 1},
        {"#####", "12345", 3, 5, "\x18", nullptr, "123", 3},
        {"#####", "12345", 2, 2, "\x18", nullptr, "12345", 2},
    });
}

// Masks with literals other than a point keep them at their places: digits
// fill the '#' places, a literal is supplied before the digit that follows
// it, and Backspace and Delete take only the end of the text.
TEST(MaskedEdit, LiteralMaskTyping)
{
    RunTypingCases<CMaskedEdit>({
        {"##-##", "", 0, 0, "123456", nullptr, "12-34", 5},
        {"##-##", "", 0, 0, "1a2 b.-3", nullptr, "12-3", 4},
        {"##-##", "12-34", 1, 1, "9", nullptr, "19-34", 2},
        {"##-##", "12-34", 2, 2, "-", nullptr, "12-34", 3},
        {"##-##", "12-3", 1, 1, "9", nullptr, "19-3", 2},
        {"##-##", "12-34", 5, 5, "9a", nullptr, "12-34", 5},
        {"##-##", "12-34", 5, 5, "\b", nullptr, "12-3", 4},
        {"##-##", "12-34", 2, 2, "\b", nullptr, "12-34", 2},
        {"##-##", "12-34", 4, 4, "\b", nullptr, "12-3", 4},
        {"##-##", "12-34", 1, 1, "\x7f", nullptr, "12-34", 1},
        {"##-##", "12-34", 2, 5, "\x7f", nullptr, "12", 2},
        {"##-##", "", 0, 0, "\x16", "12a45", "12", 0},
        {"##-##", "", 0, 0, "\x16", "12345", "12-34", 0},
        {"##-##", "12-34", 1, 3, "\x18", nullptr, "12-34", 3},
        {"##-##", "12-34", 3, 5, "\x18", nullptr, "12-", 3},
    });
}

TEST(MaskedEdit, CutCopiesTheSelection)
{
    CMaskedEdit edit(QStringLiteral("##-##"));
    edit.SetText(QStringLiteral("12-34"));
    SetClipboard(QStringLiteral("x"));
    edit.SetSel(2, 2);
    edit.OnCut();
    EXPECT_EQ(ClipboardText(), QStringLiteral("x"));
    edit.SetSel(1, 3);
    edit.OnCut();
    EXPECT_EQ(ClipboardText(), QStringLiteral("2-"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12-34"));
    edit.SetSel(3, 5);
    edit.OnClear();
    EXPECT_EQ(edit.GetText(), QStringLiteral("12-"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("2-"));
}

// Text set by code: a number's field holds it as it is (its value is judged
// where it is taken); other masks reduce it to their shape. MaskText puts a
// value's digits in the mask's shape, as a page shows what a record holds.
TEST(MaskedEdit, TextSetByCode)
{
    struct {
        const char* mask;
        const char* text;
        const char* shown;
        const char* masked;
    } const cases[] = {
        {"###.##", "06000", "06000", "060.00"}, {"####.#", "00050", "00050", "0005.0"},
        {"#####", "123456", "123456", "12345"}, {"#####", "     ", "     ", ""},
        {"##-##", "1234", "12-34", "12-34"},    {"##-##", "12a45", "12", "12"},
        {"##-##", "#", "", ""},                 {"", "abc", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.text);
        CDecimalMaskEdit edit(QString::fromLatin1(c.mask));
        edit.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.GetText(), QString::fromLatin1(c.shown));
        // The plain line edit call is validated the same way.
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.MaskText(QString::fromLatin1(c.text)), QString::fromLatin1(c.masked));
    }
}

TEST(MaskedEdit, NewMaskRevalidatesTheText)
{
    CMaskedEdit edit;
    edit.SetText(QStringLiteral("12345"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12345"));
    edit.SetMask(QStringLiteral("###"));
    EXPECT_EQ(edit.GetMask(), QStringLiteral("###"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12345")) << "a number's text stands";
    edit.SetMask(QStringLiteral("#-#"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("1-2"));
}

TEST(ValidEdit, TextSetByCodeNotifiesWithTheValidText)
{
    CMaskedEdit edit(QStringLiteral("###-##"));
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("06000"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("060-00"));

    // With signals blocked, as the data exchange writes, it is still validated.
    edit.blockSignals(true);
    edit.setText(QStringLiteral("1234"));
    edit.blockSignals(false);
    EXPECT_EQ(edit.text(), QStringLiteral("123-4"));
    EXPECT_EQ(changed.count(), 1);

    TypeKeys(&edit, QStringLiteral("5"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("123-45"));
}

TEST(ValidEdit, TextSetByAListenerWhileTypingIsValidated)
{
    CMaskedEdit edit(QStringLiteral("##-##"));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit](const QString& text) {
        if (text == QStringLiteral("12"))
            edit.setText(QStringLiteral("99999999"));
    });
    TypeKeys(&edit, QStringLiteral("12"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("99-99"));
}

TEST(ValidEdit, InputMethodTextCountsAsTyped)
{
    CMaskedEdit edit(QStringLiteral("###.##"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12a"));
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.GetText(), QStringLiteral("12"));
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral(".3456"));
    QCoreApplication::sendEvent(&edit, &more);
    EXPECT_EQ(edit.GetText(), QStringLiteral("12.3456"));
}

class MenuEdit : public CMaskedEdit {
public:
    using CMaskedEdit::CMaskedEdit;
    void Trigger(const QString& label)
    {
        const std::unique_ptr<QMenu> menu(CreateEditMenu());
        for (QAction* action : menu->actions()) {
            if (action->text() == label) {
                ASSERT_TRUE(action->isEnabled()) << label.toStdString();
                action->trigger();
                return;
            }
        }
        FAIL() << "no menu entry " << label.toStdString();
    }
};

TEST(ValidEdit, EditMenuGoesThroughTheRules)
{
    MenuEdit edit(QStringLiteral("##-##"));
    edit.SetText(QStringLiteral("12-34"));
    edit.SetSel(1, 3);
    edit.Trigger(QStringLiteral("Cu&t"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12-34"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("2-"));
    edit.Trigger(QStringLiteral("Delete"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12-34"));
    edit.SetSel(3, 5);
    edit.Trigger(QStringLiteral("Delete"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12-"));
    SetClipboard(QStringLiteral("4x5"));
    edit.Trigger(QStringLiteral("&Paste"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12-4"));
    EXPECT_EQ(edit.cursorPosition(), 3);

    // A number's field refuses a paste no number has whole.
    MenuEdit number(QStringLiteral("#####"));
    number.SetText(QStringLiteral("12"));
    number.Trigger(QStringLiteral("&Paste"));
    EXPECT_EQ(number.GetText(), QStringLiteral("12"));
}

} // namespace
