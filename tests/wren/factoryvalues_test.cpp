#include "wren/factoryvalues.h"

#include <gtest/gtest.h>

namespace {

using wren::ApplyFactoryValues;
using wren::FactoryContext;

struct Expected {
    int group;
    int entry;
    const char* factory;
    const char* value; // nullptr: the current value stays
};

// The factory values of a new project by frequency base and rating code,
// stated from the table of the list's fill.
TEST(WrenFactoryValues, NewProjectByFrequencyAndRating)
{
    const struct {
        const char* model;
        int freqIndex;
        std::vector<Expected> expected;
    } cases[] = {
        {"Wren-2P2-H", 1,
         {{0, 10, "60.00", "60.00"}, {0, 11, "60.00", "60.00"}, {1, 0, "4", "4"}, {1, 2, "60.00", "60.00"},
          {1, 4, "30.00", "30.00"}, {1, 6, "12.00", "12.00"}, {1, 8, "0.60", "0.60"}, {2, 3, "1680", "1680"},
          {12, 3, "1800", "1800"}, {2, 0, "0.5", "0.5"}, {2, 1, "1.0", "1.0"}, {13, 0, "2P2", "2P2"}}},
        {"Wren-2P2-H", 0,
         {{0, 10, "50.00", nullptr}, {0, 11, "50.00", nullptr}, {1, 0, "1", nullptr}, {1, 2, "50.00", "50.00"},
          {1, 4, "25.00", "25.00"}, {1, 6, "10.00", "10.00"}, {1, 8, "0.50", "0.50"}, {2, 3, "1430", "1430"},
          {12, 3, "1500", "1500"}}},
        {"Wren-1P2-H", 0, {{2, 0, "0.5", "0.5"}, {2, 1, "1.0", "1.0"}, {13, 0, "1P2", "1P2"}}},
        {"Wren-1P5-H", 0, {{2, 0, "0.9", "0.9"}, {2, 1, "1.9", "1.9"}}},
        {"Wren-2P5-H", 0, {{2, 0, "0.9", "0.9"}, {2, 1, "1.9", "1.9"}}},
        {"Wren-101-H", 0, {{2, 0, "1.7", "1.7"}, {2, 1, "3.4", "3.4"}}},
        {"Wren-201-H", 0, {{2, 0, "1.7", "1.7"}, {2, 1, "3.4", "3.4"}}},
        {"Wren-202-H", 0, {{2, 0, "2.8", "2.8"}, {2, 1, "5.7", "5.7"}}},
        {"Wren-203-H", 0, {{2, 0, "4.0", "4.0"}, {2, 1, "8.0", "8.0"}, {13, 0, "203", "203"}}},
        // Another rating code, or none, leaves the motor currents alone.
        {"Wren-204-H", 0, {{2, 0, "f", nullptr}, {2, 1, "f", nullptr}, {13, 0, "204", "204"}}},
        {"", 0, {{2, 0, "f", nullptr}, {13, 0, "", ""}}},
        // A frequency index other than 0 and 1 changes none of its entries.
        {"Wren-2P2-H", 2, {{0, 10, "f", nullptr}, {1, 0, "f", nullptr}, {12, 3, "f", nullptr}}},
    };
    for (const auto& c : cases) {
        FactoryContext context;
        context.model = QString::fromLatin1(c.model);
        context.freqIndex = c.freqIndex;
        context.newProject = true;
        for (const Expected& e : c.expected) {
            SCOPED_TRACE(testing::Message() << c.model << " f" << c.freqIndex << " " << e.group << "," << e.entry);
            ParamEntry entry {QStringLiteral("label"), QStringLiteral("f"), QStringLiteral("v"), QString()};
            ApplyFactoryValues(entry, e.group, e.entry, context);
            EXPECT_EQ(entry.factory, e.factory);
            EXPECT_EQ(entry.value, e.value ? QString::fromLatin1(e.value) : QStringLiteral("v"));
        }
    }
}

// An opened project keeps every current value; only the factory column
// follows its model and frequency. 13-01 shows the linked drive's version
// in a new project only.
TEST(WrenFactoryValues, OpenedProjectKeepsItsValues)
{
    FactoryContext context;
    context.model = QStringLiteral("Wren-203-H");
    context.freqIndex = 1;
    context.linked = true;
    context.version = 400;
    for (const auto& [group, index] : std::vector<std::pair<int, int>> {{0, 10}, {1, 2}, {2, 1}, {2, 3}, {13, 0}, {13, 1}}) {
        ParamEntry entry {QStringLiteral("label"), QStringLiteral("f"), QStringLiteral("v"), QString()};
        ApplyFactoryValues(entry, group, index, context);
        EXPECT_EQ(entry.value, "v") << group << "," << index;
    }
    ParamEntry version {QStringLiteral("13-01"), QStringLiteral("1.000"), QStringLiteral("1.000"), QString()};
    context.newProject = true;
    ApplyFactoryValues(version, 13, 1, context);
    EXPECT_EQ(version.value, "0.400");
    EXPECT_EQ(version.factory, "1.000");
    context.linked = false;
    version.value = QStringLiteral("1.000");
    ApplyFactoryValues(version, 13, 1, context);
    EXPECT_EQ(version.value, "1.000");
}

} // namespace
