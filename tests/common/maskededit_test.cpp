#include "common/decimalmaskedit.h"
#include "common/maskededit.h"
#include "support/edittyping.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

namespace {

TEST(MaskedEdit, DigitMaskTyping)
{
    RunTypingCases<CMaskedEdit>({
        // Digits append up to the mask; anything else is refused.
        {"#####", "", 0, 0, "123456", nullptr, "12345", 5},
        {"#####", "", 0, 0, "1a2 b-.", nullptr, "12", 2},
        // In the middle a digit inserts while there is room, else overwrites;
        // on the last character it replaces it.
        {"#####", "123", 2, 2, "9", nullptr, "129", 3},
        {"#####", "123", 1, 1, "9", nullptr, "1923", 2},
        {"#####", "12345", 2, 2, "9", nullptr, "12945", 3},
        {"#####", "12345", 4, 4, "9", nullptr, "12349", 5},
        {"#####", "12345", 1, 3, "9", nullptr, "1945", 2},
        // At the end of a full text only Backspace counts.
        {"#####", "12345", 5, 5, "9a", nullptr, "12345", 5},
        {"#####", "12345", 5, 5, "\b", nullptr, "1234", 4},
        // Backspace inside the text deletes forward, under the Delete rule.
        {"#####", "12345", 2, 2, "\b", nullptr, "12345", 2},
        {"#####", "12345", 4, 4, "\b", nullptr, "1234", 4},
        // Delete takes only the end of the text.
        {"#####", "12345", 2, 2, "\x7f", nullptr, "12345", 2},
        {"#####", "12345", 4, 4, "\x7f", nullptr, "1234", 4},
        {"#####", "12345", 2, 5, "\x7f", nullptr, "12", 2},
        {"#####", "12345", 1, 3, "\x7f", nullptr, "12345", 3},
        {"###", "", 0, 0, "0042", nullptr, "004", 3},
    });
}

TEST(MaskedEdit, DigitMaskPasteAndCut)
{
    RunTypingCases<CMaskedEdit>({
        // A paste that does not fit is cut at the first misfit and the
        // selection goes back where it was.
        {"#####", "", 0, 0, "\x16", "12a45", "12", 0},
        {"#####", "12", 2, 2, "\x16", "678", "12678", 5},
        {"#####", "12", 2, 2, "\x16", "6789", "12678", 2},
        {"#####", "12345", 5, 5, "\x16", "6", "12345", 5},
        // Cut copies; it deletes only a part that ends the text.
        {"#####", "12345", 1, 3, "\x18", nullptr, "12345", 3},
        {"#####", "12345", 3, 5, "\x18", nullptr, "123", 3},
        {"#####", "12345", 2, 2, "\x18", nullptr, "12345", 2},
    });
}

TEST(MaskedEdit, CutCopiesTheSelection)
{
    CMaskedEdit edit(QStringLiteral("#####"));
    edit.SetText(QStringLiteral("12345"));
    SetClipboard(QStringLiteral("x"));
    edit.SetSel(2, 2);
    edit.OnCut();
    EXPECT_EQ(ClipboardText(), QStringLiteral("x"));
    edit.SetSel(1, 3);
    edit.OnCut();
    EXPECT_EQ(ClipboardText(), QStringLiteral("23"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12345"));
    edit.SetSel(3, 5);
    edit.OnClear();
    EXPECT_EQ(edit.GetText(), QStringLiteral("123"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("23"));
}

TEST(MaskedEdit, LiteralMaskTyping)
{
    RunTypingCases<CMaskedEdit>({
        // The literal is supplied before the digit that follows it.
        {"###.##", "", 0, 0, "123456", nullptr, "123.45", 6},
        {"###.##", "", 0, 0, "12.34", nullptr, "123.4", 5},
        // Overwriting the digit before the point steps over the point.
        {"###.##", "123.45", 2, 2, "9", nullptr, "129.45", 4},
        {"###.##", "123.45", 3, 3, ".", nullptr, "123.45", 4},
        // A short text keeps its shape: the digit overwrites instead of
        // pushing the point along, and a typed point steps over the point.
        {"###.##", "123.4", 1, 1, "9", nullptr, "193.4", 2},
        {"###.##", "123.4", 3, 3, ".", nullptr, "123.4", 4},
        {"###.##", "123.4", 3, 3, "5", nullptr, "123.5", 5},
        {"###.##", "", 0, 0, "\x16", "12345", "123.45", 0},
    });
}

TEST(DecimalMaskEdit, Typing)
{
    RunTypingCases<CDecimalMaskEdit>({
        // The point typed early pads the whole part with zeros.
        {"###.##", "", 0, 0, "5.2", nullptr, "005.2", 5},
        {"###.##", "", 0, 0, "5.", nullptr, "005.", 4},
        {"###.##", "", 0, 0, ".5", nullptr, "000.5", 5},
        {"###.##", "12", 1, 1, ".", nullptr, "001.2", 4},
        {"###.##", "12", 2, 2, ".7", nullptr, "012.7", 5},
        {"###.#", "", 0, 0, "12.34", nullptr, "012.3", 5},
        {"####", "", 0, 0, "5.", nullptr, "5", 1},
        {"####", "12", 1, 1, ".", nullptr, "12", 1},
        // Digits fill the places around the point.
        {"###.##", "", 0, 0, "123456", nullptr, "123.45", 6},
        // A digit inside the text overwrites; no step over the point follows.
        {"###.##", "123.45", 2, 2, "9", nullptr, "129.45", 3},
        {"###.##", "123.45", 0, 6, "7", nullptr, "7", 1},
        {"###.##", "123.4", 1, 1, "9", nullptr, "193.4", 2},
        {"###.##", "123.4", 5, 5, "\b\b", nullptr, "123", 3},
        {"###.##", "123.45", 0, 0, "\x7f", nullptr, "123.45", 0},
        {"###.##", "12", 2, 2, "\x16", "3456", "123.45", 2},
    });
}

TEST(MaskedEdit, TextSetByCodeTakesTheMaskShape)
{
    struct {
        const char* mask;
        const char* text;
        const char* shown;
    } const cases[] = {
        {"###.##", "06000", "060.00"}, {"####.#", "00050", "0005.0"}, {"#####", "123456", "12345"},
        {"#####", "12a45", "12"},      {"#####", "#", ""},            {"", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CDecimalMaskEdit edit(QString::fromLatin1(c.mask));
        edit.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.GetText(), QString::fromLatin1(c.shown));
        // The plain line edit call is validated the same way.
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    }
}

TEST(MaskedEdit, NewMaskRevalidatesTheText)
{
    CMaskedEdit edit;
    edit.SetText(QStringLiteral("12345"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12345"));
    edit.SetMask(QStringLiteral("###"));
    EXPECT_EQ(edit.GetMask(), QStringLiteral("###"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("123"));
}

TEST(ValidEdit, TextSetByCodeNotifiesWithTheValidText)
{
    CMaskedEdit edit(QStringLiteral("###.##"));
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("06000"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("060.00"));

    // With signals blocked, as the data exchange writes, it is still validated.
    edit.blockSignals(true);
    edit.setText(QStringLiteral("1234"));
    edit.blockSignals(false);
    EXPECT_EQ(edit.text(), QStringLiteral("123.4"));
    EXPECT_EQ(changed.count(), 1);

    TypeKeys(&edit, QStringLiteral("5"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("123.45"));
}

TEST(ValidEdit, TextSetByAListenerWhileTypingIsValidated)
{
    CMaskedEdit edit(QStringLiteral("#####"));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit](const QString& text) {
        if (text == QStringLiteral("12"))
            edit.setText(QStringLiteral("99999999"));
    });
    TypeKeys(&edit, QStringLiteral("12"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("99999"));
}

TEST(ValidEdit, InputMethodTextCountsAsTyped)
{
    CMaskedEdit edit(QStringLiteral("###.##"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12a"));
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.GetText(), QStringLiteral("12"));
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral("3456"));
    QCoreApplication::sendEvent(&edit, &more);
    EXPECT_EQ(edit.GetText(), QStringLiteral("123.45"));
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
    MenuEdit edit(QStringLiteral("#####"));
    edit.SetText(QStringLiteral("12345"));
    edit.SetSel(1, 3);
    edit.Trigger(QStringLiteral("Cu&t"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12345"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("23"));
    edit.Trigger(QStringLiteral("Delete"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("12345"));
    edit.SetSel(3, 5);
    edit.Trigger(QStringLiteral("Delete"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("123"));
    SetClipboard(QStringLiteral("4x5"));
    edit.Trigger(QStringLiteral("&Paste"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("1234"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

} // namespace
