// The INV Status panel of the ladder tools: the values pushed into it.
#include "monitor/invstatusdlg.h"
#include "support/fakeinvsource.h"
#include "testing/modalscript.h"

#include <gtest/gtest.h>

namespace {

TEST(InvStatusDlg, ShowsEachItemInItsFieldAndFormat)
{
    FakeInvSource source;
    source.state.m_afInvValue[4] = 2.5f;
    CInvStatusDlg dlg(source);
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItemText(1328), "2.5"); // taken from the view at opening
    EXPECT_EQ(dlg.GetDlgItemText(1341), "Stop");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "FWD>>");

    const struct {
        unsigned item;
        float value;
        int resolution;
        int field;
        const char* text;
    } cases[] = {
        {0, 50.0f, 0, 1325, "50.00"}, {0, 50.0f, 1, 1325, "50.0"}, {1, 12.345f, 0, 1326, "12.35"},
        {3, 310.5f, 0, 1329, "310.5"}, {5, 80.0f, 0, 1330, "80.0"}, {8, 4.5f, 0, 1334, "4.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        source.resolution = c.resolution;
        dlg.ShowValue(c.item, c.value);
        EXPECT_EQ(dlg.GetDlgItemText(c.field), c.text);
    }

    // Item 0 also refreshes the run and direction texts; item 9 is no item.
    source.state.m_bInvRunning = TRUE;
    source.state.m_bInvReverse = TRUE;
    dlg.ShowValue(9, 1.0f);
    EXPECT_EQ(dlg.GetDlgItemText(1341), "Stop");
    dlg.ShowValue(0, 10.0f);
    EXPECT_EQ(dlg.GetDlgItemText(1341), "Run");
    EXPECT_EQ(dlg.GetDlgItemText(1342), "REV<<");
    dlg.SetText(QStringLiteral("OC:过电流"));
    EXPECT_EQ(dlg.GetDlgItemText(1333), "OC:过电流");
}

// A drive that reports its DC bus in whole volts shows whole volts, cut
// toward zero.
TEST(InvStatusDlg, WholeVoltsAreCutTowardZero)
{
    FakeInvSource source;
    InvStatusSettings settings;
    settings.registers = &LynxMonitorRegisters();
    settings.items = {0x2523, 0x2524, 0x2525, 0x2526, 0x2527, 0x2529, 0x252C, 0x252D, 0x252E};
    CInvStatusDlg dlg(source, settings);
    dlg.Create();
    for (const auto& [value, text] : {std::pair {311.9f, "311"}, std::pair {-0.5f, "0"}}) {
        dlg.ShowValue(3, value);
        EXPECT_EQ(dlg.GetDlgItemText(1329), text);
    }
}

} // namespace
