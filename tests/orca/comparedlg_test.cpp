/*
 * Compares the project's parameter table with the one read from the drive. Table builds equal
 * tables, a test then changes single entries, and CompareParameters must return one row per real
 * difference, in table order. Texts count as equal when they stand for the same register value in
 * the parameter's format.
 */
#include "orca/comparedlg.h"
#include "orca/valueformat.h"

#include <gtest/gtest.h>

namespace {

using orca::CompareParameters;
using orca::ParamGroup;
using orca::ParamTable;

// A table whose groups each hold one entry per parameter of the group.
ParamTable Table(int groups)
{
    ParamTable table(static_cast<size_t>(groups));
    // Every value starts as "0", so two fresh tables give no rows and only what a test changes can
    // be listed.
    for (int g = 0; g < groups; ++g)
        for (int p : orca::EntryParameters(g))
            table[size_t(g)].entries.push_back({QString::asprintf("%02d-%02d name", g, p), {}, QStringLiteral("0"), {}});
    return table;
}

using orca::EntryOf;

TEST(OrcaCompare, ValuesDifferOnlyAsRegisterValuesOfTheirFormat)
{
    // The register value decides, not the text: "5.0" and "5.00" in 00-08 are both 500 hundredths,
    // and -1 as a 16-bit word is 0xFFFF, which is 65535.
    const struct {
        int group, parameter;
        const char* project;
        const char* drive;
        bool listed;
        int freqResolution = 0;
    } cases[] = {
        {0, 8, "5.00", "5.50", true},    // frequency in hundredths
        {0, 8, "5.00", "6.00", true},
        {0, 8, "5.0", "5.00", false},
        {0, 8, "5.5", "5.5", false, 1},  // tenths with 00-31 set
        {3, 0, " 7", "7", false},        // integer
        {3, 0, "5", "A", true},
        {3, 0, "A", "B", true},          // not numbers: as text
        {3, 0, "-1", "65535", false},    // the same 16-bit word
        {1, 0, "A", "10", false},        // 01-00's digit read as decimal
        {1, 0, "A", "B", true},
        {2, 0, "--", "3.00", false},     // no value in the project
        {13, 0, "35", "36", false},      // the model
        {12, 0, "1193046", "1193046", false},
        {12, 0, "1193046", "1193047", true},
        {20, 8, "1.5", "1.500", false},  // thousandths
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::asprintf("%02d-%02d %s/%s", c.group, c.parameter, c.project, c.drive).toStdString());
        ParamTable project = Table(23);
        ParamTable drive = Table(23);
        // Parameter numbers have gaps, so EntryOf gives the position in the group: 05-17, for one,
        // is at index 2.
        project[size_t(c.group)].entries[size_t(EntryOf(c.group, c.parameter))].value = c.project;
        drive[size_t(c.group)].entries[size_t(EntryOf(c.group, c.parameter))].value = c.drive;
        const auto rows = CompareParameters(project, drive, c.freqResolution);
        // Fatal on a wrong count, because rows[0] is read next.
        ASSERT_EQ(rows.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(rows[0].code, QString::asprintf("%02d-%02d", c.group, c.parameter));
            EXPECT_EQ(rows[0].description, "name");
            EXPECT_EQ(rows[0].projectValue, c.project);
        }
    }
}

TEST(OrcaCompare, OnlyGroupsAndEntriesInBothTablesAreCompared)
{
    ParamTable project = Table(23);
    // The project alone has a group 23 and an entry 05-99. Both hold "9", yet neither may give a
    // row.
    project.push_back({QStringLiteral("23"), {{QStringLiteral("23-00 x"), {}, QStringLiteral("9"), {}}}});
    project[5].entries.push_back({QStringLiteral("05-99 extra"), {}, QStringLiteral("9"), {}});
    ParamTable drive = Table(23);
    EXPECT_TRUE(CompareParameters(project, drive, 0).empty());
    // Groups 04 and 06 lie on either side of the group with the extra entry, so the rows show that
    // it neither ends the comparison nor shifts it.
    drive[4].entries[0].value = QStringLiteral("1");
    drive[6].entries[0].value = QStringLiteral("1");
    const auto rows = CompareParameters(project, drive, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, "04-00");
    EXPECT_EQ(rows[1].code, "06-00");
}

} // namespace
