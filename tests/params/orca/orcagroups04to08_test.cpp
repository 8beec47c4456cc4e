// The pages of groups 04 to 08 against linked virtual drives: what each row
// shows, sends, accepts at OK and stores, the typing filters, the range texts
// by voltage class, the int members' exchange, and Enter and Esc in a page.
#include "orcapagerows.h"
#include "platform/tabctrl.h"

#include <QTest>

namespace {

using orca::COrcaGroupDlg;

TEST_F(OrcaPageRows, Group04)
{
    const RowCase cases[] = {
        {0, 0, "2", Hz001, "2", nullptr, "0400=2", true, "2"},
        {0, 0, "9", Hz001, "", nullptr, "", true, "9"}, // beyond the list: no selection, nothing sent or stored
        {0, 1, "1.25", Hz001, "1.25", nullptr, "0401=125", true, "1.25"},
        {0, 1, "2.01", Hz001, "2.01", nullptr, "", false, "2.01"},
        {0, 2, "1000.0", Hz001, "1000.0", nullptr, "0402=10000", true, "1000.0"},
        {0, 2, "1000.1", Hz001, "1000.1", nullptr, "", false, "1000.1"},
        {0, 3, "-100.0", Hz001, "-100.0", nullptr, "0403=64536", true, "-100.0"}, // 0xFC18
        {0, 3, "0.0", Hz001, "0.0", "-0.5", "0403=65531", true, "-0.5"},          // 0xFFFB
        {0, 3, "-5.5", Hz001, "-5.5", nullptr, "0403=65481", true, "-5.5"},       // 0xFFC9
        {0, 3, "-100.1", Hz001, "-100.1", nullptr, "", false, "-100.1"},
        {0, 4, "1", Hz001, "1", "6", "0405=6", true, "6"},
        {0, 5, "0", Hz001, "0.00", nullptr, "0406=0", true, "0"},
        {0, 7, "-0.1", Hz001, "-0.1", nullptr, "0408=65535", true, "-0.1"},
        {0, 9, "100", Hz001, "100.0", nullptr, "040c=1000", true, "100"},
        {1, 0, "-100.0", Hz001, "-100.0", nullptr, "040d=64536", true, "-100.0"},
        {1, 1, "3", Hz001, "3", nullptr, "0410=3", true, "3"},
        {1, 2, "0.0", Hz001, "0.0", "12.5", "0411=125", true, "12.5"},
        {1, 3, "100.0", Hz001, "100.0", nullptr, "0412=1000", true, "100.0"},
    };
    for (const RowCase& c : cases)
        Run(4, c);
}

TEST_F(OrcaPageRows, Group05)
{
    const RowCase cases[] = {
        {0, 0, "0", Hz001, "0", "2", "0500=2", true, "2"},
        {0, 1, "399.99", Hz001, "399.99", nullptr, "0501=39999", true, "399.99"},
        {0, 1, "12.34", Hz001, "12.34", nullptr, "0501=1234", true, "12.34"},
        {0, 1, "400.01", Hz001, "400.01", nullptr, "", false, "400.01"},
        {0, 1, "1200.0", Hz01, "1200.0", nullptr, "0501=12000", true, "1200.0"},
        {0, 1, "12.34", Hz01, "12.34", nullptr, "", false, "12.34"}, // shown and sent whole: the 0.1 Hz station refuses it
        {0, 1, "1200.1", Hz01, "1200.1", nullptr, "", false, "1200.1"},
        {0, 1, "5.00", Hz2, "5.0", nullptr, "", false, "5.00"}, // no range in a mode the drive does not know
        {0, 2, "6000.0", Hz001, "6000.0", nullptr, "0511=60000", true, "6000.0"},
        {0, 2, "0.1", Hz001, "0.1", nullptr, "0511=1", true, "0.1"},
        {0, 2, "0.0", Hz001, "0.0", nullptr, "", false, "0.0"},
        {1, 9, "6000.1", Hz001, "6000.1", nullptr, "", false, "6000.1"},
        {2, 0, "10", Hz001, "10.0", "12.5", "0523=125", true, "12.5"},
        {3, 3, "10.0", Hz001, "10.0", nullptr, "0530=100", true, "10.0"},
    };
    for (const RowCase& c : cases)
        Run(5, c);
}

TEST_F(OrcaPageRows, Group06)
{
    const RowCase cases[] = {
        {0, 0, "0", Hz001, "0", "2", "0600=2", true, "2"},
        {0, 1, "399.99", Hz001, "399.99", nullptr, "0601=39999", true, "399.99"},
        {0, 3, "500.00", Hz001, "500.00", nullptr, "", false, "500.00"},
        // One precision, range and format per frequency mode.
        {0, 1, "800.0", Hz01, "800.0", nullptr, "0601=8000", true, "800.0"},
        {0, 1, "0.0", Hz01, "0.0", "123.45", "", false, "0.0"}, // a paste with a decimal too many stands; the button and OK refuse it
        {0, 2, "1200.1", Hz01, "1200.1", nullptr, "", false, "1200.1"},
        {0, 2, "5.00", Hz2, "5.0", nullptr, "", false, "5.00"},
        {1, 5, "0.00", Hz001, "0.00", "12.34", "060f=1234", true, "12.34"},
        {1, 6, "0", Hz001, "0.0", nullptr, "0610=0", true, "0"},
        {1, 9, "6000.1", Hz001, "6000.1", nullptr, "", false, "6000.1"},
        {2, 9, "6000.0", Hz01, "6000.0", nullptr, "061d=60000", true, "6000.0"},
        {3, 0, "6000.0", Hz001, "6000.0", nullptr, "061e=60000", true, "6000.0"},
        {3, 1, "1.0", Hz001, "1.0", "", "", false, "1.0"}, // an emptied edit is no value, never 0.0
        {3, 2, "0", Hz001, "0", "2", "0620=2", true, "2"},
        {4, 7, "1", Hz001, "1", nullptr, "062f=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(6, c);
}

TEST_F(OrcaPageRows, Group07)
{
    const RowCase cases[] = {
        {0, 0, "1", Class4, "1", nullptr, "0700=1", true, "1"},
        {0, 1, "9000", Class4, "9000", nullptr, "", false, "9000"}, // its button refuses what OK refuses
        {0, 1, "7200", Class4, "7200", nullptr, "0701=7200", true, "7200"},
        {0, 1, "10", Class4, "10", "", "", false, "10"}, // no number: refused, never 0
        {0, 2, "5", Class4, "5", nullptr, "0702=5", true, "5"},
        {0, 2, "11", Class4, "11", nullptr, "", false, "11"},
        {0, 3, "10.0", Class4, "10.0", nullptr, "0706=100", true, "10.0"},
        {0, 4, "100", Class4, "100", nullptr, "0707=100", true, "100"},
        {0, 4, "101", Class4, "101", nullptr, "", false, "101"},
        {0, 5, "10.00", Class4, "10.00", nullptr, "0708=1000", true, "10.00"},
        {0, 6, "0", Class4, "0", "3", "0709=3", true, "3"},
        {0, 7, "210", Class2, "210", nullptr, "070d=210", true, "210"},
        {0, 7, "211", Class2, "211", nullptr, "", false, "211"},
        {0, 7, "420", Class4, "420", nullptr, "070d=420", true, "420"},
        {0, 7, "210", Class4, "210", nullptr, "", false, "210"},
        {0, 7, "380", Class3, "380", nullptr, "", true, "380"}, // OK takes the 400 V range, the button no class but 2 and 4
        {0, 8, "0.5", Class4, "0.50", nullptr, "070e=50", true, "0.5"},
        {0, 9, "100", Class4, "100", nullptr, "", true, "100"}, // the button takes 101 to 199
        {0, 9, "199", Class4, "199", nullptr, "070f=199", true, "199"},
        {0, 9, "150", Class4, "150", "150.75", "", false, "150"}, // a paste that is no whole number stands; the button and OK refuse it
        {1, 0, "10.00", Class4, "10.00", nullptr, "0710=1000", true, "10.00"},
        {1, 1, "-1.5", Class4, "-1.5", nullptr, "", false, "-1.5"}, // shown and kept as it stands
        {1, 1, "5.0", Class4, "5.0", nullptr, "0712=50", true, "5.0"},
        {1, 2, "100", Class4, "100", nullptr, "0713=100", true, "100"},
        {1, 4, "0.0", Class4, "0.0", nullptr, "", false, "0.0"},
        {1, 5, "20.0", Class4, "20.0", nullptr, "0716=200", true, "20.0"},
        {1, 6, "8.0", Class4, "8.0", nullptr, "", false, "8.0"}, // the button takes up to 10.0, but not what OK refuses
        {1, 6, "10.1", Class4, "10.1", nullptr, "", false, "10.1"},
        {1, 8, "1.00", Class4, "1.00", nullptr, "0719=100", true, "1.00"},
        {1, 8, "1.01", Class4, "1.01", nullptr, "", false, "1.01"},
        {1, 9, "0", Class4, "0", "1", "071a=1", true, "1"},
        {2, 0, "0", Class4, "0", "1", "071b=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(7, c);
}

TEST_F(OrcaPageRows, Group08)
{
    const RowCase cases[] = {
        {0, 0, "1", Class4, "1", nullptr, "0800=1", true, "1"},
        {0, 1, "200", Class4, "200", nullptr, "0801=200", true, "200"},
        {0, 2, "425", Class2, "425", nullptr, "0802=425", true, "425"},
        {0, 2, "800", Class4, "800", nullptr, "0802=800", true, "800"}, // opens with what the project holds
        {0, 2, "850", Class4, "850", nullptr, "0802=850", true, "850"},
        {0, 2, "426", Class2, "426", nullptr, "", false, "426"},
        {0, 2, "425", Class4, "425", nullptr, "", false, "425"},
        {0, 2, "700", Class3, "700", nullptr, "", true, "700"},
        {0, 3, "220", Class4, "220", nullptr, "0803=220", true, "220"}, // one range, 30 to 220
        {0, 9, "0", Class4, "0", "4", "080d=4", true, "4"},
        {1, 0, "0", Class4, "0", "2", "080e=2", true, "2"},
        {1, 1, "300", Class4, "300", nullptr, "080f=300", true, "300"},
        {1, 1, "12abc", Class4, "12", nullptr, "", false, "12abc"}, // shown as its whole number, never sent as one
        {1, 1, "301", Class4, "301", nullptr, "", false, "301"},
        {1, 2, "10.0", Class4, "10.0", nullptr, "0810=100", true, "10.0"},
        {1, 2, "10.1", Class4, "10.1", nullptr, "", false, "10.1"},
        {1, 7, "101", Class4, "101", nullptr, "", false, "101"},
        {1, 8, "1", Class4, "1", nullptr, "", false, "1"},
        {1, 8, "2", Class4, "2", nullptr, "0816=2", true, "2"},
        {1, 8, "100", Class4, "100", nullptr, "0816=100", true, "100"},
        {2, 0, "2", Class4, "2", nullptr, "0818=2", true, "2"},
        {2, 1, "0", Class4, "0", "1", "0819=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(8, c);
}

TEST_F(OrcaPageRows, EveryRowOfGroups04To08ReadsBackAsStored)
{
    ExpectEveryRowReadsBackAsStored({4, 5, 6, 7, 8});
}

TEST_F(OrcaPageRows, TypingFiltersOfGroups04To08)
{
    const struct {
        int group, tab, row;
        Drive drive;
        const char* kept;
        const char* typed;
        const char* result;
    } cases[] = {
        {4, 0, 1, Hz001, "1.25", "1.257", "1.257"}, // a third decimal stands: OK and the button judge it
        {4, 0, 1, Hz001, "2.0", "2.01", "2.01"}, // beyond the range: OK and the button judge it
        {4, 0, 1, Hz001, "", ".5", ".5"},
        {4, 0, 1, Hz001, "1.2", "1.2.", "1.2."},
        {4, 0, 2, Hz001, "1000.0", "1000.1", "1000.1"},
        {4, 0, 3, Hz001, "-5.", "-5.5", "-5.5"},
        {4, 0, 3, Hz001, "-100.0", "-100.5", "-100.5"},
        {4, 1, 0, Hz001, "", "-", "-"},
        {4, 1, 2, Hz001, "", "-5", "-5"}, // a sign stands, though no gain is negative
        {5, 0, 1, Hz001, "12.34", "12.345", "12.345"},
        {5, 0, 1, Hz001, "400.0", "400.01", "400.01"},
        {5, 0, 1, Hz01, "12.3", "12.34", "12.34"},
        {5, 0, 1, Hz01, "", "1200.1", "1200.1"},
        {5, 0, 2, Hz001, "", "0", "0"}, // the start of 0.1
        {5, 1, 0, Hz001, "12.3", "12.34", "12.34"},
        {5, 3, 3, Hz001, "6000.0", "6000.1", "6000.1"},
        {6, 0, 1, Hz01, "", "450", "450"},
        {6, 0, 1, Hz01, "45.0", "45.05", "45.05"},
        {6, 0, 1, Hz001, "", "400.01", "400.01"},
        {6, 1, 6, Hz001, "", "0", "0"},
        {6, 3, 0, Hz001, "6000.0", "6000.1", "6000.1"},
        {6, 3, 1, Hz001, "12.3", "12.34", "12.34"},
        {7, 0, 1, Class4, "10", "1x", "10"},
        {7, 0, 1, Class4, "7200", "7201", "7201"},
        {7, 0, 7, Class2, "190", "", ""},    // an emptied edit stays empty
        {7, 0, 7, Class2, "", "2", "2"},     // the first digit of 210
        {7, 0, 7, Class2, "190", "211", "211"},
        {7, 0, 7, Class4, "380", "420", "420"},
        {7, 0, 9, Class4, "150", "150.7", "150.7"}, // a point stands on a whole number
        {7, 0, 9, Class4, "150", "250", "250"},
        {7, 1, 1, Class4, "", "0.0", "0.0"},
        {7, 1, 8, Class4, "1.00", "1.01", "1.01"},
        {8, 1, 1, Class4, "50", "5x", "50"},
        {8, 1, 1, Class4, "50", "301", "301"},
        {8, 1, 8, Class4, "50", "1", "1"},
        {8, 1, 2, Class4, "9.9", "9.95", "9.95"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.group, c.tab, c.row, c.drive, c.kept, c.typed), c.result)
            << c.group << " tab " << c.tab << " row " << c.row << " \"" << c.typed << "\"";
    EXPECT_TRUE(script.Messages().isEmpty());
}

// 08a's levels are int members: typing takes any whole number, every
// exchange of the page tests each of them, with the framework's message.
TEST_F(OrcaPageRows, LevelsOf08aAreExchangedAsIntegers)
{
    const struct {
        int row;
        Drive drive;
        int kept;
        const char* typed;
        const char* result;
        const char* message; // nullptr: none
    } cases[] = {
        {3, Class4, 160, "210", "210", nullptr}, // 08-03: 30 to 220 everywhere
        {3, Class4, 160, "221", "221", nullptr},
        {1, Class4, 150, "201", "201", nullptr},
        {2, Class2, 385, "426", "426", nullptr},
        {2, Class4, 770, "851", "851", nullptr},
        {2, Class4, 770, "77x", "770", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UseDrive(c.drive);
        script.Clear();
        const auto editor = Open(8, 0);
        CParamPage* page = editor->Page(0);
        page->NumberOf(c.row) = c.kept;
        page->UpdateData(FALSE);
        page->EditOf(c.row)->setText(c.typed);
        EXPECT_EQ(page->EditOf(c.row)->text(), c.result);
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList());
    }

    // An edit that holds no number stops the write and keeps the editor open
    // on the page at OK, after a message that names it and its range.
    UseDrive(Class4);
    const auto editor = Open(8, 12);
    CParamPage* page = editor->Page(0);
    page->EditOf(1)->setText(""); // an emptied edit is left alone while typing
    script.Clear();
    drive.ClearLog();
    Choose("1");
    page->PressButton(1005 + 3);
    const QStringList refused {"Beyond the range !\n08-01 Stall prevention level in acceleration (%): 30~200"};
    EXPECT_EQ(script.Messages(), refused);
    EXPECT_TRUE(Writes().isEmpty());
    script.Clear();
    const QString before = Value(8, 1);
    editor->PressButton(IDOK);
    EXPECT_EQ(script.Messages(), refused);
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(editor->m_tab->GetCurSel(), 0);
    EXPECT_EQ(Value(8, 1), before);
}

TEST_F(OrcaPageRows, RangeTextsFollowTheVoltageClass)
{
    const struct {
        int group, staticId;
        Drive drive;
        const char* text;
    } cases[] = {
        {7, 1080, Class2, "150~210"}, {7, 1080, Class4, "300~420"}, {7, 1080, Class3, "300~420"},
        {8, 1076, Class2, "330~425"}, {8, 1076, Class4, "660~850"}, {8, 1076, Class3, "660~850"},
    };
    for (const auto& c : cases) // set whether linked or not
        EXPECT_EQ(RangeText(c.group, c.staticId, c.drive, false), c.text) << c.group << " class " << c.drive.vclass;
}

// Enter in a page stores nothing: values reach the project only through the
// editor's OK, after every page was checked. Esc cancels the editor.
TEST_F(OrcaPageRows, EnterInAPageStoresNothingAndEscCancels)
{
    const auto editor = Open(6, 10);
    editor->show();
    CParamPage* page = editor->Page(1);
    QLineEdit* edit = page->EditOf(0); // 06-10
    edit->setFocus();
    edit->setText("12.5");
    const QString before = Value(6, 10);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(Value(6, 10), before) << key;
        EXPECT_FALSE(editor->IsEnded()) << key;
    }
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(editor->IsEnded());
    EXPECT_EQ(editor->EndResult(), IDCANCEL);
    EXPECT_EQ(Value(6, 10), before);
    EXPECT_TRUE(script.Messages().isEmpty());
}

} // namespace
