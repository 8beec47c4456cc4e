/*
 * Pins down, in tables of cases, how a 16-bit register value and its text turn into each other
 * under each tested format. The first test goes from register to text, the second back from text
 * to register, and the third asks which texts count as values at all. Conversion is more lenient
 * than the check: in format D an empty text converts to 0 and "12.7" to 12, yet the check refuses
 * "" and "1.0".
 */
#include "wren/valueformat.h"

#include <gtest/gtest.h>

namespace {

using wren::ValueFormat;
using enum wren::ValueFormat;

TEST(WrenValueFormat, RegisterValuesReadAsTheirTexts)
{
    const struct {
        ValueFormat format;
        std::uint16_t value;
        const char* text;
    } cases[] = {
        {D, 1430, "1430"},   {F1, 505, "50.5"},  {F1, 5, "0.5"},      {F2, 5000, "50.00"}, {F2, 29, "0.29"},
        {F3, 400, "0.400"},  {Z5, 42, "00042"},  {Z5, 123456 & 0xFFFF, "57920"},
        {B5, 13, "01101"},   {B5, 31, "11111"},  {B5, 0, "00000"},    {O5, 83, "00123"},
        {Cap, 1205, "2P5"},  {Cap, 1102, "1P2"}, {Cap, 201, "201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wren::FormatValue(c.format, c.value), c.text);
    }
}

TEST(WrenValueFormat, TextsWriteAsTheRegistersTheyStandFor)
{
    const struct {
        ValueFormat format;
        const char* text;
        std::uint16_t value;
    } cases[] = {
        {F1, "50.5", 505}, {F2, "1.15", 115}, {F2, "0.29", 29}, {F1, "220.0", 2200}, {D, "", 0},
        {D, "12.7", 12},   {Z5, "00042", 42}, {D, "70000", 70000 & 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The F2 rows guard against truncation: in doubles 0.29 * 100 falls just below 29, so
        // cutting it off would give 28. "70000" keeps its low 16 bits, 4464.
        EXPECT_EQ(wren::ValueToRegister(c.format, QString::fromLatin1(c.text)), c.value);
    }
    // The result is decimal text, not a number; a format without binary or octal digits, such as
    // F1, gets its text back unchanged, leading zero included.
    EXPECT_EQ(wren::DigitsAsNumber(B5, QStringLiteral("01101")), "13");
    EXPECT_EQ(wren::DigitsAsNumber(O5, QStringLiteral("00123")), "83");
    EXPECT_EQ(wren::DigitsAsNumber(F1, QStringLiteral("01101")), "01101");
}

TEST(WrenValueFormat, WhichTextsAreValuesOfAFormat)
{
    const struct {
        ValueFormat format;
        const char* text;
        // Limits apply to the scaled register value: F1 "6553.5" is 65535 and fits, "6553.6" would
        // need 65536.
        bool value;
    } cases[] = {
        {D, "0", true},        {D, "65535", true},   {D, "65536", false},  {D, "-1", false},   {D, "", false},
        {D, "1.0", false},     {D, "12a", false},    {Z5, "00042", true},  {F1, "12.5", true}, {F1, "1.", false},
        {F1, "6553.5", true},  {F1, "6553.6", false}, {F1, "12.55", false}, {F1, ".5", false}, {F1, "1.", false},
        {F2, "655.35", true},  {F2, "655.36", false}, {F2, "0.29", true},  {B5, "01101", true}, {B5, "31111", true},
        {B5, "01201", false},  {B5, "0110", false},  {O5, "00123", true},  {O5, "00128", false}, {O5, "123", false},
        {F3, "1.000", true},   {Cap, "2P2", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wren::IsValueText(c.format, QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
