/*
 * Reads the shipped parameter file and compares it, group by group and entry by entry, with a list
 * of expected parameter numbers. Order matters as much as content, since values are paired with
 * entries by position.
 */
#include "common/paramtable.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The parameters of each drive group, in register order, as the drive's
// register blocks list them: the table the shipped PARAM.DAT must follow so
// that a Read's values pair with its entries.
std::vector<int> Numbers(std::initializer_list<std::pair<int, int>> runs)
{
    // Both ends of a run are included: {0, 4}, {6, 9} gives 0 to 4 and then 6 to 9, leaving out 5.
    std::vector<int> numbers;
    for (auto [first, last] : runs)
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
    return numbers;
}

TEST(WrenParamData, ShippedTableHoldsTheDrivesParametersInRegisterOrder)
{
    const std::vector<std::vector<int>> groups {
        Numbers({{1, 20}}),
        Numbers({{0, 11}}),
        Numbers({{0, 3}}),
        Numbers({{0, 4}, {6, 9}, {11, 11}, {13, 19}}),
        Numbers({{0, 15}}),
        Numbers({{0, 8}, {17, 32}}),
        Numbers({{0, 7}, {16, 23}, {32, 39}}),
        Numbers({{0, 9}}),
        Numbers({{0, 9}}),
        Numbers({{0, 9}}),
        Numbers({{0, 22}}),
        Numbers({{0, 11}}),
        Numbers({{0, 5}}),
        Numbers({{0, 8}}),
    };
    ParamTable table;
    ASSERT_TRUE(ReadParamDataFile(QStringLiteral(WREN_APP_DIR "/PARAM.DAT"), &table, HelpWithoutStar::Empty));
    ASSERT_EQ(table.size(), groups.size());
    size_t entries = 0;
    for (size_t g = 0; g < table.size(); ++g) {
        // Has to stop the test on a mismatch, because the loop below indexes the entries by the
        // expected count.
        ASSERT_EQ(table[g].entries.size(), groups[g].size()) << g;
        for (size_t e = 0; e < groups[g].size(); ++e) {
            const ParamEntry& entry = table[g].entries[e];
            // Six characters take in the blank after the code, as in "03-06 " for group 3, number
            // 6.
            EXPECT_EQ(entry.description.left(6), QString::asprintf("%02d-%02d ", int(g), groups[g][e])) << g << "," << e;
            // A new project has to start at the factory settings.
            EXPECT_EQ(entry.factory, entry.value) << entry.description.toStdString();
            EXPECT_FALSE(entry.help.isEmpty()) << entry.description.toStdString();
        }
        entries += table[g].entries.size();
    }
    EXPECT_EQ(entries, 198u);
}

} // namespace
