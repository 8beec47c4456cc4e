// The pages of groups 00 to 13 against linked virtual Wren drives, row by
// row: what each row shows, sends, accepts at OK and stores; the rows that
// only show; the typing filters; every writable row written and read back
// as stored.
#include "../pagerows.h"
#include "common/modbus.h"
#include "wren/valueformat.h"
#include "wrenlinkededitor.h"

#include <QPushButton>

namespace {

// What the rows may depend on: the drive's run command source (00-02) as
// the frame knows it.
struct WrenDrive {
    // UseDrive copies it to the frame; 0 is the keypad, the same value SetUp leaves there.
    int runSource;
};
constexpr WrenDrive Keypad {0};

// The Wren side of the row tests. PageRows takes this class as its template argument and builds on
// it, so the tests below reach Open, Entry, script and drive through it. The aliases and helpers
// here are looked up by name when the template is instantiated, so renaming one breaks the build
// there and not here.
class WrenRowsEditor : public WrenLinkedEditor {
protected:
    using Editor = wren::CWrenGroupDlg;
    using Drive = WrenDrive;

    // The shipped values, so that the page check meets one row alone.
    void UseDrive(Drive d)
    {
        frame.m_nRunSource = d.runSource;
        // Puts back the whole table, not one entry: a value left over from an earlier case, such
        // as 650.01 in 00-12, would make OK refuse the next case for the wrong row.
        doc.m_Groups = m_shipped;
    }
    // Text for failure messages; it tells apart cases that differ only in the drive.
    static QString DriveText(Drive d) { return QStringLiteral("run source %1").arg(d.runSource); }
    // Station 1's group as Read shows it.
    bool ReadGroupBack(int group, std::vector<QString>* values, QString* error)
    {
        // Picks the station before the read starts, since ReadAllParameters takes no argument for
        // it.
        frame.m_nRWStation = 1;
        if (!frame.ReadAllParameters()) {
            *error = frame.m_strError;
            // On failure the values stay as they came in and the frame's own error text is handed
            // on.
            return false;
        }
        // Appends in entry order, so position k in an empty vector is entry k of the group. The
        // vector isn't cleared here.
        for (const ParamEntry& entry : frame.m_DriveParams[size_t(group)].entries)
            values->push_back(entry.value);
        return true;
    }

private:
    // Member initialisers run after the base classes are built, so this copies the table as the
    // surroundings loaded it, before a test can change it.
    const ParamTable m_shipped = doc.m_Groups;
};

using WrenPageRows = PageRows<WrenRowsEditor>;
using RowCase = PageRowCase<WrenDrive>;

TEST_F(WrenPageRows, Group00)
{
    // The fields are: tab, row on that tab, the project's value, the drive, the text shown, what
    // is entered (null leaves the row alone), the write expected as register=value, whether OK
    // accepts, and the value held afterwards. The register is in hex and the value in decimal: tab
    // 1 row 9 is 00-20, so 25.5 goes out as 0014=255. In a list row the entry picks an item by its
    // position, not its value.
    const RowCase cases[] = {
        {0, 0, "1", Keypad, "1: Reverse", nullptr, "0001=1", true, "1"},
        {0, 1, "0", Keypad, "0: Keypad", "2", "0002=2", true, "2"},
        {0, 4, "3", Keypad, "3: External ACI", nullptr, "0005=3", true, "3"},
        {0, 9, "2", Keypad, "2: by 00-11", nullptr, "000a=2", true, "2"},
        {0, 6, "7", Keypad, "", nullptr, "", true, "7"}, // beyond the list: nothing sent or stored
        {1, 0, "650.00", Keypad, "650.00", nullptr, "000b=65000", true, "650.00"},
        {1, 0, "0.00", Keypad, "0.00", "1.23456", "", false, "0.00"}, // a paste with decimals too many stands; the button and OK refuse it
        {1, 1, "0.00", Keypad, "0.00", nullptr, "", false, "0.00"},     // the button's bounds are looser, OK's hold
        {1, 1, "650.01", Keypad, "650.01", nullptr, "", false, "650.01"},
        {1, 2, "649.99", Keypad, "649.99", nullptr, "000d=64999", true, "649.99"},
        {1, 3, "3600.0", Keypad, "3600.0", nullptr, "000e=36000", true, "3600.0"},
        {1, 6, "0.0", Keypad, "0.0", nullptr, "", false, "0.0"},
        {1, 7, "1.00", Keypad, "1.00", "0.5", "", false, "1.00"},
        {1, 9, "25.5", Keypad, "25.5", nullptr, "0014=255", true, "25.5"},
    };
    // The cases name only tab and row, so the group has to come from here.
    for (const RowCase& c : cases)
        Run(0, c);
}

TEST_F(WrenPageRows, Groups01And02)
{
    // Both sides of a bound are tried: 198.0 passes for 01-01 and 197.9 doesn't. The 0.29 case
    // guards the scaling, because 0.29 * 100 is slightly below 29 in binary floating point and
    // cutting off the fraction would send 28. An untouched row keeps the project's own spelling:
    // "100" is shown as 100.0 and sent as 1000, yet stays "100".
    const RowCase group01[] = {
        {0, 0, "7", Keypad, "7", nullptr, "0100=7", true, "7"},
        {0, 1, "198.0", Keypad, "198.0", nullptr, "0101=1980", true, "198.0"},
        {0, 1, "197.9", Keypad, "197.9", nullptr, "", false, "197.9"},
        {0, 2, "0.29", Keypad, "0.29", nullptr, "0102=29", true, "0.29"},
        {0, 9, "100", Keypad, "100.0", nullptr, "0109=1000", true, "100"},
        {1, 0, "10.0", Keypad, "10.0", nullptr, "010a=100", true, "10.0"},
        {1, 1, "10.00", Keypad, "10.00", nullptr, "010b=1000", true, "10.00"},
    };
    for (const RowCase& c : group01)
        Run(1, c);
    // 6553.5 scales to 65535, the largest number a 16-bit register holds, so a signed 16-bit step
    // on the way would spoil it. The typed 014430 is stored as 14430, without its zero.
    const RowCase group02[] = {
        {0, 0, "12.3", Keypad, "12.3", nullptr, "0200=123", true, "12.3"},
        {0, 1, "6553.5", Keypad, "6553.5", nullptr, "0201=65535", true, "6553.5"},
        {0, 1, "0.0", Keypad, "0.0", nullptr, "", false, "0.0"},
        {0, 2, "100.0", Keypad, "100.0", nullptr, "0202=1000", true, "100.0"},
        {0, 3, "39000", Keypad, "39000", nullptr, "0203=39000", true, "39000"},
        {0, 3, "39000", Keypad, "39000", "014430", "0203=14430", true, "14430"}, // zeros in front change nothing
        {0, 3, "39000", Keypad, "39000", "039001", "", false, "39000"},
    };
    for (const RowCase& c : group02)
        Run(2, c);
}

TEST_F(WrenPageRows, Groups03And04)
{
    // Rows don't follow the parameter numbers here: row 4 is 03-04 but row 5 is 03-06, and row 9
    // is 03-11, sent as 030b. Lists have gaps as well, so position 17 of 03-04 stands for value
    // 18. The five digits of 03-09 are binary: 10100 is 16 + 4 = 20. A project value of 5 in 03-00
    // shows and sends the item for 4, but an untouched list leaves the 5 stored.
    const RowCase group03[] = {
        {0, 0, "6", Keypad, "6: Jog Forward", nullptr, "0300=6", true, "6"},
        {0, 0, "5", Keypad, "4: Preset Speed unit 2(5-05)", nullptr, "0300=4", true, "5"}, // no item for 5
        {0, 4, "0", Keypad, "0: Forward/Stop", "17", "0304=18", true, "18"},
        {0, 5, "5.00", Keypad, "5.00", nullptr, "0306=500", true, "5.00"},
        {0, 7, "100", Keypad, "100", nullptr, "0308=100", true, "100"},
        {0, 7, "101", Keypad, "101", nullptr, "", false, "101"},
        {0, 8, "10100", Keypad, "10100", nullptr, "0309=20", true, "10100"},
        {0, 8, "00000", Keypad, "00000", "11111", "0309=31", true, "11111"},
        {0, 9, "13", Keypad, "13: output current reached ", nullptr, "030b=13", true, "13"},
        {1, 0, "50.5", Keypad, "50.50", nullptr, "030d=5050", true, "50.5"},
        {1, 2, "2.5", Keypad, "2.5", nullptr, "030f=25", true, "2.5"},
        {1, 2, "0.1", Keypad, "0.1", "0", "", false, "0.1"},
        {1, 6, "1", Keypad, "1: B (normal close)", nullptr, "0313=1", true, "1"},
    };
    for (const RowCase& c : group03)
        Run(3, c);
    // Tab 1 begins at 04-10, so its row 1 is 04-11 and goes out as 040b.
    const RowCase group04[] = {
        {0, 0, "0", Keypad, "0: 0~10V  0~20mA", "3", "0400=3", true, "3"},
        {0, 1, "100", Keypad, "100", nullptr, "0401=100", true, "100"},
        {0, 2, "1000", Keypad, "1000", nullptr, "0402=1000", true, "1000"},
        {1, 1, "4", Keypad, "4: Output Current", nullptr, "040b=4", true, "4"},
        {1, 3, "100", Keypad, "100", nullptr, "040d=100", true, "100"},
        {1, 5, "0", Keypad, "0: Positive", "1", "040f=1", true, "1"},
    };
    for (const RowCase& c : group04)
        Run(4, c);
}

TEST_F(WrenPageRows, Groups05And06)
{
    // The numbers jump inside tab 0: row 8 is 05-08 and row 9 is 05-17, register 0x0511. Tab 2 row
    // 4 is 05-32, register 0x0520. A row added to a page shifts the rows after it, and these cases
    // with them.
    const RowCase group05[] = {
        {0, 0, "0", Keypad, "0: common", "1", "0500=1", true, "1"},
        {0, 1, "0.29", Keypad, "0.29", nullptr, "0501=29", true, "0.29"},
        {0, 8, "650.00", Keypad, "650.00", nullptr, "0508=65000", true, "650.00"},
        {0, 9, "3600.0", Keypad, "3600.0", nullptr, "0511=36000", true, "3600.0"},
        {0, 9, "0.0", Keypad, "0.0", nullptr, "", false, "0.0"},
        {1, 0, "0.1", Keypad, "0.1", nullptr, "0512=1", true, "0.1"},
        {2, 4, "10", Keypad, "10.0", nullptr, "0520=100", true, "10"},
    };
    for (const RowCase& c : group05)
        Run(5, c);
    // The same kind of jumps: tab 0 row 8 is 06-16, tab 1 row 6 is 06-32 and tab 2 row 1 is 06-37.
    // The 650.01 case enters nothing and is still refused, so OK checks untouched rows too.
    const RowCase group06[] = {
        {0, 0, "6", Keypad, "6: Single cycle,then hold the speed of final step to run(Starts a new cycle if restarted)",
         nullptr, "0600=6", true, "6"},
        {0, 1, "650.00", Keypad, "650.00", nullptr, "0601=65000", true, "650.00"},
        {0, 4, "650.01", Keypad, "650.01", nullptr, "", false, "650.01"}, // shown as the project holds it
        {0, 8, "3600.0", Keypad, "3600.0", nullptr, "0610=36000", true, "3600.0"},
        {1, 0, "0.1", Keypad, "0.1", nullptr, "0612=1", true, "0.1"},
        {1, 6, "2", Keypad, "2: reverse", nullptr, "0620=2", true, "2"},
        {2, 1, "0", Keypad, "0: stop", "2", "0625=2", true, "2"},
    };
    for (const RowCase& c : group06)
        Run(6, c);
}

TEST_F(WrenPageRows, Groups07And08)
{
    // Refused entries leave the project's value: 0.5 in 07-05 and 0.05 in 07-06 stay in the edit
    // while typing, and only OK turns them down.
    const RowCase group07[] = {
        {0, 0, "1", Keypad, "1: Momentary power loss and restart enable", nullptr, "0700=1", true, "1"},
        {0, 1, "800", Keypad, "800.0", nullptr, "0701=8000", true, "800"},
        {0, 2, "10", Keypad, "10", nullptr, "0702=10", true, "10"},
        {0, 3, "0", Keypad, "0: Enable reset only when run command is off ", "1", "0703=1", true, "1"},
        {0, 5, "300", Keypad, "300.0", nullptr, "0705=3000", true, "300"},
        {0, 5, "1.0", Keypad, "1.0", "0.5", "", false, "1.0"}, // typing has no lower bound
        {0, 6, "9.99", Keypad, "9.99", nullptr, "0706=999", true, "9.99"},
        {0, 6, "0.10", Keypad, "0.10", "0.05", "", false, "0.10"},
        {0, 7, "20", Keypad, "20", nullptr, "0707=20", true, "20"},
        {0, 8, "25.5", Keypad, "25.5", nullptr, "0708=255", true, "25.5"},
        {0, 9, "0", Keypad, "0: Deceleration to stop", "1", "0709=1", true, "1"},
    };
    for (const RowCase& c : group07)
        Run(7, c);
    // 08-00 is five lists of one binary digit each, the leftmost counting 16: 01011 is 8 + 2 + 1 =
    // 11. A short project value is filled up with zeros for display, so "0" shows as 00000, but it
    // stays "0" when nothing is changed.
    const RowCase group08[] = {
        {0, 0, "00000", Keypad, "00000", "01011", "0800=11", true, "01011"},
        {0, 0, "00110", Keypad, "00110", nullptr, "0800=6", true, "00110"},
        {0, 0, "0", Keypad, "00000", nullptr, "0800=0", true, "0"},
        {0, 0, "10000", Keypad, "0000", nullptr, "", true, "10000"}, // the first list offers 0 alone: kept, not sent
        {0, 1, "200", Keypad, "200", "40", "", false, "200"}, // OK's range: 50~200
        {0, 3, "50", Keypad, "50", nullptr, "0803=50", true, "50"},
        {0, 4, "389.9", Keypad, "389.9", nullptr, "0804=3899", true, "389.9"},
        {0, 4, "380.0", Keypad, "380.0", "349.9", "", false, "380.0"},
        {0, 8, "5", Keypad, "5: Disable stop and deceleration(when VDC>360V) ", nullptr, "0808=5", true, "5"},
    };
    for (const RowCase& c : group08)
        Run(8, c);
}

TEST_F(WrenPageRows, Groups09And10)
{
    // Item texts are compared exactly, with their double and trailing spaces, as in 09-07.
    const RowCase group09[] = {
        {0, 6, "25.5", Keypad, "25.5", nullptr, "0906=255", true, "25.5"},
        {0, 7, "3", Keypad, "3:  Keep running and show COT ", nullptr, "0907=3", true, "3"},
        {0, 8, "20", Keypad, "20", nullptr, "0908=20", true, "20"},
        {0, 9, "65", Keypad, "65", nullptr, "0909=65", true, "65"},
        {0, 9, "5", Keypad, "5", "4", "", false, "5"},
    };
    for (const RowCase& c : group09)
        Run(9, c);
    // The drive holds 10-00 = 1 and 10-01 = 2.
    const RowCase group10[] = {
        {0, 0, "3", Keypad, "3: Communication Setting ", nullptr, "0a00=3", true, "3"},
        {0, 1, "4", Keypad, "4: By 10-02 Setting ", nullptr, "0a01=4", true, "4"},
        {0, 2, "100", Keypad, "100.0", nullptr, "0a02=1000", true, "100"},
        {0, 4, "0.29", Keypad, "0.29", nullptr, "0a04=29", true, "0.29"},
        {0, 4, "10.01", Keypad, "10.01", nullptr, "", false, "10.01"},
        {0, 9, "109", Keypad, "109", nullptr, "0a09=109", true, "109"},
        {1, 0, "2.5", Keypad, "2.5", nullptr, "0a0a=25", true, "2.5"},
        {1, 1, "2", Keypad, "2: Enable-Drive \"STOP\"", nullptr, "0a0b=2", true, "2"},
        {1, 5, "30", Keypad, "30", nullptr, "0a0f=30", true, "30"},
        {1, 7, "650.00", Keypad, "650.00", nullptr, "0a11=65000", true, "650.00"},
        {2, 0, "25.5", Keypad, "25.5", nullptr, "0a14=255", true, "25.5"},
        {2, 2, "999", Keypad, "999", nullptr, "0a16=999", true, "999"},
    };
    // The group is the register's high byte, so group 10 is 0a: 10-09 goes out as 0a09, 10-10 as
    // 0a0a and 10-20, the first row of tab 2, as 0a14.
    for (const RowCase& c : group10)
        Run(10, c);
}

TEST_F(WrenPageRows, Groups11To13)
{
    // Tab 1 row 1 is 11-11, sent as 0b0b; 0.29 repeats the rounding check and 30.01 is refused.
    const RowCase group11[] = {
        {0, 0, "1", Keypad, "1: Disabled", nullptr, "0b00=1", true, "1"},
        {0, 1, "16", Keypad, "16", nullptr, "0b01=16", true, "16"},
        {0, 2, "2", Keypad, "2: Mode 2 2-phase randomized PWM modulation ", nullptr, "0b02=2", true, "2"},
        {0, 5, "2.5", Keypad, "2.5", nullptr, "0b05=25", true, "2.5"},
        {0, 8, "650.00", Keypad, "650.00", nullptr, "0b08=65000", true, "650.00"},
        {1, 1, "0.29", Keypad, "0.29", nullptr, "0b0b=29", true, "0.29"},
        {1, 1, "30.01", Keypad, "30.01", nullptr, "", false, "30.01"},
    };
    for (const RowCase& c : group11)
        Run(11, c);
    // The five digits of 12-00 are octal, unlike the binary ones of 03-09 and 08-00: 01234 is 512
    // + 128 + 24 + 4 = 668, and 77777 is 32767.
    const RowCase group12[] = {
        {0, 0, "00000", Keypad, "00000", "01234", "0c00=668", true, "01234"},
        {0, 0, "00000", Keypad, "00000", "77777", "0c00=32767", true, "77777"},
        {0, 0, "00012", Keypad, "00012", nullptr, "0c00=10", true, "00012"},
        {0, 3, "65535", Keypad, "65535", nullptr, "0c03=65535", true, "65535"},
        {0, 4, "4", Keypad, "4: Line speed is displayed with three decimal place(xx.xxx) ", nullptr, "0c04=4", true, "4"},
    };
    for (const RowCase& c : group12)
        Run(12, c);
    // Position 1 in the list of 13-08 is the item 1150: it is sent as that number and stored as
    // 01150. With no new choice the stored form stays, be it 1160 or 00005. The latter has no
    // item, so the first one shows and 0 is sent.
    const RowCase group13[] = {
        {0, 3, "17", Keypad, "17", nullptr, "0d03=17", true, "17"},
        {0, 4, "65535", Keypad, "65535", nullptr, "0d04=65535", true, "65535"},
        {0, 6, "3", Keypad, "3: only 13- 06 can be changed", nullptr, "0d06=3", true, "3"},
        // 13-08 in the five digits a Read shows, whichever form the project holds.
        {0, 8, "00000", Keypad, "0000: None", "1", "0d08=1150", true, "01150"},
        {0, 8, "1160", Keypad, "1160: Reset to the factory setting(60hz) ", nullptr, "0d08=1160", true, "1160"},
        {0, 8, "00005", Keypad, "0000: None", nullptr, "0d08=0", true, "00005"},
    };
    for (const RowCase& c : group13)
        Run(13, c);
}

// Values the drive sets are shown disabled, as the project holds them, and
// stored back unchanged; 13-02's items stand for fault codes with gaps.
TEST_F(WrenPageRows, ShownOnlyRowsAndTheFaultList)
{
    const struct {
        int group, entry;
        const char* project;
    } shown[] = {{9, 0, "7"}, {12, 5, "00101"}, {13, 0, "2P2"}, {13, 1, "1.000"}, {13, 7, "01234"}};
    // All values go in before an editor opens, so each pass over group 13 meets its three planted
    // values together.
    for (const auto& c : shown)
        Entry(c.group, c.entry).value = c.project;
    for (const auto& c : shown) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.group).arg(c.entry).toStdString());
        const auto editor = Open(c.group, -1);
        // These entries lie on the first tab without a gap before them, so the entry number serves
        // as the row number below.
        CParamPage* page = editor->Page(0);
        // For 13-07 this still compares the real value: QLineEdit's text() returns what it holds,
        // whatever the echo mode displays.
        EXPECT_EQ(page->EditOf(c.entry)->text(), c.project);
        EXPECT_FALSE(page->EditOf(c.entry)->isEnabled());
        // Only the edit is locked; the row's button stays usable.
        EXPECT_TRUE(page->ButtonOf(c.entry)->isEnabled());
        // Entry 7 occurs in the table for group 13 alone, so the number is enough to pick out the
        // password row.
        EXPECT_EQ(page->EditOf(c.entry)->echoMode(), c.entry == 7 ? QLineEdit::Password : QLineEdit::Normal);
        editor->PressButton(IDOK);
        EXPECT_EQ(Entry(c.group, c.entry).value, c.project);
    }
    // 09-01 to 09-05 are lists, so they are checked through ComboOf. Each temporary editor lives
    // until its check has been evaluated.
    for (int row = 1; row <= 5; ++row)
        EXPECT_FALSE(Open(9, -1)->Page(0)->ComboOf(row)->isEnabled()) << "09-0" << row;

    const struct {
        const char* code;
        const char* shown;
        // A position in the list, not a code: position 8 is code 12 and position 26 is code 34.
        // Storing the position instead of the code would fail these cases.
        int chosen; // -1: none
        const char* stored;
    } faults[] = {
        {"18", "18: Over-current at fixed speed", -1, "18"},
        {"34", "34: Parameter confilict", -1, "34"},
        {"6", "6: External bb", 8, "12"},
        {"0", "0: The inverter is normal", 26, "34"},
        {"5", "", -1, "5"}, // no item: kept
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.code);
        // Set before Open, because the page takes its rows from the project when it is built.
        Entry(13, 2).value = c.code;
        const auto editor = Open(13, -1);
        QComboBox* list = editor->Page(0)->ComboOf(2);
        EXPECT_EQ(list->currentText(), c.shown);
        // Without a choice the list is left as it opened, so OK has to give back the code the
        // project held, even for 5, where no item is selected.
        if (c.chosen >= 0)
            list->setCurrentIndex(c.chosen);
        editor->PressButton(IDOK);
        EXPECT_EQ(Entry(13, 2).value, c.stored);
    }
    // Neither a locked row nor a code without an item may raise a prompt at OK.
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(WrenPageRows, TypingFilters)
{
    // Only "1a" falls back to the kept value; in the other cases the result is the typed text,
    // even when it is empty, has two points or lies out of range. The rows cover edits with no,
    // one and two decimals.
    const struct {
        int group, tab, row;
        const char* kept; // the edit's text, or its number
        const char* typed;
        const char* result;
    } cases[] = {
        // A key is refused only for a character that is never part of a
        // number; digits, points and signs stand, beyond the row's decimals,
        // sign and range too: OK and the button judge them.
        {0, 0, 7, "1.00", "650", "650"},      {0, 0, 7, "1.00", "650.", "650."}, {0, 0, 7, "1.00", "650.01", "650.01"},
        {0, 0, 7, "1.00", ".5", ".5"},        {0, 0, 7, "1.00", "1.2.", "1.2."}, {0, 0, 7, "1.00", "1a", "1.00"},
        {0, 0, 7, "1.00", "-1", "-1"},      {0, 0, 7, "1.00", "1.234", "1.234"}, {0, 0, 7, "1.00", "", ""},
        {1, 1, 1, "10.00", "10.01", "10.01"}, {2, 0, 1, "", "0", "0"},           {2, 0, 1, "", "0.5", "0.5"},
        {2, 0, 0, "", "0", "0"},              {2, 0, 2, "1.0", "12.34", "12.34"},  {2, 0, 3, "5", "", ""},
        {3, 0, 7, "5", "0", "0"},             {3, 0, 7, "5", "100", "100"},      {3, 0, 7, "5", "101", "101"},
        {3, 1, 2, "1.0", "0", "0"},           {4, 0, 1, "5", "0", "0"},          {4, 0, 2, "5", "1001", "1001"},
        {4, 0, 3, "5", "101", "101"},         {4, 1, 2, "5", "0", "0"},          {5, 0, 9, "1.0", "3600.1", "3600.1"},
        {5, 2, 0, "1.0", "12.34", "12.34"},     {6, 0, 1, "1.00", "12.345", "12.345"},
        {7, 0, 1, "1.0", "800.1", "800.1"},   {7, 0, 5, "1.0", "0.5", "0.5"},    {7, 0, 6, "1.00", "9.999", "9.999"},
        {7, 0, 2, "5", "", ""},               {8, 0, 1, "200", "201", "201"},    {8, 0, 1, "200", "-5", "-5"},
        {8, 0, 4, "380.0", "391", "391"},     {9, 0, 6, "1.0", "25.6", "25.6"},  {9, 0, 6, "1.0", "25.45", "25.45"},
        {9, 0, 9, "5", "66", "66"},           {9, 0, 9, "5", "4", "4"},          {10, 1, 0, "1.0", "2.6", "2.6"},
        {10, 1, 0, "1.0", "2.45", "2.45"},     {10, 1, 5, "5", "", ""},           {11, 0, 4, "1.0", "4.1", "4.1"},
        {11, 0, 4, "3.2", "3.25", "3.25"},     {11, 1, 1, "1.00", "30.01", "30.01"},
        // Int edits beyond their exchange's bounds: no prompt while typing.
        {1, 0, 0, "1", "8", "8"},             {2, 0, 3, "5", "39001", "39001"},  {7, 0, 2, "5", "11", "11"},
        {10, 1, 5, "5", "31", "31"},          {11, 0, 1, "5", "17", "17"},       {12, 0, 3, "5", "65536", "65536"},
        {13, 0, 3, "5", "24", "24"},          {12, 0, 3, "5", "655360", "655360"},    {13, 0, 3, "5", "-1", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.group, c.tab, c.row, Keypad, c.kept, c.typed), c.result)
            << c.group << " tab " << c.tab << " row " << c.row << " \"" << c.typed << "\"";
    // Checked once after the loop, so a prompt raised by typing in one of the cases fails the
    // test.
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(WrenPageRows, EveryWritableRowReadsBackAsStored)
{
    // Without this, a row whose write never arrived could still read back right from what the
    // drive already held.
    ClearGroupsInDrive({0, 1, 2, 3, 4, 5, 6});
    // Must follow the clearing, which covers group 00 and so this register too.
    drive.SetRegister(1, 0x0002, 0); // runs from the keypad: 00-01 goes
    ExpectEveryRowReadsBackAsStoredNow({0, 1, 2, 3, 4, 5, 6});
}

TEST_F(WrenPageRows, EveryWritableRowOfGroups07To13ReadsBackAsStored)
{
    // Not the rating, version and password of group 13: the Read needs them.
    ClearGroupsInDrive({7, 8, 9, 10, 11, 12});
    // Group 13 is filled register by register, leaving out 0x0D00, 0x0D01 and 0x0D07. A new
    // writable parameter in this group needs its register added here, or its read-back proves
    // less.
    for (const int reg : {0x0D02, 0x0D03, 0x0D04, 0x0D05, 0x0D06, 0x0D08})
        drive.SetRegister(1, reg, 0x7777);
    // Includes group 13, which is missing from the clearing call because the loop above prepared
    // it.
    ExpectEveryRowReadsBackAsStoredNow({7, 8, 9, 10, 11, 12, 13});
}

} // namespace
