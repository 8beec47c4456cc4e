// The Orca pages as the rule of a project's values: what a page refuses the
// rule refuses (every factory value passing is the range walk's).
#include "orca/valueformat.h"
#include "orca/valuerules.h"
#include "params/orca/orcapages.h"
#include "params/valuecheck.h"

#include <gtest/gtest.h>

namespace {

// What the pages refuse, by the kind of their row, is no value of the
// parameter; what they take is.
TEST(OrcaValueRule, RefusesWhatItsPageRefuses)
{
    const struct {
        int group, parameter;
        const char* text;
        int freq, voltageClass;
        bool value;
    } cases[] = {
        {0, 1, "1", 0, 4, true},       // a list's value
        {0, 1, "9", 0, 4, false},      // beyond the list
        {0, 1, "1.0", 0, 4, false},    // no whole number
        {7, 1, "7200", 0, 4, true},    // OK's range
        {7, 1, "7201", 0, 4, false},
        {1, 2, "1200.0", 1, 4, true},  // by the frequency mode
        {1, 2, "400.1", 0, 4, false},
        {1, 2, "50.05", 1, 4, false},  // finer than the parameter holds
        {1, 2, "50.00", 1, 4, true},   // zeros beyond its decimals change nothing
        {7, 13, "210", 0, 2, true},    // by the voltage class
        {7, 13, "210", 0, 4, false},
        {12, 0, "00812", 0, 4, true},  // digit lists from the right
        {12, 0, "70000", 0, 4, false}, // beyond 16 bits
        {12, 0, "1a", 0, 4, false},
        {14, 16, "65535", 0, 4, true}, // an exchange's bounds
        {14, 16, "65536", 0, 4, false},
        {14, 0, "10000", 0, 4, false},
        {14, 0, "-1", 0, 4, false},
        {4, 0, "70000", 0, 4, false},  // beyond 16 bits
    };
    const ParamValueRule& rule = orca::OrcaValueRule();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 \"%3\"").arg(c.group).arg(c.parameter).arg(c.text).toStdString());
        const int entry = c.group < orca::kTransferGroupCount ? orca::EntryOf(c.group, c.parameter) : c.parameter;
        EXPECT_EQ(rule.IsValue(c.group, entry, c.text, orca::OrcaValueRules(c.freq, c.voltageClass, 0)), c.value);
    }
}

} // namespace
