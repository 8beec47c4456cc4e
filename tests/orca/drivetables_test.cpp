/*
 * Checks the lookup tables for model names and fault texts, above all at their edges, where an
 * index or code outside the table must give an empty text.
 */
#include "orca/drivetables.h"

#include <gtest/gtest.h>

namespace {

TEST(OrcaTables, ModelNames)
{
    // Indexes 18, 0, 55 and -1 lie just outside the two ranges 1 to 17 and 33 to 54.
    const std::pair<int, const char*> cases[] = {
        {33, "Orca-4001-H3"}, {36, "Orca-4005-H3"}, {54, "Orca-4375-H3"}, {1, "Orca-2001-H"},
        {2, "Orca-2002-H"},   {3, "Orca-2003-H"},   {4, "Orca-2005-H3"}, {17, "Orca-2150-H3"},
        {18, ""},             {0, ""},              {55, ""},            {-1, ""},
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(orca::ModelNameFromIndex(index), QString::fromLatin1(name)) << index;
}

TEST(OrcaTables, ClassDigitOfEveryRow)
{
    for (const orca::ModelEntry& row : orca::ModelTable) {
        const QString name = QString::fromLatin1(row.name);
        // Guards the access to name[5] below, the first digit after "Orca-".
        ASSERT_GE(name.size(), 9);
        EXPECT_EQ(name[5], row.index >= 33 ? u'4' : u'2') << row.index;
        EXPECT_TRUE((row.index >= 1 && row.index <= 17) || (row.index >= 33 && row.index <= 54));
    }
}

TEST(OrcaTables, FaultTexts)
{
    EXPECT_EQ(orca::FaultTextFromCode(0), "-");
    EXPECT_EQ(orca::FaultTextFromCode(1), QString::fromUtf8("UV:主电路电压过低"));
    EXPECT_EQ(orca::FaultTextFromCode(34), QString::fromUtf8("CF03:NVRAM (SRAM)故障"));
    EXPECT_EQ(orca::FaultTextFromCode(56), QString::fromUtf8("CE:通讯错误"));
    EXPECT_EQ(orca::FaultTextFromCode(57), "");
    EXPECT_EQ(orca::FaultTextFromCode(-1), "");
    // Codes 0 to 56 all need a text, so a gap inside the table is found as well.
    for (int code = 0; code < 57; ++code)
        EXPECT_FALSE(orca::FaultTextFromCode(code).isEmpty()) << code;
}

} // namespace
