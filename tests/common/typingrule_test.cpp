// The typing rule: a text stands while each character can be part of a
// number, whatever the box's decimals, sign and range; and the form a value
// of the box is judged by where it is taken.
#include "common/typingrule.h"
#include "platform/atoi.h"

#include <gtest/gtest.h>

namespace typingrule {

constexpr NumberForm kHex {0, 2, 16};

TEST(TypingRule, AKeyIsRefusedOnlyForACharacterThatIsNeverPartOfANumber)
{
    struct CharacterCase {
        const char* text;
        int base;
        bool stands;
    };
    const CharacterCase cases[] = {
        {"1430.5", 10, true}, // a point on a row of whole numbers: judged with the value
        {"3000.15", 10, true},
        {"-5", 10, true},
        {"1.2.-3", 10, true}, // no number, but every key of it can be one's
        {"", 10, true},
        {"5a", 10, false},
        {"1e2", 10, false},
        {" 5", 10, false},
        {"+5", 10, false},
        {"5,0", 10, false},
        {"FF", 16, true},
        {"0A9", 16, true},
        {"f", 16, false}, // the box takes lower case as upper case before it asks
        {"G", 16, false},
        {"-1", 16, false},
        {"1.", 16, false},
    };
    for (const CharacterCase& c : cases)
        EXPECT_EQ(IsNumberCharacters(QString::fromLatin1(c.text), c.base), c.stands) << "\"" << c.text << "\"";
}

TEST(TypingRule, AValueIsJudgedByTheFormOfItsBoxNeverCut)
{
    struct FormCase {
        const char* text;
        NumberForm form;
        bool stands;
    };
    const NumberForm tenths = RegisterForm(1, false);        // 6553.5
    const NumberForm signedHundredths = RegisterForm(2, true); // -327.68
    const NumberForm whole = RegisterForm(0, false);         // 65535
    NumberForm field; // a field of two digits, 0~99
    field.places = 2;
    field.field = true;
    const FormCase cases[] = {
        // texts beyond a range stand: 40.0~400.0 typed 39.9, 0.1~6000.0 typed 6001
        {"39.9", tenths, true},
        {"6001", tenths, true},
        {"9999.9", tenths, true},
        {"", tenths, true},
        {".", tenths, true},
        {"0.05", tenths, false}, // a decimal the box has no place for: refused, never rounded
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
        // leading zeros change no value and take no place
        {"014430", whole, true},
        {"0000065535", whole, true},
        {"0700000", whole, false},
        {"0", whole, true},
        {"00", whole, true},
        {"0148.0", tenths, true},
        {"0.5", tenths, true},
        {"-007", signedHundredths, true},
        {"-00327.68", signedHundredths, true},
        {"-01000", signedHundredths, false},
        {"00FF", kHex, true},
        // but a field keeps its digits as typed: every one takes a place
        {"07", field, true},
        {"007", field, false},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(IsNumberOfForm(QString::fromLatin1(c.text), c.form), c.stands) << "\"" << c.text << "\"";

    // No reader keeps a longer text than a number has, whatever its zeros:
    // it is refused whole, never cut.
    const QString longest = QString(kMaxNumberChars - 5, u'0') + QStringLiteral("14430");
    EXPECT_TRUE(IsNumberOfForm(longest, whole));
    EXPECT_FALSE(IsNumberOfForm(u'0' + longest, whole));
    EXPECT_FALSE(IsNumberOfForm(QStringLiteral("-") + longest, signedHundredths));
}

// Where a box's value is taken: the text's value in units of the form's last
// decimal, exactly, or none for a text that is no value of the form.
TEST(TypingRule, AValueIsTakenInUnitsOfItsLastDecimalNeverRounded)
{
    struct UnitsCase {
        const char* text;
        const char* mask;
        bool negatives;
        qlonglong units; // -1: none
    };
    const UnitsCase cases[] = {
        {"65535", "#####", false, 65535},
        {"000015", "#####", false, 15}, // leading zeros change no value, whatever the places
        {"123456", "#####", false, -1},  // a place too many
        {"1.5", "#####", false, -1},     // a point on a whole field
        {"5.", "#####", false, -1},
        {"15.0", "#####", false, -1},    // a point stays a point where there are no decimals
        {"-1", "#####", false, -1},      // no sign where the range holds no negative value
        {"1.5", "###.##", false, 150},
        {"1.50", "###.#", false, 15},    // zeros beyond the decimals change no value
        {"1.234", "###.##", false, -1},  // a decimal more than the field keeps
        {"1.25", "####.#", false, -1},
        {"5.", "###.##", false, 500},
        {".5", "###.##", false, 50},
        {"0000.10", "###.#", false, 1},
        {"-12.5", "###.#", true, -125},
        {"-0", "#####", true, 0},
        {"1-2", "#####", true, -1},
        {"1.2.3", "###.##", false, -1},
        {"", "#####", false, -1}, // no digit: no value
        {"-", "#####", true, -1},
        {".", "###.##", false, -1},
        {"1 2", "#####", false, -1},
    };
    for (const UnitsCase& c : cases) {
        NumberForm form = MaskForm(QString::fromLatin1(c.mask));
        form.negatives = c.negatives;
        const std::optional<qlonglong> units = FormUnits(QString::fromLatin1(c.text), form);
        EXPECT_EQ(units.value_or(-1), c.units) << "\"" << c.text << "\" in " << c.mask;
    }
    EXPECT_FALSE(FormUnits(QStringLiteral("1234567890123456789"), NumberForm {}).has_value()) << "beyond 64 bits";

    for (const char* mask : {"#####", "###.##", "####.#", "###"})
        EXPECT_TRUE(IsNumberMask(QString::fromLatin1(mask))) << mask;
    for (const char* mask : {"", "##-##", "#.#.#", ".##", "##.", "$##.#", "#,###.##"})
        EXPECT_FALSE(IsNumberMask(QString::fromLatin1(mask))) << mask;
}

} // namespace typingrule
