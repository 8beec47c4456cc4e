#include "lynx/factorypatch.h"
#include "lynx/modeltable.h"
#include "support/lynxappfixture.h"

#include <QRegularExpression>
#include <map>

namespace {

using lynx::ModelTable;
using lynx::PatchFactoryValues;

using LynxDataFile = LynxFixture;

// The shipped PARAM.DAT holds the groups and entries every page and group
// reader relies on, each entry "GG-NN name" of its own group, its current
// value its factory value, and that value inside the range its help gives,
// for every model and frequency base.
TEST_F(LynxDataFile, ShapeAndFactoryValuesOfTheShippedTable)
{
    const int counts[16] = {21, 13, 11, 27, 17, 49, 48, 15, 19, 10, 23, 18, 16, 9, 48, 33};
    const QRegularExpression range(QStringLiteral("设定范围: ([0-9.]+)~([0-9.]+)"));
    for (const lynx::ModelEntry& model : ModelTable) {
        for (int freqBase : {0, 1}) {
            const auto doc = MakeDoc(model.code, freqBase);
            ASSERT_TRUE(doc->IsParamFileLoaded());
            ASSERT_EQ(doc->m_Params.size(), 16u);
            for (int g = 0; g < 16; ++g) {
                const auto& entries = doc->m_Params[size_t(g)].entries;
                ASSERT_EQ(int(entries.size()), counts[g]) << g;
                EXPECT_TRUE(doc->m_Params[size_t(g)].name.startsWith(QString::asprintf("%02d ", g)));
                for (const ParamEntry& e : entries) {
                    SCOPED_TRACE(e.description.toStdString());
                    EXPECT_TRUE(e.description.startsWith(QString::asprintf("%02d-", g)));
                    EXPECT_EQ(e.description[5], u' ');
                    EXPECT_FALSE(e.factory.isEmpty());
                    EXPECT_EQ(e.value, e.factory);
                    EXPECT_TRUE(e.compare.isEmpty());
                    const auto match = range.match(e.help);
                    if (!match.hasMatch())
                        continue;
                    EXPECT_GE(e.factory.toDouble(), match.captured(1).toDouble());
                    EXPECT_LE(e.factory.toDouble(), match.captured(2).toDouble());
                }
            }
        }
    }
}

// The patches as the factory table gives them, stated by model code.
TEST(LynxFactoryPatch, ValuesByFrequencyBaseVoltageClassAndRating)
{
    // A table of 16 groups of 20 entries, each value "x": what no patch
    // touches stays "x".
    ParamTable blank(16);
    for (ParamGroup& group : blank)
        group.entries.resize(20, ParamEntry {QString(), QStringLiteral("x"), QStringLiteral("x"), QString()});
    using Cell = std::pair<int, int>;
    const std::map<Cell, const char*> base50 = {
        {{0, 8}, "50.00"}, {{0, 11}, "50.00"}, {{0, 12}, "50.00"}, {{1, 0}, "0"},
        {{1, 2}, "50.00"}, {{1, 4}, "25.00"},  {{1, 6}, "10.00"},  {{1, 8}, "0.50"}};
    const std::map<Cell, const char*> base60 = {
        {{0, 8}, "60.00"}, {{0, 11}, "60.00"}, {{0, 12}, "60.00"}, {{1, 0}, "9"},
        {{1, 2}, "60.00"}, {{1, 4}, "30.00"},  {{1, 6}, "12.00"},  {{1, 8}, "0.60"}};
    const std::map<Cell, const char*> class200 = {{{1, 1}, "220.0"}, {{8, 4}, "380.0"}, {{11, 14}, "380.0"}, {{12, 3}, "1500"}};
    const std::map<Cell, const char*> class400 = {{{1, 1}, "440.0"}, {{8, 4}, "760.0"}, {{11, 14}, "760.0"}, {{12, 3}, "1800"}};
    const struct {
        int model;
        int freqBase;
        const std::map<Cell, const char*>* frequency; // null: none
        const std::map<Cell, const char*>* voltage;
        std::map<Cell, const char*> rating;
    } cases[] = {
        {1205, 0, &base50, &class200, {{{2, 0}, "1.0"}, {{2, 1}, "1.8"}, {{2, 5}, "0.4"}, {{2, 4}, "220.0"}, {{7, 13}, "190.0"}}},
        {201, 1, &base60, &class200, {{{2, 0}, "1.7"}, {{2, 1}, "3.4"}, {{2, 5}, "0.8"}, {{2, 4}, "220.0"}, {{7, 13}, "190.0"}}},
        {220, 0, &base50, &class200, {{{2, 0}, "25.0"}, {{2, 1}, "50.0"}, {{2, 5}, "15.0"}, {{2, 4}, "220.0"}, {{7, 13}, "190.0"}}},
        {405, 1, &base60, &class400, {{{2, 0}, "3.4"}, {{2, 1}, "6.8"}, {{2, 5}, "3.7"}, {{2, 4}, "380.0"}, {{7, 13}, "380.0"}}},
        {425, 0, &base50, &class400, {{{2, 0}, "12.5"}, {{2, 1}, "36.0"}, {{2, 5}, "18.5"}, {{2, 4}, "380.0"}, {{7, 13}, "380.0"}}},
        // Codes the rating table does not hold get the class patches only;
        // 400 itself is the 400 V class.
        {300, 0, &base50, &class200, {}},
        {400, 0, &base50, &class400, {}},
        // A base other than 0 or 1 patches no frequency.
        {405, 5, nullptr, &class400, {{{2, 0}, "3.4"}, {{2, 1}, "6.8"}, {{2, 5}, "3.7"}, {{2, 4}, "380.0"}, {{7, 13}, "380.0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model * 10 + c.freqBase);
        ParamTable table = blank;
        PatchFactoryValues(table, c.model, c.freqBase);
        std::map<Cell, const char*> expected = c.rating;
        if (c.frequency)
            expected.insert(c.frequency->begin(), c.frequency->end());
        expected.insert(c.voltage->begin(), c.voltage->end());
        for (int g = 0; g < 16; ++g) {
            for (int e = 0; e < 20; ++e) {
                const auto it = expected.find({g, e});
                const QString want = it == expected.end() ? QStringLiteral("x") : QString::fromLatin1(it->second);
                const ParamEntry& entry = table[size_t(g)].entries[size_t(e)];
                EXPECT_EQ(entry.factory, want) << g << "/" << e;
                EXPECT_EQ(entry.value, want) << g << "/" << e;
            }
        }
    }

    // A table too short for a patch keeps what it has and gains nothing.
    ParamTable shortTable(2);
    shortTable[1].entries.resize(2);
    PatchFactoryValues(shortTable, 405, 1);
    EXPECT_EQ(shortTable[1].entries[0].value, "9");
    EXPECT_EQ(shortTable[1].entries[1].value, "440.0");
    EXPECT_EQ(shortTable.size(), 2u);
    EXPECT_TRUE(shortTable[0].entries.empty());
}

TEST(LynxModelTable, NamesAndClasses)
{
    EXPECT_EQ(std::size(ModelTable), 18u);
    for (const lynx::ModelEntry& row : ModelTable) {
        const QString name = QString::fromLatin1(row.name);
        EXPECT_TRUE(name.startsWith(QStringLiteral("Lynx-")));
        EXPECT_EQ(lynx::ModelCodeFromName(name), row.code) << row.name; // unique names
        EXPECT_EQ(lynx::ModelNameFromCode(row.code), name);
    }
    EXPECT_EQ(ModelTable[0].code, 1205); // the default model first
    EXPECT_TRUE(lynx::ModelNameFromCode(300).isEmpty());
    EXPECT_EQ(lynx::ModelCodeFromName(QStringLiteral("Lynx-9999")), -1);
    EXPECT_TRUE(lynx::IsClass200(1205));
    EXPECT_TRUE(lynx::IsClass200(399));
    EXPECT_FALSE(lynx::IsClass200(400));
    EXPECT_FALSE(lynx::IsClass200(1204));
}

} // namespace
