/*
 * Checks the conversion between 16-bit register values and the texts shown for them, in both
 * directions. FormatOf picks a format from group and parameter, FormatRegister turns a value into
 * text with it, and TextToRegister parses text back or refuses it. EntryParameters gives the
 * parameter numbers of a group in entry order, which the last test pairs with the entries of the
 * shipped tables. That test joins the pieces: a factory text goes to a register value and back and
 * must come out unchanged.
 */
#include "orca/valueformat.h"

#include <gtest/gtest.h>

namespace {

using orca::ValueFormat;

TEST(OrcaValueFormat, RegisterTexts)
{
    // The same value reads differently by parameter and by freqResolution: 6000 in 00-08 is 60.00
    // in mode 0 and 600.0 in mode 1, while 06-16 gives 600.0 in both. Signed rows are paired with
    // unsigned neighbours: 0xFC18 is 64536, so 04-02 shows 6453.6, but 04-03 subtracts 65536 and
    // shows -1000 tenths, -100.0.
    const struct {
        int group, parameter, value, freqResolution;
        const char* text;
    } cases[] = {
        {0, 8, 6000, 0, "60.00"},  {0, 8, 6000, 1, "600.0"},   {0, 18, 6000, 1, "600.0"}, {6, 15, 6000, 0, "60.00"},
        {6, 16, 6000, 0, "600.0"}, {6, 16, 6000, 1, "600.0"},  {0, 12, 1234, 0, "123.4"}, {2, 0, 1234, 0, "12.34"},
        {2, 15, 1234, 0, "1.234"}, {2, 0, 5, 0, "0.05"},       {0, 12, 0, 0, "0.0"},      {0, 12, 65535, 0, "6553.5"},
        {1, 0, 255, 0, "FF"},      {1, 0, 0xAB, 0, "AB"},      {1, 0, 0, 0, "0"},         {2, 32, 1500, 0, "1.500"},
        {11, 36, 7, 0, "0.007"},   {20, 8, 250, 0, "0.250"},   {0, 0, 65535, 0, "65535"}, {3, 36, 600, 0, "60.0"},
        {20, 1, 1234, 0, "12.34"},
        // Parameters whose pages take negative values read back in two's complement.
        {18, 1, 0xFFCE, 0, "-0.50"}, {18, 1, 100, 0, "1.00"}, {4, 3, 0xFC18, 0, "-100.0"}, {4, 2, 0xFC18, 0, "6453.6"},
        {20, 18, 0xFFF6, 0, "-10"},  {21, 3, 0xFF88, 0, "-120"}, {21, 41, 0xD8F1, 0, "-9999"}, {21, 4, 0xFF88, 0, "65416"},
        {22, 16, 0xFFFF, 0, "65535"}, {3, 33, 0xFFCE, 0, "-5.0"},    {10, 9, 0xFC18, 0, "-100.0"}, {10, 27, 0xFFE7, 0, "-0.25"},
        {10, 10, 0xFFE7, 0, "655.11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orca::FormatRegister(orca::FormatOf(c.group, c.parameter), std::uint16_t(c.value), c.freqResolution),
                  c.text)
            << c.group << "-" << c.parameter;
    // The first word is the high one, and its upper byte does not reach the text: 0x1234 and
    // 0x5678 give 0x345678, which is 3430008, not 0x12345678.
    EXPECT_EQ(orca::FormatDoubleRegister(0x1234, 0x5678), "3430008");
}

TEST(OrcaValueFormat, EntryOrderOfEveryGroup)
{
    // Indexed by group, so it needs one count for each group below kTransferGroupCount, here 23
    // for groups 0 to 22.
    const int counts[] = {28, 24, 25, 28, 14, 34, 48, 21, 22, 7, 25, 49, 59, 10, 48, 33, 10, 12, 7, 8, 32, 42, 11};
    int total = 0;
    for (int group = 0; group < orca::kTransferGroupCount; ++group) {
        EXPECT_EQ(int(orca::EntryParameters(group).size()), counts[group]) << group;
        total += counts[group];
    }
    EXPECT_EQ(total, 597);
    // A position in the list is not a parameter number: index 3 of group 0 holds parameter 5, and
    // its last index, 27, holds 32. Code that walks entries has to translate through this list.
    EXPECT_EQ(orca::EntryParameters(0)[3], 5);
    EXPECT_EQ(orca::EntryParameters(0)[27], 32);
    EXPECT_EQ(orca::EntryParameters(5)[2], 17);
    EXPECT_EQ(orca::EntryParameters(12)[0], 0);
    EXPECT_EQ(orca::EntryParameters(12)[1], 1);
    EXPECT_EQ(orca::EntryParameters(12)[3], 5);
    // Group 23 lies just past the last group and 00-33 just past the last parameter of group 0.
    // Such lookups, and a negative group, give an empty list or Skipped instead of failing.
    EXPECT_TRUE(orca::EntryParameters(23).empty());
    EXPECT_EQ(orca::FormatOf(0, 33), ValueFormat::Skipped);
    EXPECT_EQ(orca::FormatOf(-1, 0), ValueFormat::Skipped);
}

TEST(OrcaValueFormat, TextsBackToRegisters)
{
    // Several texts are chosen for binary rounding: 0.29 * 100 comes out slightly below 29 and
    // 1.005 * 1000 slightly below 1005, so plain truncation would give 28 and 1004. Integer
    // accepts both -5 and 65535 but refuses 65536 and -32769, which do not fit 16 bits under
    // either reading.
    const struct {
        ValueFormat format;
        const char* text;
        int freqResolution;
        bool ok;
        int value;
    } cases[] = {
        {ValueFormat::Integer, "42", 0, true, 42},
        {ValueFormat::Integer, "-5", 0, true, -5},
        {ValueFormat::Integer, "65535", 0, true, 65535},
        {ValueFormat::Integer, "65536", 0, false, 0},
        {ValueFormat::Integer, "-32769", 0, false, 0},
        {ValueFormat::Integer, "4x", 0, false, 0},
        {ValueFormat::Integer, "", 0, false, 0},
        {ValueFormat::Hexadecimal, "FF", 0, true, 255},
        {ValueFormat::Hexadecimal, "G", 0, false, 0},
        {ValueFormat::Tenths, "123.4", 0, true, 1234},
        {ValueFormat::Tenths, "-0.5", 0, true, -5},
        {ValueFormat::Hundredths, "0.29", 0, true, 29},
        {ValueFormat::Hundredths, "1.15", 0, true, 115},
        {ValueFormat::Thousandths, "0.007", 0, true, 7},
        {ValueFormat::Thousandths, "65.536", 0, false, 0},
        {ValueFormat::Frequency, "60.00", 0, true, 6000},
        {ValueFormat::Frequency, "600.0", 1, true, 6000},
        {ValueFormat::Frequency, "60.00", 1, true, 600},
        {ValueFormat::Tenths, "12.34", 0, false, 0},       // finer than the parameter holds
        {ValueFormat::Tenths, "12.30", 0, true, 123},       // zeros beyond its decimals
        {ValueFormat::Frequency, "60.05", 1, false, 0},
        {ValueFormat::Thousandths, "1.005", 0, true, 1005},
        {ValueFormat::Integer, "2.7", 0, false, 0},
        {ValueFormat::Integer, " 7 ", 0, true, 7},
        {ValueFormat::Hexadecimal, "b", 0, true, 11},
        {ValueFormat::Hexadecimal, "", 0, false, 0},
        {ValueFormat::Tenths, "nan", 0, false, 0},
        {ValueFormat::Tenths, "1e30", 0, false, 0},
        // Negative values by their sign, not toward zero: -0.50 is -50.
        {ValueFormat::SignedHundredths, "-0.50", 0, true, -50},
        {ValueFormat::SignedHundredths, "-1.00", 0, true, -100},
        {ValueFormat::SignedHundredths, "-0.01", 0, true, -1},
        {ValueFormat::SignedHundredths, "-0.29", 0, true, -29},
        {ValueFormat::SignedTenths, "-100.0", 0, true, -1000},
        {ValueFormat::SignedInteger, "-9999", 0, true, -9999},
        {ValueFormat::SignedInteger, "-1.5", 0, false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(orca::TextToRegister(c.format, c.text, c.freqResolution, &value), c.ok) << c.text;
        // In refused rows the 0 is a filler, since the output value is compared after a successful
        // parse.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace

#include "orca/orcadoc.h"

namespace {

// Every shipped factory value of groups 00-22 must be a text its format
// produces, or Compare, Write and the copy image would disagree with Read.
TEST(OrcaValueFormat, ShippedFactoryValuesAreInTheirFormats)
{
    for (int voltageClass : {2, 4}) {
        orca::COrcaDoc doc(voltageClass, QStringLiteral(ORCA_APP_DIR));
        const orca::ParamTable& table = voltageClass == 4 ? doc.m_Params400 : doc.m_Params200;
        // Asserted rather than expected, because the loop below indexes the table by group; the
        // size check on entries guards the index k in the same way.
        ASSERT_GE(table.size(), std::size_t(orca::kTransferGroupCount));
        for (int group = 0; group < orca::kTransferGroupCount; ++group) {
            const auto parameters = orca::EntryParameters(group);
            ASSERT_EQ(table[group].entries.size(), parameters.size()) << group;
            for (std::size_t k = 0; k < parameters.size(); ++k) {
                const orca::ParamEntry& entry = table[group].entries[k];
                // Entry k must describe parameter k of the list, so a swapped or missing entry
                // shows up here: group 0, index 3 has to begin with 00-05.
                EXPECT_EQ(entry.description.left(5), QString::asprintf("%02d-%02d", group, parameters[k]));
                const ValueFormat format = orca::FormatOf(group, parameters[k]);
                // These values span two registers, while the round trip below carries a single
                // 16-bit value.
                if (format == ValueFormat::DoubleRegister)
                    continue;
                // Frequencies are written for 0.01 Hz steps.
                int value = 0;
                ASSERT_TRUE(orca::TextToRegister(format, entry.factory, 0, &value)) << entry.description.toStdString();
                // Parsing alone is too lenient: a Tenths text of 12.30 is accepted as 123 but
                // formats back as 12.3, so the comparison fails. Negative values pass through the
                // cast, as -50 becomes 0xFFCE and returns as -0.50 in a signed format.
                EXPECT_EQ(orca::FormatRegister(format, std::uint16_t(value), 0), entry.factory)
                    << entry.description.toStdString();
            }
        }
    }
}

} // namespace
