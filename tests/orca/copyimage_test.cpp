/*
 * Checks how a parameter set, held as texts by group and entry, becomes the integer image written
 * to a copy module, and back. ReadSet makes a valid set by formatting register values;
 * BuildCopyModuleImage must turn each text into the number its format stands for, and
 * CopyImageGroupTexts must restore the texts. The image is indexed by parameter number with zeros
 * in the gaps, while a set is indexed by entry, so EntryOf links the two. A refused set leaves the
 * caller's image untouched.
 */
#include "orca/copyimage.h"
#include "orca/orcadoc.h"
#include "orca/valueformat.h"
#include "orca/valuerules.h"
#include "params/orca/orcapages.h"

#include <gtest/gtest.h>

namespace {

using GroupValues = std::vector<std::vector<QString>>;

using orca::EntryOf;

// A parameter set as the group reader leaves it: every entry the text of
// registerValue(group, parameter) in the entry's format.
GroupValues ReadSet(int freqResolution, const std::function<int(int, int)>& registerValue)
{
    // Entries are appended in the order of EntryParameters, the order EntryOf counts positions in.
    GroupValues values(orca::kTransferGroupCount);
    for (int group = 0; group < orca::kTransferGroupCount; ++group)
        for (int parameter : orca::EntryParameters(group))
            values[group].push_back(orca::FormatRegister(orca::FormatOf(group, parameter),
                                                         std::uint16_t(registerValue(group, parameter)),
                                                         freqResolution));
    // 00-31 must agree with the unit the frequencies were just written in, because the image
    // builder reads it from the set to convert them back.
    values[0][EntryOf(0, 31)] = QString::number(freqResolution);
    return values;
}

TEST(OrcaCopyImage, ConvertsEachValueInItsReaderUnits)
{
    // Each text is scaled by its format's decimals: "12.3" in tenths gives 123. Rounding matters,
    // since 0.29 * 100 comes out just below 29 in floating point and cutting it off would give 28.
    const struct {
        int group, parameter;
        const char* text;
        int freqResolution;
        int value;
    } cases[] = {
        {0, 8, "50.0", 1, 500},    // frequency in 0.1 Hz steps
        {0, 8, "50.00", 0, 5000},  // and in 0.01 Hz steps
        {1, 0, "F", 0, 15},        // hexadecimal
        {1, 0, "1A", 0, 26},
        {0, 12, "12.3", 0, 123},   // tenths
        {0, 12, "-1.5", 0, -15},   // sent as 0xFFF1
        {2, 0, "0.29", 0, 29},     // hundredths, not truncated to 28
        {0, 25, "5.0", 0, 50},     // tenths as the reader writes it, not a frequency
        {17, 4, "3.5", 0, 35},
        {20, 1, "1.23", 0, 123},   // hundredths, not thousandths
        {22, 2, "2.5", 0, 25},     // tenths, not an integer
        {11, 36, "1.234", 0, 1234},
        {11, 18, "50.0", 1, 500},  // 11-08 to 11-10 and 11-18: frequencies of the set's 00-31
        {11, 8, "50.00", 0, 5000},
    };
    for (const auto& c : cases) {
        // Starts from a set that is valid throughout, so that only the text under test can make
        // the build fail.
        GroupValues set = ReadSet(c.freqResolution, [](int, int) { return 0; });
        set[c.group][EntryOf(c.group, c.parameter)] = c.text;
        CopyImage image;
        QString error;
        ASSERT_TRUE(orca::BuildCopyModuleImage(set, &image, &error)) << c.text << error.toStdString();
        EXPECT_EQ(image[c.group][c.parameter], c.value) << c.group << "-" << c.parameter << " " << c.text;
    }
}

TEST(OrcaCopyImage, HasOneValuePerSlotWithZerosWhereNoParameterIs)
{
    // The + 1 keeps the made-up values above zero, so a 0 in the image marks a slot without a
    // parameter: 05-17 is 518, and 05-02 does not exist.
    const GroupValues set = ReadSet(1, [](int group, int parameter) { return 100 * group + parameter + 1; });
    CopyImage image;
    QString error;
    ASSERT_TRUE(orca::BuildCopyModuleImage(set, &image, &error));
    ASSERT_EQ(image.size(), std::size_t(kCopyImageGroups));
    for (int group = 0; group < kCopyImageGroups; ++group) {
        // A group for which the module has no slots is still present in the image, as a single 0.
        const std::size_t expected = CopyModuleSlots(group) ? CopyModuleSlots(group) : 1;
        EXPECT_EQ(image[group].size(), expected) << group;
    }
    for (int group : {12, 14, 15})
        EXPECT_EQ(image[group], std::vector<int> {0}) << group;

    // Group 05: 05-00, the frequency 05-01, 15 reserved slots, then tenths.
    std::vector<int> group05 {501, 502};
    // Growing from 2 to 17 values adds zeros at 2 to 16, so the next value pushed, 518, falls on
    // index 17, the slot of 05-17.
    group05.resize(17, 0);
    for (int parameter = 17; parameter < 49; ++parameter)
        group05.push_back(500 + parameter + 1);
    EXPECT_EQ(image[5], group05);
    // Reserved slots past a group's last parameter go out as 0.
    EXPECT_EQ(std::vector<int>(image[2].begin() + 33, image[2].end()), std::vector<int>(4, 0));
    EXPECT_EQ(image[20][32], 0);
}

TEST(OrcaCopyImage, ReadBackGivesTheTextsItWasBuiltFrom)
{
    // Run in both frequency units, because the image holds bare numbers and the way back must find
    // the unit in the image's own 00-31.
    for (int freqResolution : {0, 1}) {
        const GroupValues set =
            ReadSet(freqResolution, [](int group, int parameter) { return (37 * group + 11 * parameter) % 4000 + 1; });
        CopyImage image;
        QString error;
        ASSERT_TRUE(orca::BuildCopyModuleImage(set, &image, &error));
        for (auto& values : image) // the module hands back unsigned 16-bit values
            for (int& v : values)
                v &= 0xFFFF;
        for (int group = 0; group < kCopyImageGroups; ++group) {
            // The single 0 of a group without slots is filler and must give no text, so an empty
            // list is expected there.
            const auto expected = CopyModuleSlots(group) ? set[group] : std::vector<QString> {};
            EXPECT_EQ(orca::CopyImageGroupTexts(image, group), expected) << group << " f=" << freqResolution;
        }
    }
}

TEST(OrcaCopyImage, RefusesAMissingOrUnreadableValue)
{
    GroupValues set = ReadSet(0, [](int, int) { return 1; });
    set[5][EntryOf(5, 17)] = "abc";
    // A marker value: after a refused build it must still be there, which shows that no half-built
    // image is handed out.
    CopyImage image {{7}};
    QString error;
    EXPECT_FALSE(orca::BuildCopyModuleImage(set, &image, &error));
    EXPECT_EQ(error, "Parameter 05-17: \"abc\" is not a valid value.");
    EXPECT_EQ(image, (CopyImage {{7}}));

    set = ReadSet(0, [](int, int) { return 1; });
    // Entries 0 to 2 remain, so the first one missing is 08-03.
    set[8].resize(3);
    EXPECT_FALSE(orca::BuildCopyModuleImage(set, &image, &error));
    EXPECT_EQ(error, "Parameter 08-03 has no value to write."); // the first entry missing
    // With 20 entries of group 00 and no other group, the message names 00-31, the value that
    // gives the unit for converting frequencies.
    set.resize(1);
    set[0].resize(20);
    EXPECT_FALSE(orca::BuildCopyModuleImage(set, &image, &error));
    EXPECT_EQ(error, "Parameter 00-31 has no value to write.");
}

// The module passes the set on to drives: a value the parameter's page
// refuses stays out of the image.
TEST(OrcaCopyImage, RefusesAValueItsPageRefuses)
{
    const orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
    // Takes the values of the document's own table, which must pass the page rules as they stand.
    GroupValues set(orca::kTransferGroupCount);
    for (int group = 0; group < orca::kTransferGroupCount; ++group)
        for (const ParamEntry& entry : doc.m_Params400[size_t(group)].entries)
            set[size_t(group)].push_back(entry.value);
    const orca::OrcaValueRules rules(0, 4, 0);
    CopyImage image;
    QString error;
    // The unchanged set has to pass first. Only then can the refusals below be put down to the one
    // value changed.
    ASSERT_TRUE(orca::BuildCopyModuleImage(set, &image, &error, &orca::OrcaValueRule(), &rules)) << error.toStdString();
    // The successful build replaced the image, so the marker is set again for the refused ones.
    image = {{7}};
    const struct {
        int group, parameter;
        const char* text;
        const char* error;
    } refused[] = {
        {0, 1, "9", "Parameter 00-01 Motor rotation direction: \"9\" is not a valid value."},
        {20, 1, "0.123", "Parameter 20-01 Speed controller integral time 1 (s): \"0.123\" is not a valid value."},
    };
    for (const auto& c : refused) {
        // A fresh copy for each case, so that one bad value does not carry over into the next.
        GroupValues bad = set;
        bad[size_t(c.group)][size_t(EntryOf(c.group, c.parameter))] = c.text;
        // With the tables passed in as well, the message carries the parameter's description, not
        // just its number.
        EXPECT_FALSE(orca::BuildCopyModuleImage(bad, &image, &error, &orca::OrcaValueRule(), &rules, &doc.m_Params400));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(image, (CopyImage {{7}}));
    }
}

} // namespace
