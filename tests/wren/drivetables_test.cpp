// The Wren fault table: what the drive's display shows for each fault code.
#include "wren/mainframe.h"

#include <gtest/gtest.h>

namespace {

TEST(WrenFaultTable, DisplayTextsOfEveryCodeInTheTable)
{
    const struct {
        int code;
        const char* display;
    } rows[] = {
        {0, "-"},     {1, "oH"},    {2, "OC"},    {3, "LV"},    {4, "oV"},    {6, "b.b."},  {8, "PdEr"},
        {9, "EPr"},   {12, "oL2"},  {13, "oL1"},  {14, "EFO"},  {15, "E.S"},  {16, "LoC"},  {18, "oC-C"},
        {19, "oC-A"}, {20, "oC-d"}, {21, "oC-S"}, {23, "LV-C"}, {24, "oV-C"}, {26, "StP0"}, {27, "StP1"},
        {28, "StP2"}, {29, "Err1"}, {30, "Err2"}, {32, "Err5"}, {33, "Err6"}, {34, "Err7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // Starts as a text that no row holds, so a lookup that leaves the display alone fails on
        // the row instead of passing by chance.
        QString display = QStringLiteral("old");
        const QString description = wren::CMainFrame::FaultTextFromCode(row.code, &display);
        EXPECT_EQ(display, row.display);
        // Code 0 is the one row without a description, yet its display is still set, to "-".
        EXPECT_EQ(description.isEmpty(), row.code == 0);
    }
    QString display;
    EXPECT_EQ(wren::CMainFrame::FaultTextFromCode(1, &display), QStringLiteral("停机中变频器过热"));
    EXPECT_EQ(wren::CMainFrame::FaultTextFromCode(34, &display), QStringLiteral("参数冲突"));
}

TEST(WrenFaultTable, ACodeWithoutARowKeepsTheDisplayText)
{
    // Takes the gaps between the rows, 35 just past the last one, and two values outside 16 bits.
    // Cut to 16 bits, 0x10000 would be 0 and wrongly find the "-" row.
    for (const int code : {5, 7, 10, 11, 17, 22, 25, 31, 35, -1, 0x10000}) {
        QString display = QStringLiteral("old");
        EXPECT_EQ(wren::CMainFrame::FaultTextFromCode(code, &display), QString()) << code;
        EXPECT_EQ(display, "old") << code;
    }
}

} // namespace
