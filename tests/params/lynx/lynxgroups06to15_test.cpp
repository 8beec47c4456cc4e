// The Lynx pages of groups 06 to 15 against linked virtual Lynx drives: rows
// by table, the digit rows, the coded lists of group 13, the rows that are
// refused or need a stopped drive, and every tab of the editor opened once.
#include "lynx/valueformat.h"
#include "lynxpagerows.h"
#include "params/paramlabel.h"
#include "params/smallkeyboarddlg.h"
#include "platform/tabctrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Checks what the pages show, send to the drive and store in the project. Plain rows are table
// cases handed to Run; the other tests put texts into the project or values into the drive, open
// an editor, press a row's button or call OnOK, and then compare the drive's log, the script's
// messages and dialogs, and the project's texts. Project, drive, link flag, keyboard and script
// are shared with the editor through the fixture. What a page takes over when it opens must be set
// before Open, and the records are cleared after it where only the button press is to count.
const QString kReadOnly = QStringLiteral("此参数只读!");
const QString kNotLinked = QStringLiteral("未与变频器连接!");
const QString kRunning = QStringLiteral("变频器正在运转,此参数不可写入!请先停止变频器!");

TEST_F(LynxPageRows, EveryRowOfGroups06To14ReadsBackAsStored)
{
    // Group 15 is left out here and has its own test below. The two models differ in their ranges:
    // one range text of group 02 reads 170.0~264.0 for 1205 and 323.0~528.0 for 425.
    ExpectEveryRowReadsBackAsStored({6, 7, 8, 9, 10, 11, 12, 13, 14}, {1205, 425});
}

TEST_F(LynxPageRows, Group06And07)
{
    // A case gives tab, row, the project's text, the model, the text shown, an input or nullptr
    // for none, the write expected, whether OK accepts, and the project's text afterwards. An
    // empty write means nothing is sent. For a list the input is the item's index. 650 with two
    // decimals goes out as 65000; 650.01 would still fit 16 bits as 65001, so it is the row's
    // range that refuses it. 0.29 must give 29: in floating point 0.29 * 100 falls just below 29,
    // and cutting it off would send 28. An untouched 650 is shown as 650.00 but stays 650 in the
    // project.
    const std::pair<int, RowCase> cases[] = {
        {6, {0, 0, "6", 1205, "6: 单一周期结束,以最后一段速继续运转,停止后会从第一段速起开始运转", nullptr, "0600=6", true, "6"}},
        {6, {0, 1, "650", 1205, "650.00", nullptr, "0601=65000", true, "650"}},
        {6, {0, 1, "650.01", 1205, "650.01", nullptr, "", false, "650.01"}},
        {6, {1, 0, "0.29", 1205, "0.29", nullptr, "060a=29", true, "0.29"}},
        {6, {1, 6, "3600", 1205, "3600.0", nullptr, "0610=36000", true, "3600"}},
        {6, {2, 0, "12.3", 1205, "12.3", nullptr, "0614=123", true, "12.3"}},
        {6, {3, 8, "1", 1205, "1: 正转", "2", "0626=2", true, "2"}}, // 06-38's list is the others'
        {6, {4, 6, "2", 1205, "2: 反转", nullptr, "062e=2", true, "2"}},
        {7, {0, 1, "400", 1205, "400.0", nullptr, "0701=4000", true, "400"}},
        {7, {0, 2, "10", 1205, "10", nullptr, "0702=10", true, "10"}},
        {7, {0, 6, "0.05", 1205, "0.05", nullptr, "", false, "0.05"}},
        {7, {0, 6, "10", 1205, "10.00", nullptr, "0706=1000", true, "10"}},
        {7, {1, 1, "1", 1205, "1: 正常启动", nullptr, "070b=1", true, "1"}},
        {7, {1, 2, "2", 1205, "2.0", nullptr, "070c=20", true, "2"}},
        // 07-13 by the model's class: the listed 400 V models have their
        // own range, any other model's value goes untested.
        {7, {1, 3, "149.9", 1205, "149.9", nullptr, "", false, "149.9"}},
        {7, {1, 3, "210", 230, "210.0", nullptr, "070d=2100", true, "210"}},
        {7, {1, 3, "420", 415, "420.0", nullptr, "070d=4200", true, "420"}},
        {7, {1, 3, "299.9", 415, "299.9", nullptr, "", false, "299.9"}},
        {7, {1, 3, "500", 404, "500.0", nullptr, "070d=5000", true, "500"}},
    };
    for (const auto& [group, c] : cases)
        Run(group, c);
}

TEST_F(LynxPageRows, Group08)
{
    // 08-04 is judged by the model: 349 is below the 350.0 of 1205, and 699 below the 700.0 of
    // 403. For 404 the check and the text are separate matters: 600 is accepted, while the range
    // text tested at the end reads 700.0~780.0.
    const RowCase cases[] = {
        {0, 1, "45", 1205, "45", nullptr, "", false, "45"},
        {0, 1, "200", 1205, "200", nullptr, "0801=200", true, "200"},
        {0, 3, "50", 1205, "50", nullptr, "0803=50", true, "50"},
        {0, 4, "385", 1205, "385.0", nullptr, "0804=3850", true, "385"},
        {0, 4, "349", 1205, "349.0", nullptr, "", false, "349"},
        {0, 4, "780", 403, "780.0", nullptr, "0804=7800", true, "780"},
        {0, 4, "699", 403, "699.0", nullptr, "", false, "699"},
        {0, 4, "600", 404, "600.0", nullptr, "0804=6000", true, "600"},
        {0, 8, "5", 1205, "5: 减速和\"stop\"停机时无效(当VDC>360/740V 时) ", nullptr, "0808=5", true, "5"},
        {1, 0, "1", 1205, "1: 检出后停止", nullptr, "080a=1", true, "1"},
        {1, 5, "25", 1205, "25", nullptr, "", false, "25"},
        {1, 5, "300", 1205, "300", nullptr, "080f=300", true, "300"},
        {1, 6, "25", 1205, "25.0", nullptr, "0810=250", true, "25"},
    };
    for (const RowCase& c : cases)
        Run(8, c);
}

TEST_F(LynxPageRows, Group09To11)
{
    // Addresses are hexadecimal, the group in the high byte and the parameter number in the low
    // one. Tab 2, row 1 of group 10 is 10-21 and goes to 0a15; tab 1, row 4 of group 11 is 11-14
    // and goes to 0b0e.
    const std::pair<int, RowCase> cases[] = {
        {9, {0, 6, "12.3", 1205, "12.3", nullptr, "0906=123", true, "12.3"}},
        {9, {0, 6, "25.5", 1205, "25.5", nullptr, "0906=255", true, "25.5"}},
        {9, {0, 7, "3", 1205, "3: 通讯中断后继续运转并显示COT ", nullptr, "0907=3", true, "3"}},
        {9, {0, 8, "20", 1205, "20", nullptr, "0908=20", true, "20"}},
        {9, {0, 9, "4", 1205, "4", nullptr, "", false, "4"}},
        {9, {0, 9, "65", 1205, "65", nullptr, "0909=65", true, "65"}},
        {10, {0, 4, "9.99", 1205, "9.99", nullptr, "0a04=999", true, "9.99"}},
        {10, {0, 7, "0.05", 1205, "0.05", nullptr, "0a07=5", true, "0.05"}},
        {10, {0, 2, "150", 1205, "150.0", nullptr, "", false, "150"}},
        {10, {0, 8, "0", 1205, "0: 正方向  ", "1", "0a08=1", true, "1"}},
        {10, {1, 3, "20", 1205, "20.0", nullptr, "0a0d=200", true, "20"}},
        {10, {1, 7, "650", 1205, "650.00", nullptr, "0a11=65000", true, "650"}},
        {10, {2, 1, "999", 1205, "999", nullptr, "0a15=999", true, "999"}},
        // 11-01: the range it shows, 1~16, also where only its typing knew it.
        {11, {0, 1, "0", 1205, "0", nullptr, "", false, "0"}},
        {11, {0, 1, "99", 1205, "99", nullptr, "", false, "99"}},
        {11, {0, 1, "16", 1205, "16", nullptr, "0b01=16", true, "16"}},
        {11, {0, 4, "4.1", 1205, "4.1", nullptr, "", false, "4.1"}},
        {11, {0, 8, "12.3", 1205, "12.30", nullptr, "0b08=1230", true, "12.3"}},
        // 11-14: 300.0~800.0 for every model, as the data file gives it.
        {11, {1, 4, "750", 1205, "750.0", nullptr, "0b0e=7500", true, "750"}},
        {11, {1, 4, "400", 1205, "400.0", nullptr, "0b0e=4000", true, "400"}},
        {11, {1, 4, "750", 401, "750.0", nullptr, "0b0e=7500", true, "750"}},
        {11, {1, 4, "599.9", 401, "599.9", nullptr, "0b0e=5999", true, "599.9"}},
        {11, {1, 4, "800.1", 401, "800.1", nullptr, "", false, "800.1"}},
        {11, {1, 4, "299.9", 1205, "299.9", nullptr, "", false, "299.9"}},
        {11, {1, 7, "200", 1205, "200", nullptr, "0b11=200", true, "200"}},
    };
    for (const auto& [group, c] : cases)
        Run(group, c);
}

TEST_F(LynxPageRows, Groups12To14)
{
    // Group 14's addresses cannot be counted up from the first: row 0 is a201, but row 9 is a216,
    // not a20a. In 13-08 the item's code is sent, not its index, so choosing item 1 sends and
    // stores 1150. An unknown 1151 is shown and sent as 0, yet OK leaves the text 1151 in the
    // project because no item was chosen.
    const std::pair<int, RowCase> cases[] = {
        {12, {0, 1, "2", 1205, "2: 以小数点2 位显示反馈值(x.xx) ", nullptr, "0c01=2", true, "2"}},
        {12, {0, 3, "65535", 1205, "65535", nullptr, "0c03=65535", true, "65535"}},
        {12, {0, 4, "4", 1205, "4: 以小数点3 位显示线速度(xx.xxx) ", nullptr, "0c04=4", true, "4"}},
        {13, {0, 3, "23", 1205, "23", nullptr, "0d03=23", true, "23"}},
        {13, {0, 4, "65535", 1205, "65535", nullptr, "0d04=65535", true, "65535"}},
        {13, {0, 6, "3", 1205, "3: 所有参数不可写", nullptr, "0d06=3", true, "3"}},
        // 13-08 by its codes: any other text is "0000".
        {13, {0, 8, "1160", 1205, "1160: 将参数复归为出厂值(60hz) ", nullptr, "0d08=1160", true, "1160"}},
        {13, {0, 8, "1112", 1205, "1112: 参数复归(代码1112)", nullptr, "0d08=1112", true, "1112"}},
        {13, {0, 8, "", 1205, "0000: 无操作", "1", "0d08=1150", true, "1150"}},
        {13, {0, 8, "1151", 1205, "0000: 无操作", nullptr, "0d08=0", true, "1151"}},
        // Group 14 in the function blocks' area.
        {14, {0, 0, "9999", 1205, "9999", nullptr, "a201=9999", true, "9999"}},
        {14, {0, 9, "7", 1205, "7", nullptr, "a216=7", true, "7"}},
        {14, {0, 0, "x", 1205, "0", nullptr, "", false, "x"}}, // shown as 0, never sent as 0
        {14, {1, 6, "10000", 1205, "10000", nullptr, "a22a=10000", true, "10000"}},
        {14, {2, 4, "3", 1205, "3", nullptr, "a291=3", true, "3"}},
        {14, {3, 8, "5", 1205, "5", nullptr, "a2a7=5", true, "5"}},
        {14, {4, 7, "65535", 1205, "65535", nullptr, "a2b6=65535", true, "65535"}},
    };
    for (const auto& [group, c] : cases)
        Run(group, c);
}

// What typing leaves in an edit.
TEST_F(LynxPageRows, Typing)
{
    struct Case {
        int group, tab, row;
        int model;
        // The text the edit holds before the typing. If the filter refused the new text, this one
        // would come back.
        const char* kept;
        const char* typed;
        // The same as typed in every case of this table, since none of them holds a character
        // foreign to numbers. 6501 in 06-01 stands though the row ends at 650.00, and 65536 in
        // 12-03 stands though it is one more than 16 bits can hold.
        const char* left;
    };
    // A key is refused only for a character that is never part of a number;
    // digits, points and signs stand, beyond the row's decimals, sign and
    // range too, without a prompt of the exchange, until OK or the button.
    const Case cases[] = {
        {6, 0, 1, 1205, "1.00", "650", "650"},
        {6, 0, 1, 1205, "650", "6501", "6501"},
        {6, 0, 1, 1205, "1.00", "12.345", "12.345"},
        {6, 1, 6, 1205, "1.0", "12.34", "12.34"},
        {6, 1, 6, 1205, "1.0", "3600.1", "3600.1"},
        {7, 0, 2, 1205, "5", "11", "11"},
        {7, 0, 2, 1205, "5", "1.5", "1.5"},
        {7, 1, 3, 1205, "150.0", "211", "211"},
        {7, 1, 3, 404, "1.0", "9999.9", "9999.9"}, // no range for the model
        {7, 1, 3, 404, "1.0", ".5", ".5"},
        {8, 0, 1, 1205, "60", "45", "45"},
        {8, 0, 1, 1205, "60", "201", "201"},
        {8, 0, 4, 1205, "360.0", "391", "391"},
        {8, 0, 4, 403, "700.0", "781", "781"},
        {9, 0, 6, 1205, "1.0", "25.6", "25.6"},
        {9, 0, 6, 1205, "1.0", "0.05", "0.05"},
        {9, 0, 8, 1205, "5", "21", "21"},
        {9, 0, 9, 1205, "10", "66", "66"},
        {9, 0, 9, 1205, "10", "4", "4"},
        {10, 1, 0, 1205, "1.0", "2.6", "2.6"},
        {10, 1, 5, 1205, "10", "31", "31"},
        {10, 2, 1, 1205, "5", "1000", "1000"},
        {11, 0, 1, 1205, "8", "17", "17"},
        {11, 0, 1, 1205, "8", "0", "0"},
        {11, 0, 4, 1205, "1.0", "3.25", "3.25"},
        {11, 1, 2, 1205, "5", "101", "101"},
        {12, 0, 3, 1205, "5", "65536", "65536"},
        {13, 0, 3, 1205, "5", "24", "24"},
        {14, 0, 5, 1205, "5", "10000", "10000"},
        {14, 3, 8, 1205, "5", "0", "0"},
        {14, 3, 8, 1205, "5", "-1", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tab %2 row %3 model %4 typed %5")
                         .arg(c.group).arg(c.tab).arg(c.row).arg(c.model).arg(c.typed).toStdString());
        EXPECT_EQ(Typed(c.group, c.tab, c.row, c.model, c.kept, c.typed), c.left);
    }
    EXPECT_EQ(script.Messages(), QStringList {});
}

// Five one-digit lists: shown from the stored text's first character,
// stored as the digits joined, sent weighed in base 2 (08-00) or 8 (12-00).
// 12-00's lists end at 7: a digit 8 or 9 selects nothing, its write is
// refused and the project keeps its text.
TEST_F(LynxPageRows, DigitRows)
{
    // Worked out, 01011 in base 2 is 8 + 2 + 1 = 11, and 12345 in base 8 is 4096 + 1024 + 192 + 32
    // + 5 = 5349. A short text fills the lists from the left, the rest being 0, so "7" becomes
    // 70000 and is sent as 7 * 4096 = 28672. For 00008 the last list has no selection and adds no
    // character, which is why only four digits are shown; OK still passes.
    const std::pair<int, RowCase> cases[] = {
        {8, {0, 0, "01011", 1205, "01011", nullptr, "0800=11", true, "01011"}},
        {8, {0, 0, "0", 1205, "00000", nullptr, "0800=0", true, "0"}},
        {8, {0, 0, "0", 1205, "00000", "10101", "0800=21", true, "10101"}},
        {12, {0, 0, "12345", 1205, "12345", nullptr, "0c00=5349", true, "12345"}},
        {12, {0, 0, "7", 1205, "70000", nullptr, "0c00=28672", true, "7"}},
        {12, {0, 0, "00000", 1205, "00000", "00007", "0c00=7", true, "00007"}},
        {12, {0, 0, "00008", 1205, "0000", nullptr, "", true, "00008"}},
    };
    for (const auto& [group, c] : cases)
        Run(group, c);
}

// 13-02 shows a fault code as its item; a code with no item keeps its text.
TEST_F(LynxPageRows, FaultCodeOf1302)
{
    struct Case {
        const char* project;
        // The index expected in the list, or -1 where the code has no item.
        int item;
        int chosen; // -1: none
        const char* stored;
    };
    // The list skips codes, so index and code drift apart. 5 has no item, which puts 6 at index 5;
    // 17 has none either, which puts 18 at 16; the last item, 38, stands for 43. Storing the index
    // instead of the code would turn 43 into 38, itself a valid code. An empty text shows item 0
    // but stays empty unless an item is chosen.
    const Case cases[] = {
        {"0", 0, -1, "0"},   {"4", 4, -1, "4"},   {"6", 5, -1, "6"},     {"16", 15, -1, "16"},
        {"18", 16, -1, "18"}, {"23", 20, -1, "23"}, {"35", 32, -1, "35"}, {"38", 33, -1, "38"},
        {"43", 38, -1, "43"}, {"5", -1, -1, "5"},   {"17", -1, -1, "17"}, {"44", -1, -1, "44"},
        {"", 0, -1, ""},      {"2", 2, 38, "43"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        // Set before the editor opens, because the page fills its list row from the project's
        // text.
        Entry(13, 2).value = c.project;
        const auto editor = Open(13, 2);
        CParamPage* page = editor->Page(0);
        EXPECT_EQ(page->ComboOf(2)->count(), 39);
        EXPECT_EQ(page->ComboOf(2)->currentIndex(), c.item);
        // Skipped for -1, since setCurrentIndex(-1) would clear the selection and the page would
        // no longer be untouched.
        if (c.chosen >= 0)
            page->ComboOf(2)->setCurrentIndex(c.chosen);
        // Called on the page itself, so the stored text comes from the page's own conversion and
        // not from the editor's OK.
        page->OnOK();
        EXPECT_EQ(Value(13, 2), c.stored);
    }
}

// A list whose stored value has no item shows none and keeps the value.
TEST_F(LynxPageRows, AValueBeyondAListKeepsItsText)
{
    Entry(9, 2).value = QStringLiteral("7");
    Entry(6, 38).value = QStringLiteral("9");
    for (const int group : {9, 6}) {
        const auto editor = Open(group, 0);
        // All pages run, not just the one in front: 06-38 sits on tab 3 while the editor is opened
        // at entry 0. A page that stored an empty selection would overwrite the text here.
        for (CParamPage* page : editor->Pages())
            page->OnOK();
    }
    EXPECT_EQ(Value(9, 2), QStringLiteral("7"));
    EXPECT_EQ(Value(6, 38), QStringLiteral("9"));
}

// Rows the pages never write: where the refusal comes, and that nothing
// reaches the drive.
TEST_F(LynxPageRows, RowsThatAreNeverWritten)
{
    struct Case {
        int group, entry;
        bool linked;
        // Whether the station dialog comes up before the refusal.
        bool stationAsked;
        QString message;
    };
    // The refusals have an order. Without a link that message comes first and no station is asked
    // for, even on a read-only row. With a link, 09-00 and 09-03 ask for the station and then
    // refuse, while the rows of groups 12, 13 and 15 refuse without asking.
    const Case cases[] = {
        {9, 0, true, true, kReadOnly},   {9, 3, true, true, kReadOnly},    {9, 3, false, false, kNotLinked},
        {12, 5, true, false, kReadOnly}, {12, 6, true, false, kReadOnly},  {12, 9, true, false, kReadOnly},
        {12, 11, true, false, kReadOnly}, {12, 15, true, false, kReadOnly}, {13, 0, true, false, kReadOnly},
        {13, 2, true, false, kReadOnly}, {13, 7, true, false, kReadOnly},  {13, 2, false, false, kNotLinked},
        {15, 0, true, false, kReadOnly}, {15, 25, true, false, kReadOnly}, {15, 25, false, false, kNotLinked},
        {15, 32, true, false, kReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 linked %3").arg(c.group).arg(c.entry).arg(c.linked).toStdString());
        // Set for each case, as an unlinked one would otherwise carry over to the next.
        frame.m_bLinked = c.linked ? 1 : 0;
        const auto editor = Open(c.group, c.entry);
        // The page is looked up by entry, so the table needs no tab numbers and a wrong entry
        // stops at the ASSERT below instead of using a null page.
        CParamPage* page = nullptr;
        for (CParamPage* p : editor->Pages())
            if (p->HoldsEntry(c.entry))
                page = p;
        ASSERT_NE(page, nullptr);
        drive.ClearLog();
        script.Clear();
        Choose("1");
        // Buttons are numbered by row within the page, so the page's first entry is taken off:
        // 15-32 on the tab that starts at 15-30 is row 2.
        page->PressButton(page->ButtonIdOf(c.entry - page->EntryBase()));
        EXPECT_EQ(script.Dialogs(), c.stationAsked ? std::vector<int> {kStationDialog} : std::vector<int> {});
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        // Stricter than looking at Writes(): not even a read may have gone out.
        EXPECT_TRUE(drive.Log().empty());
    }
}

// While the drive runs, only the rows that need it stopped are refused.
TEST_F(LynxPageRows, ARunningDriveRefusesOnlyTheRowsThatNeedItStopped)
{
    struct Case {
        int group, entry;
        bool refused;
    };
    // The need for a stopped drive belongs to the row, not to the page or group. 10-20 and 10-21
    // share a tab, yet the first is written to a running drive and the second is refused; likewise
    // 06-31 is refused and 06-32 is not.
    const Case cases[] = {
        {6, 0, false}, {6, 1, true},   {6, 31, true},  {6, 32, false}, {6, 47, false}, {7, 13, false},
        {8, 4, true},  {8, 5, false},  {9, 8, false},  {10, 8, true},  {10, 11, false}, {10, 14, true},
        {10, 20, false}, {10, 21, true}, {11, 9, true}, {11, 12, false}, {12, 0, true},  {12, 4, true},
        {13, 3, false}, {13, 8, false}, {14, 0, false}, {14, 47, false},
    };
    drive.SetRunning(1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.group).arg(c.entry).toStdString());
        const auto editor = Open(c.group, c.entry);
        CParamPage* page = nullptr;
        for (CParamPage* p : editor->Pages())
            if (p->HoldsEntry(c.entry))
                page = p;
        ASSERT_NE(page, nullptr);
        drive.ClearLog();
        script.Clear();
        Choose("1");
        page->PressButton(page->ButtonIdOf(c.entry - page->EntryBase()));
        // A row that is let through must send exactly one write. It sends the value the project
        // already holds, so that value has to pass the row's own checks as well.
        EXPECT_EQ(Writes().size(), c.refused ? 0 : 1);
        EXPECT_EQ(script.Messages(), QStringList {c.refused ? kRunning : kWriteDone});
    }
}

// Every tab of every group opens once: rows with their labels, lists with
// items, no message and no dialog.
TEST_F(LynxPageRows, EveryTabOfTheEditorOpens)
{
    for (int group = 0; group < lynx::kParamGroups; ++group) {
        const auto tabs = lynx::CLynxGroupDlg::Tabs(group).tabs;
        for (int tab = 0; tab < int(tabs.size()); ++tab) {
            SCOPED_TRACE(QStringLiteral("group %1 tab %2").arg(group).arg(tab).toStdString());
            script.Clear();
            // Opening at the tab's first entry brings that tab to the front, so the page checked
            // below should be the visible one.
            const auto editor = Open(group, tabs[size_t(tab)].firstEntry);
            CParamPage* page = editor->Page(tab);
            ASSERT_NE(page, nullptr);
            // isVisibleTo() asks whether the page would be visible if the editor were, so the
            // editor need not be shown.
            EXPECT_TRUE(page->isVisibleTo(editor.get()));
            // Without rows the loop below would check nothing and pass.
            ASSERT_GT(page->RowCount(), 0);
            for (int row = 0; row < page->RowCount(); ++row) {
                // The expected code is computed from the page's first entry plus the row, so
                // labels shifted by one row are caught.
                const QString code = lynx::EntryCode(group, page->EntryBase() + row);
                EXPECT_TRUE(page->LabelOf(row)->text().startsWith(code)) << page->LabelOf(row)->text().toStdString();
                const ParamRow& r = page->Row(row);
                // One list for a Combo row, one per digit for a DigitCombos row such as the five
                // of 08-00, and none for other controls.
                const int lists = r.control == ControlKind::Combo ? 1 : r.control == ControlKind::DigitCombos ? r.digitCount : 0;
                for (int d = 0; d < lists; ++d)
                    EXPECT_GT(page->ComboOf(row, d)->count(), 0) << code.toStdString();
            }
            // The script was cleared before the editor opened, so a message raised while opening
            // counts here too.
            EXPECT_EQ(script.Messages(), QStringList {});
            EXPECT_EQ(script.Dialogs(), std::vector<int> {});
        }
    }
}

// 12-07 to 12-09 only show what the drive reports: 150 read there stops
// neither 12-01's button nor the editor's OK, and stays in the project.
TEST_F(LynxPageRows, AShownValueBeyondItsRangeLocksNothing)
{
    // Register 0x0C07 is 12-07. The value enters the project through a group read, as it would
    // from a real drive, and the two ASSERTs make sure that it did before anything is concluded
    // from it.
    drive.SetRegister(1, 0x0C07, 150);
    ASSERT_EQ(doc.ReadGroup(12, 1, 0), 1);
    ASSERT_EQ(Value(12, 7), "150");
    const auto editor = Open(12, 1);
    CParamPage* page = editor->Page(0);
    page->ComboOf(1)->setCurrentIndex(2);
    drive.ClearLog();
    script.Clear();
    Choose("1");
    // Row buttons are numbered from 1145 on, so this is the button of row 1, 12-01.
    page->PressButton(1145 + 1);
    // Station, address and value: the chosen index 2 goes to 0c01 at station 1.
    EXPECT_EQ(Writes(), QStringList {"1:0c01=2"});
    EXPECT_EQ(script.Messages(), QStringList {kWriteDone});
    script.Clear();
    editor->PressButton(IDOK);
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_EQ(editor->EndResult(), IDOK);
    EXPECT_EQ(Value(12, 1), "2");
    // OK stored the new choice in 12-01 but left the value read from the drive as it was.
    EXPECT_EQ(Value(12, 7), "150");
}

// Group 15 only shows what the drive reports: a value beyond a row's range
// stops neither OK nor another row's button, and every text stays as the
// project holds it.
TEST_F(LynxPageRows, Group15ShowsTheDrivesValuesWithoutCheckingThem)
{
    // Three texts that a checked or reformatted row might change: one with a decimal, a large one
    // and an empty one.
    Entry(15, 3).value = QStringLiteral("12.7");
    Entry(15, 5).value = QStringLiteral("12000");
    Entry(15, 30).value = QString();
    // Copied after the three texts are set, so the comparison at the end covers them and every
    // other group.
    const ParamTable project = doc.m_Params;
    const auto editor = Open(15, 31);
    EXPECT_EQ(editor->m_tab->GetCurSel(), 3);
    EXPECT_EQ(editor->Page(3)->m_nSelEntry, 31);
    // Row 1 of a page that is not in front. No station answer is prepared, because group 15
    // refuses before asking for one.
    editor->Page(0)->PressButton(1145 + 1);
    EXPECT_EQ(script.Messages(), QStringList {kReadOnly});
    script.Clear();
    editor->OnOK();
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_EQ(editor->EndResult(), IDOK);
    EXPECT_EQ(doc.m_Params, project);
}

} // namespace

namespace {

// A click makes a page's enabled value edit the keyboard's target; a page
// of lists or shown values leaves the open keyboard's target as it was.
TEST_F(LynxPageRows, APageOfListsLeavesTheKeyboardsTarget)
{
    const auto editor = Open(6, 1);
    editor->resize(900, 500);
    // Shown for real, unlike in the table tests, because the clicks below are mouse events sent to
    // its widgets.
    editor->show();
    // Two targets are kept apart: m_pKeyTarget remembers the edit clicked last, even before a
    // keyboard exists, and an open keyboard types into its own m_pTarget. Opening the keyboard
    // takes over the remembered edit.
    QTest::mouseClick(editor->Page(0)->EditOf(1), Qt::LeftButton);
    EXPECT_EQ(keyboard.m_pKeyTarget, editor->Page(0)->EditOf(1));
    editor->PressButton(lynx::CLynxGroupDlg::IDC_SMALL_KEYBOARD);
    ASSERT_TRUE(keyboard.m_pKeyboard);
    EXPECT_EQ(keyboard.m_pKeyboard->m_pTarget, editor->Page(0)->EditOf(1));

    editor->m_tab->SetCurSel(4);
    // Called by hand after SetCurSel, so that the page in front follows the tab selected in code.
    editor->OnSelchangeTab();
    // A spot near the corner, meant to hit the page itself and none of its rows. Tab 4 has only
    // lists, so the keyboard goes on typing into the edit of tab 0.
    QTest::mouseClick(editor->Page(4), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(keyboard.m_pKeyboard->m_pTarget, editor->Page(0)->EditOf(1));

    editor->m_tab->SetCurSel(0);
    editor->OnSelchangeTab();
    QTest::mouseClick(editor->Page(0), Qt::LeftButton, {}, QPoint(3, 3));
    // The same click on a page with value edits takes the open keyboard's target away, while the
    // remembered edit stays.
    EXPECT_EQ(keyboard.m_pKeyboard->m_pTarget, nullptr);
    EXPECT_EQ(keyboard.m_pKeyTarget, editor->Page(0)->EditOf(1));
}

TEST_F(LynxPageRows, ADisabledEditNeverBecomesTheKeyboardsTarget)
{
    const auto editor = Open(13, 0);
    editor->resize(900, 500);
    editor->show();
    // An enabled edit is clicked first so that there is a target to lose. Starting from none, the
    // second click could not show that the old target is kept.
    QTest::mouseClick(editor->Page(0)->EditOf(3), Qt::LeftButton);
    EXPECT_EQ(keyboard.m_pKeyTarget, editor->Page(0)->EditOf(3));
    QTest::mouseClick(editor->Page(0)->EditOf(0), Qt::LeftButton);
    EXPECT_EQ(keyboard.m_pKeyTarget, editor->Page(0)->EditOf(3));
}

} // namespace

namespace {

// The range texts the pages set by the model when they open.
TEST_F(LynxPageRows, RangeTextsByModel)
{
    struct Case {
        int group, tab, staticId, model;
        const char* text;
    };
    // An empty text means the model has no range for that row: 404 shows none for 07-13, in line
    // with the 500.0 it accepts there in the row table above. 11-14 reads the same for both
    // models.
    const Case cases[] = {
        {7, 1, 1338, 1205, "150.0~210.0"}, {7, 1, 1338, 230, "150.0~210.0"}, {7, 1, 1338, 415, "300.0~420.0"},
        {7, 1, 1338, 404, ""},             {8, 0, 1344, 1205, "350.0~390.0"}, {8, 0, 1344, 403, "700.0~780.0"},
        {8, 0, 1344, 404, "700.0~780.0"},  {11, 1, 1349, 1205, "300.0~800.0"}, {11, 1, 1349, 401, "300.0~800.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 static %2 model %3").arg(c.group).arg(c.staticId).arg(c.model).toStdString());
        // The model must be in place before Open, because the pages write these texts while
        // opening.
        UseDrive(c.model);
        const auto editor = Open(c.group, FirstEntry(c.group, c.tab));
        auto* label = qobject_cast<QLabel*>(editor->Page(c.tab)->GetDlgItem(c.staticId));
        // The cast gives null both for a missing control and for one that is not a label, so
        // either stops here before the text is read.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
    }
}

} // namespace
