#include "common/multimaskedit.h"
#include "support/edittyping.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiMaskEdit, NumberTyping)
{
    RunTypingCases<CMultiMaskEdit>({
        // Whole digits and decimal places are bounded by the mask.
        {"###.##", "", 0, 0, "1234", nullptr, "123", 3},
        {"###.##", "", 0, 0, "12.345", nullptr, "12.34", 5},
        {"##.##", "", 0, 0, "123", nullptr, "12", 2},
        {"###.#", "", 0, 0, "1.25", nullptr, "1.2", 3},
        {"###.##", "12", 2, 2, "a ,", nullptr, "12", 2},
        // A full whole part is overwritten; with room a digit inserts.
        {"###.##", "123", 1, 1, "9", nullptr, "193", 2},
        {"###.##", "12", 1, 1, "9", nullptr, "192", 2},
        {"###.##", "12.3", 0, 4, "5", nullptr, "5", 1},
        // Full decimals are overwritten; past them a digit is refused.
        {"###.##", "12.34", 4, 4, "9", nullptr, "12.39", 5},
        {"###.##", "12.34", 5, 5, "5", nullptr, "12.34", 5},
        // The point typed where one exists moves the caret behind it.
        {"###.##", "12.3", 0, 0, ".", nullptr, "12.3", 3},
        // The sign: typed in front it goes in or is stepped over, typed
        // elsewhere it toggles and the caret stays on its digit.
        {"###.##", "", 0, 0, "-5", nullptr, "-5", 2},
        {"###.##", "12", 0, 0, "-", nullptr, "-12", 1},
        {"###.##", "-12", 0, 0, "-", nullptr, "-12", 1},
        {"###.##", "12.5", 2, 2, "-", nullptr, "-12.5", 3},
        {"###.##", "-12.5", 3, 3, "-", nullptr, "12.5", 2},
        {"###.##", "-123", 4, 4, "4", nullptr, "-123", 4},
        {"###.##", "-123", 1, 1, "9", nullptr, "-923", 2},
        // Backspace and Delete leave a valid number.
        {"###.##", "12.34", 5, 5, "\b", nullptr, "12.3", 4},
        {"###.##", "12.34", 0, 0, "\x7f", nullptr, "2.34", 0},
        {"###.##", "12.34", 3, 5, "\x7f", nullptr, "12.", 3},
    });
}

TEST(MultiMaskEdit, NumberPaste)
{
    RunTypingCases<CMultiMaskEdit>({
        {"###.##", "", 0, 0, "\x16", "1234.567", "123.56", 0},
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
        {"###.##", "1234.567", "123.56"}, {"###.##", "x-1.5", "1.5"},    {"###.##", "-1.5", "-1.5"},
        {"###.##", "1.2.3", "1.23"},      {"#,###.##", "-123", "-123"}, {"#,###.##", "-1234", "-1,234"},
        {"$##.#", "12.3", "$12.3"},       {"$##.#", "", ""},            {"####", "12.5", "12"},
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
    // A changed mask re-validates the text.
    edit.SetMask(QStringLiteral("##.#"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("-12.1"));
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
    // number with the comma, "###.#" a mask with '.' as a literal.
    const QLocale french(QLocale::French, QLocale::France);
    RunTypingCases<CMultiMaskEdit>(
        {
            {"###,##", "", 0, 0, "1,256", nullptr, "1,25", 4},
            {"###,##", "", 0, 0, "1.5", nullptr, "15", 2},
            {"###,##", "", 0, 0, "\x16", "1234,567", "123,56", 0},
            {"###.#", "", 0, 0, "12.34", nullptr, "123.4", 5},
        },
        french);
    // Where the group separator is '.', "###.##" is a number and the mask's
    // '.' becomes its decimal point.
    RunTypingCases<CMultiMaskEdit>(
        {
            {"###.##", "", 0, 0, "12.345", nullptr, "12.34", 5},
            {"###.##", "", 0, 0, "1,5", nullptr, "15", 2},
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
