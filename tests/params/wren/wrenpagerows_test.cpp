// The pages of groups 00 to 06 against linked virtual Wren drives, row by
// row: what each row shows, sends, accepts at OK and stores; the typing
// filters; every writable row written and read back as stored.
#include "../pagerows.h"
#include "common/modbus.h"
#include "wren/valueformat.h"
#include "wrenlinkededitor.h"

namespace {

// What the rows may depend on: the drive's run command source (00-02) as
// the frame knows it.
struct WrenDrive {
    int runSource;
};
constexpr WrenDrive Keypad {0};

class WrenRowsEditor : public WrenLinkedEditor {
protected:
    using Editor = wren::CWrenGroupDlg;
    using Drive = WrenDrive;

    // The shipped values, so that the page check meets one row alone.
    void UseDrive(Drive d)
    {
        frame.m_nRunSource = d.runSource;
        doc.m_Groups = m_shipped;
    }
    static QString DriveText(Drive d) { return QStringLiteral("run source %1").arg(d.runSource); }
    // Station 1's group as Read shows it.
    bool ReadGroupBack(int group, std::vector<QString>* values, QString* error)
    {
        frame.m_nRWStation = 1;
        if (!frame.ReadAllParameters()) {
            *error = frame.m_strError;
            return false;
        }
        for (const ParamEntry& entry : frame.m_DriveParams[size_t(group)].entries)
            values->push_back(entry.value);
        return true;
    }

private:
    const ParamTable m_shipped = doc.m_Groups;
};

using WrenPageRows = PageRows<WrenRowsEditor>;
using RowCase = PageRowCase<WrenDrive>;

TEST_F(WrenPageRows, Group00)
{
    const RowCase cases[] = {
        {0, 0, "1", Keypad, "1: Reverse", nullptr, "0001=1", true, "1"},
        {0, 1, "0", Keypad, "0: Keypad", "2", "0002=2", true, "2"},
        {0, 4, "3", Keypad, "3: External ACI", nullptr, "0005=3", true, "3"},
        {0, 9, "2", Keypad, "2: by 00-11", nullptr, "000a=2", true, "2"},
        {0, 6, "7", Keypad, "", nullptr, "", true, "7"}, // beyond the list: nothing sent or stored
        {1, 0, "650.00", Keypad, "650.00", nullptr, "000b=65000", true, "650.00"},
        {1, 0, "0.00", Keypad, "0.00", "1.23456", "000b=123", true, "1.23"}, // one surplus digit cut per change
        {1, 1, "0.00", Keypad, "0.00", nullptr, "000c=0", false, "0.00"},     // the button's bounds are looser than OK's
        {1, 1, "650.01", Keypad, "650.01", nullptr, "", false, "650.01"},
        {1, 2, "649.99", Keypad, "649.99", nullptr, "000d=64999", true, "649.99"},
        {1, 3, "3600.0", Keypad, "3600.0", nullptr, "000e=36000", true, "3600.0"},
        {1, 6, "0.0", Keypad, "0.0", nullptr, "0011=0", false, "0.0"},
        {1, 7, "1.00", Keypad, "1.00", "0.5", "", false, "0.50"},
        {1, 9, "25.5", Keypad, "25.5", nullptr, "0014=255", true, "25.5"},
    };
    for (const RowCase& c : cases)
        Run(0, c);
}

TEST_F(WrenPageRows, Groups01And02)
{
    const RowCase group01[] = {
        {0, 0, "7", Keypad, "7", nullptr, "0100=7", true, "7"},
        {0, 1, "198.0", Keypad, "198.0", nullptr, "0101=1980", true, "198.0"},
        {0, 1, "197.9", Keypad, "197.9", nullptr, "", false, "197.9"},
        {0, 2, "0.29", Keypad, "0.29", nullptr, "0102=29", true, "0.29"},
        {0, 9, "100", Keypad, "100.0", nullptr, "0109=1000", true, "100.0"},
        {1, 0, "10.0", Keypad, "10.0", nullptr, "010a=100", true, "10.0"},
        {1, 1, "10.00", Keypad, "10.00", nullptr, "010b=1000", true, "10.00"},
    };
    for (const RowCase& c : group01)
        Run(1, c);
    const RowCase group02[] = {
        {0, 0, "12.3", Keypad, "12.3", nullptr, "0200=123", true, "12.3"},
        {0, 1, "6553.5", Keypad, "6553.5", nullptr, "0201=65535", true, "6553.5"},
        {0, 1, "0.0", Keypad, "0.0", nullptr, "", false, "0.0"},
        {0, 2, "100.0", Keypad, "100.0", nullptr, "0202=1000", true, "100.0"},
        {0, 3, "39000", Keypad, "39000", nullptr, "0203=39000", true, "39000"},
    };
    for (const RowCase& c : group02)
        Run(2, c);
}

TEST_F(WrenPageRows, Groups03And04)
{
    const RowCase group03[] = {
        {0, 0, "6", Keypad, "6: Jog Forward", nullptr, "0300=6", true, "6"},
        {0, 0, "5", Keypad, "4: Preset Speed unit 2(5-05)", nullptr, "0300=4", true, "4"}, // no item for 5
        {0, 4, "0", Keypad, "0: Forward/Stop", "17", "0304=18", true, "18"},
        {0, 5, "5.00", Keypad, "5.00", nullptr, "0306=500", true, "5.00"},
        {0, 7, "400", Keypad, "400", nullptr, "0308=400", true, "400"},
        {0, 8, "10100", Keypad, "10100", nullptr, "0309=20", true, "10100"},
        {0, 8, "00000", Keypad, "00000", "11111", "0309=31", true, "11111"},
        {0, 9, "13", Keypad, "13: output current reached ", nullptr, "030b=13", true, "13"},
        {1, 0, "50.5", Keypad, "50.50", nullptr, "030d=5050", true, "50.50"},
        {1, 2, "2.5", Keypad, "2.5", nullptr, "030f=25", true, "2.5"},
        {1, 2, "0.1", Keypad, "0.1", "0", "", false, "0.0"},
        {1, 6, "1", Keypad, "1: B (normal close)", nullptr, "0313=1", true, "1"},
    };
    for (const RowCase& c : group03)
        Run(3, c);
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
    const RowCase group05[] = {
        {0, 0, "0", Keypad, "0: common", "1", "0500=1", true, "1"},
        {0, 1, "0.29", Keypad, "0.29", nullptr, "0501=29", true, "0.29"},
        {0, 8, "650.00", Keypad, "650.00", nullptr, "0508=65000", true, "650.00"},
        {0, 9, "3600.0", Keypad, "3600.0", nullptr, "0511=36000", true, "3600.0"},
        {0, 9, "0.0", Keypad, "0.0", nullptr, "", false, "0.0"},
        {1, 0, "0.1", Keypad, "0.1", nullptr, "0512=1", true, "0.1"},
        {2, 4, "10", Keypad, "10.0", nullptr, "0520=100", true, "10.0"},
    };
    for (const RowCase& c : group05)
        Run(5, c);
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

TEST_F(WrenPageRows, TypingFilters)
{
    const struct {
        int group, tab, row;
        const char* kept; // the edit's text, or its number
        const char* typed;
        const char* result;
    } cases[] = {
        {0, 0, 7, "1.00", "650", "650"},     {0, 0, 7, "1.00", "650.", "650."}, {0, 0, 7, "1.00", "650.01", "1.00"},
        {0, 0, 7, "1.00", ".5", "1.00"},     {0, 0, 7, "1.00", "1.2.", "1.00"}, {0, 0, 7, "1.00", "1a", "1.00"},
        {0, 0, 7, "1.00", "-1", "1.00"},     {0, 0, 7, "1.00", "1.234", "1.23"}, {0, 0, 7, "1.00", "", ""},
        {1, 1, 1, "10.00", "10.01", "10.00"}, {2, 0, 1, "", "0", ""},           {2, 0, 1, "", "0.5", "0.5"},
        {2, 0, 0, "", "0", "0"},             {2, 0, 2, "1.0", "12.34", "12.3"}, {2, 0, 3, "5", "", ""},
        {3, 0, 7, "5", "0", "5"},            {3, 0, 7, "5", "400", "400"},      {3, 0, 7, "5", "401", "5"},
        {3, 1, 2, "1.0", "0", "0"},          {4, 0, 1, "5", "0", "5"},          {4, 0, 2, "5", "1001", "5"},
        {4, 0, 3, "5", "101", "5"},          {4, 1, 2, "5", "0", "0"},          {5, 0, 9, "1.0", "3600.1", "1.0"},
        {5, 2, 0, "1.0", "12.34", "12.3"},   {6, 0, 1, "1.00", "12.345", "12.34"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.group, c.tab, c.row, Keypad, c.kept, c.typed), c.result)
            << c.group << " tab " << c.tab << " row " << c.row << " \"" << c.typed << "\"";
    EXPECT_TRUE(script.Messages().isEmpty());

    // The exchange's own bounds speak first, then the number comes back.
    EXPECT_EQ(Typed(1, 0, 0, Keypad, "1", "8"), "1");
    EXPECT_EQ(Typed(2, 0, 3, Keypad, "5", "39001"), "5");
    EXPECT_EQ(script.Messages(), QStringList({"Please enter an integer between 1 and 7.",
                                              "Please enter an integer between 0 and 39000."}));
}

TEST_F(WrenPageRows, EveryWritableRowReadsBackAsStored)
{
    ClearGroupsInDrive({0, 1, 2, 3, 4, 5, 6});
    ExpectEveryRowReadsBackAsStoredNow({0, 1, 2, 3, 4, 5, 6});
}

} // namespace
