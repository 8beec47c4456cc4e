// The typing rule: a text stands while a value of the range can still begin
// with it, in the box's form.
#include "common/typingrule.h"

#include <gtest/gtest.h>

namespace typingrule {

using Zeros = NumberForm::Zeros;

struct Case {
    const char* text;
    double lo, hi;
    NumberForm form;
    bool becomes;
};

constexpr NumberForm Decimals(int decimals) { return {decimals, -1, Zeros::Dropped, 10}; }
constexpr NumberForm Places(int places, int decimals, Zeros zeros) { return {decimals, places, zeros, 10}; }
constexpr NumberForm kHex {0, 2, Zeros::Dropped, 16};

TEST(TypingRule, ATextStandsWhileAValueCanBeginWithIt)
{
    const Case cases[] = {
        // 0.1~6000.0: the minimum and the maximum typed key by key
        {"", 0.1, 6000.0, Decimals(1), true},
        {"0", 0.1, 6000.0, Decimals(1), true},
        {"0.", 0.1, 6000.0, Decimals(1), true},
        {"0.1", 0.1, 6000.0, Decimals(1), true},
        {"0.0", 0.1, 6000.0, Decimals(1), false},
        {"0.05", 0.1, 6000.0, Decimals(1), false}, // more decimals than the box has
        {"600", 0.1, 6000.0, Decimals(1), true},
        {"6000.0", 0.1, 6000.0, Decimals(1), true},
        {"6001", 0.1, 6000.0, Decimals(1), false},
        {"7", 0.1, 6000.0, Decimals(1), true}, // 7.0 and 70.0 to 700.0
        {"00", 0.1, 6000.0, Decimals(1), true},
        // whole numbers 5~66: a first digit below the minimum begins 10 to 66
        {"1", 5, 66, Decimals(0), true},
        {"4", 5, 66, Decimals(0), true},
        {"0", 5, 66, Decimals(0), false},
        {"05", 5, 66, Decimals(0), true}, // leading zeros stand for nothing
        {"67", 5, 66, Decimals(0), false},
        {"5.", 5, 66, Decimals(0), true},
        {"5.5", 5, 66, Decimals(0), false},
        {"1a", 5, 66, Decimals(0), false},
        // signs
        {"-", -100.0, 100.0, Decimals(1), true},
        {"-100.0", -100.0, 100.0, Decimals(1), true},
        {"-100.1", -100.0, 100.0, Decimals(1), false},
        {"-", 0.0, 100.0, Decimals(1), false},
        {"-0", -5.0, -1.0, Decimals(0), false},
        {"-1", -5.0, -1.0, Decimals(0), true},
        // hexadecimal digits 0~FF
        {"F", 0, 255, kHex, true},
        {"FF", 0, 255, kHex, true},
        {"FFF", 0, 255, kHex, false},
        {"f", 0, 255, kHex, false},
        // a box of five places whose leading zeros are places: 0~65535
        {"0", 0, 65535, Places(5, 0, Zeros::Kept), true},
        {"00001", 1, 65535, Places(5, 0, Zeros::Kept), true},
        {"000000", 0, 65535, Places(5, 0, Zeros::Kept), false},
        {"7", 0, 65535, Places(5, 0, Zeros::Kept), true}, // 7, 70, 700, 7000
        // a filled field of five places typed from its start: the first digit
        // is the ten-thousands
        {"6", 0, 65535, Places(5, 0, Zeros::Filled), true},
        {"6553", 0, 65535, Places(5, 0, Zeros::Filled), true},
        {"7", 0, 65535, Places(5, 0, Zeros::Filled), false},
        {"66", 0, 65535, Places(5, 0, Zeros::Filled), false},
        {"0", 1, 65535, Places(5, 0, Zeros::Filled), true},
        // ###.## from its start: 0.01~400.00
        {"0", 0.01, 400.0, Places(3, 2, Zeros::Filled), true},
        {"000.0", 0.01, 400.0, Places(3, 2, Zeros::Filled), true},
        {"000.00", 0.01, 400.0, Places(3, 2, Zeros::Filled), false},
        {"5", 0.01, 400.0, Places(3, 2, Zeros::Filled), false},
        {"5", 0.01, 400.0, Places(3, 2, Zeros::Kept), true}, // 5.00 typed into an emptied box
        {"4000", 0.01, 400.0, Places(3, 2, Zeros::Kept), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanBecomeValue(QString::fromLatin1(c.text), c.lo, c.hi, c.form), c.becomes)
            << "\"" << c.text << "\" in " << c.lo << "~" << c.hi;
}

TEST(TypingRule, AKeyIsRefusedOnlyForTheFormNeverForTheRange)
{
    struct FormCase {
        const char* text;
        NumberForm form;
        bool stands;
    };
    const NumberForm tenths = RegisterForm(1, false);        // 6553.5
    const NumberForm signedHundredths = RegisterForm(2, true); // -327.68
    const NumberForm whole = RegisterForm(0, false);         // 65535
    const FormCase cases[] = {
        // texts beyond a range stand: 40.0~400.0 typed 39.9, 0.1~6000.0 typed 6001
        {"39.9", tenths, true},
        {"6001", tenths, true},
        {"9999.9", tenths, true},
        {"", tenths, true},
        {".", tenths, true},
        {"0.05", tenths, false}, // a decimal the box has no place for
        {"10000", tenths, false}, // a place too many
        {"1.2.3", tenths, false},
        {"-5", tenths, false}, // no negative value has a place
        {"1e2", tenths, false},
        {"0x10", tenths, false},
        {" 5", tenths, false},
        {"-", signedHundredths, true},
        {"-.", signedHundredths, true},
        {"-100", signedHundredths, true},
        {"-0.01", signedHundredths, true},
        {"5-", signedHundredths, false},
        {"--5", signedHundredths, false},
        {"70000", whole, true},
        {"700000", whole, false},
        {"5.", whole, false}, // no decimals: no point
        {"FF", kHex, true},
        {"FFF", kHex, false},
        {"f", kHex, false},
        {"G", kHex, false},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(IsNumberOfForm(QString::fromLatin1(c.text), c.form), c.stands) << "\"" << c.text << "\"";
}

TEST(TypingRule, TheTypedPartOfAFullFieldEndsAtTheCaret)
{
    EXPECT_EQ(TypedPart(QStringLiteral("66553"), 1, 5), "6");
    EXPECT_EQ(TypedPart(QStringLiteral("66553"), 5, 5), "66553");
    EXPECT_EQ(TypedPart(QStringLiteral("665"), 1, 5), "665") << "a short text is typed into, not over";
}

} // namespace typingrule
