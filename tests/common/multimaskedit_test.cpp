#include "common/multimaskedit.h"
#include "support/edittyping.h"

#include <gtest/gtest.h>

namespace {

// The system's masks ("###.##", "##.##", "###.#", "###") are a number's:
// every key that can be part of a number stands where it was typed, beyond
// the places and decimals too, and a paste stands whole; the value is judged
// where it is taken.
TEST(MultiMaskEdit, NumberTyping)
{
    RunTypingCases<CMultiMaskEdit>({
        {"###.##", "", 0, 0, "1234", nullptr, "1234", 4},
        {"###.##", "", 0, 0, "12.345", nullptr, "12.345", 6},
        {"##.##", "", 0, 0, "123", nullptr, "123", 3},
        {"###.#", "", 0, 0, "1.25", nullptr, "1.25", 4},
        {"###", "", 0, 0, "1.5", nullptr, "1.5", 3},
        {"###", "", 0, 0, "1234", nullptr, "1234", 4},
        {"###.##", "12", 2, 2, "a ,+", nullptr, "12", 2},
        {"###.##", "12", 1, 1, "9", nullptr, "192", 2},
        {"###.##", "12.3", 0, 4, "5", nullptr, "5", 1},
        // A point or a sign stands where it was typed.
        {"###.##", "12.3", 0, 0, ".", nullptr, ".12.3", 1},
        {"###.##", "12", 2, 2, "-", nullptr, "12-", 3},
        {"###.##", "", 0, 0, "-5", nullptr, "-5", 2},
        {"###.##", "12.34", 5, 5, "\b", nullptr, "12.3", 4},
        {"###.##", "12.34", 0, 0, "\x7f", nullptr, "2.34", 0},
    });
}

TEST(MultiMaskEdit, NumberPaste)
{
    RunTypingCases<CMultiMaskEdit>({
        {"###.##", "", 0, 0, "\x16", "1234.567", "1234.567", 8},
        {"###.##", "12", 2, 2, "\x16", "3.5", "123.5", 5},
        {"###.##", "12", 2, 2, "\x16", "abc", "12", 2},
    });
}

TEST(MultiMaskEdit, GroupsAndPrefix)
{
    RunTypingCases<CMultiMaskEdit>({
        // The caret keeps its digit when a group separator appears.
        {"#,###.##", "", 0, 0, "12345.678", nullptr, "1,234.67", 8},
        {"$##.#", "", 0, 0, "12.3", nullptr, "$12.3", 5},
    });
}

TEST(MultiMaskEdit, TextSetByCode)
{
    const ScopedLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    struct {
        const char* mask;
        const char* text;
        const char* shown;
    } const cases[] = {
        // A number's mask holds what it is given.
        {"###.##", "1234.567", "1234.567"}, {"####", "12.5", "12.5"},
        // Grouped and prefixed masks reformat it; other masks reduce it.
        {"#,###.##", "x-1.5", "1.5"},       {"#,###.##", "1.2.3", "1.23"}, {"#,###.##", "-123", "-123"},
        {"#,###.##", "-1234", "-1,234"},    {"$##.#", "12.3", "$12.3"},    {"$##.#", "", ""},
        {"##-##", "1234", "12-34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.text);
        CMultiMaskEdit edit;
        edit.SetMask(QString::fromLatin1(c.mask));
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.GetText(), QString::fromLatin1(c.shown));
    }
    // Before any mask it is a number of 9 whole digits and 4 decimals.
    CMultiMaskEdit edit;
    edit.SetText(QStringLiteral("-12345678901.123456"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("-123456789.1234"));
    // A changed mask re-validates the text; a number's keeps it.
    edit.SetMask(QStringLiteral("#,###.##"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("-1,234.12"));
    edit.SetMask(QStringLiteral("##.#"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("-1,234.12"));
}

TEST(MultiMaskEdit, MaskKinds)
{
    RunTypingCases<CMultiMaskEdit>({
        // A mask with other literals after its first '#' follows mask rules.
        {"##-##", "", 0, 0, "1234", nullptr, "12-34", 5},
        // Without '#' any text goes in, up to the mask's length.
        {"abcd", "", 0, 0, "hello", nullptr, "hell", 4},
    });
}

TEST(MultiMaskEdit, LocaleCharacters)
{
    // A decimal comma and a space-like group separator: "###,##" is a
    // number of the locale's with the comma; "###.#" holds what was typed,
    // its point the one of every box of a number.
    const QLocale french(QLocale::French, QLocale::France);
    RunTypingCases<CMultiMaskEdit>(
        {
            {"###,##", "", 0, 0, "1,256", nullptr, "1,25", 4},
            {"###,##", "", 0, 0, "1.5", nullptr, "15", 2},
            {"###,##", "", 0, 0, "\x16", "1234,567", "123,56", 0},
            {"###.#", "", 0, 0, "12.34", nullptr, "12.34", 5},
        },
        french);
    // Where the group separator is '.', "###.##" is a number's mask still.
    RunTypingCases<CMultiMaskEdit>(
        {
            {"###.##", "", 0, 0, "12.345", nullptr, "12.345", 6},
        },
        QLocale(QLocale::German, QLocale::Germany));
    // The negative sign is the locale's own.
    RunTypingCases<CMultiMaskEdit>(
        {
            {"###,##", "", 0, 0, "\u22125", nullptr, "\u22125", 2},
            {"###,##", "", 0, 0, "-5", nullptr, "5", 1},
        },
        QLocale(QLocale::Swedish, QLocale::Sweden));
}

} // namespace
