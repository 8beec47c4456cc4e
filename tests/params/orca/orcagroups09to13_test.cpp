// The pages of groups 09 to 13 against linked virtual drives: what each row
// shows, sends, accepts at OK and stores, the typing filters, the rows the
// pages refuse, 10a's reads of the drive, 12-00's digits and 13-06's
// read-back.
#include "orca/valueformat.h"
#include "orcapagerows.h"
#include "params/paramlabel.h"
#include "params/valuetext.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

using orca::COrcaGroupDlg;
using Fault = VirtualDrive::Fault;

TEST_F(OrcaPageRows, Group09)
{
    const RowCase cases[] = {
        {0, 1, "3", Hz001, "3", nullptr, "0902=3", true, "3"},
        {0, 1, "9", Hz001, "", nullptr, "", true, "9"}, // beyond the list: nothing sent or stored
        {0, 2, "0", Hz001, "0", "1", "0903=1", true, "1"},
        {0, 4, "3", Hz001, "3.0", nullptr, "0906=30", true, "3"},
        {0, 4, "0.0", Hz001, "0.0", "12.3", "0906=123", true, "12.3"},
        {0, 4, "0.1", Hz001, "0.1", nullptr, "0906=1", true, "0.1"},
        {0, 4, "25.5", Hz001, "25.5", nullptr, "0906=255", true, "25.5"},
        {0, 4, "25.6", Hz001, "25.6", nullptr, "", false, "25.6"},
        {0, 5, "1", Hz001, "1", "3", "0907=3", true, "3"},
        {0, 6, "5", Hz001, "5", nullptr, "0909=5", true, "5"},
        {0, 6, "65", Hz001, "65", nullptr, "0909=65", true, "65"},
        {0, 6, "80", Hz001, "80", nullptr, "", false, "80"},
    };
    for (const RowCase& c : cases)
        Run(9, c);
}

TEST_F(OrcaPageRows, Group10)
{
    const RowCase cases[] = {
        // The sources: item k is source k + 1 when shown, stored and sent
        // (the drive holds 10-00 = 1, 10-01 = 2).
        {0, 0, "1", Hz001, "1", nullptr, "0a00=1", true, "1"},
        {0, 0, "1", Hz001, "1", "2", "0a00=3", true, "3"},
        {0, 1, "4", Hz001, "4", nullptr, "0a01=4", true, "4"},
        {0, 2, "100", Hz001, "100.0", nullptr, "0a02=1000", true, "100"},
        {0, 4, "0.01", Hz001, "0.01", nullptr, "0a04=1", true, "0.01"},
        {0, 4, "0.00", Hz001, "0.00", nullptr, "", false, "0.00"},
        {0, 8, "-100.0", Hz001, "-100.0", nullptr, "0a09=64536", true, "-100.0"},
        {0, 8, "100.0", Hz001, "100.0", nullptr, "0a09=1000", true, "100.0"},
        {0, 8, "-100.1", Hz001, "-100.1", nullptr, "", false, "-100.1"},
        {0, 8, "0.0", Hz001, "0.0", "-5.0", "0a09=65486", true, "-5.0"}, // -50
        {0, 8, "-0.1", Hz001, "-0.1", nullptr, "0a09=65535", true, "-0.1"},
        {1, 1, "100", Hz001, "100", nullptr, "0a0c=100", true, "100"},
        {1, 1, "-1", Hz001, "-1", nullptr, "", false, "-1"},
        {1, 4, "180.00", Hz001, "180.00", nullptr, "0a11=18000", true, "180.00"},
        {1, 5, "255.5", Hz001, "255.5", nullptr, "0a12=2555", true, "255.5"},
        {1, 5, "255.6", Hz001, "255.6", nullptr, "", false, "255.6"},
        {1, 7, "255.6", Hz001, "255.6", nullptr, "", false, "255.6"},
        {1, 9, "25.0", Hz001, "25.0", nullptr, "0a18=250", true, "25.0"},
        {1, 9, "25.1", Hz001, "25.1", nullptr, "", false, "25.1"},
        {1, 9, "-1", Hz001, "-1.0", nullptr, "", false, "-1"}, // refused, kept as it stands
        {2, 0, "1", Hz001, "1", nullptr, "0a19=1", true, "1"},
        {2, 1, "25.5", Hz001, "25.5", nullptr, "0a1a=255", true, "25.5"},
        {2, 2, "-99.99", Hz001, "-99.99", nullptr, "0a1b=55537", true, "-99.99"},
        {2, 2, "0.00", Hz001, "0.00", "-0.25", "0a1b=65511", true, "-0.25"},
        {2, 2, "100.00", Hz001, "100.00", nullptr, "", false, "100.00"},
    };
    for (const RowCase& c : cases)
        Run(10, c);
}

TEST_F(OrcaPageRows, Group11)
{
    const RowCase cases[] = {
        {0, 0, "1", Hz001, "1", nullptr, "0b00=1", true, "1"},
        {0, 4, "2.50", Hz001, "2.50", nullptr, "0b04=250", true, "2.50"},
        {0, 4, "2.51", Hz001, "2.51", nullptr, "", false, "2.51"},
        // 11-08: OK by the frequency mode, the write button up to 400.0.
        {0, 8, "400.0", Hz001, "400.00", nullptr, "0b08=40000", true, "400.0"}, // a frequency in the drive's unit
        {0, 8, "400.1", Hz001, "400.10", nullptr, "", false, "400.1"},
        {0, 8, "1000.0", Hz01, "1000.0", nullptr, "", true, "1000.0"},
        {0, 8, "10.0", Hz2, "10.0", nullptr, "", false, "10.0"},
        // 11-10 and 11-18: both checks by the frequency mode.
        {1, 0, "1000.0", Hz01, "1000.0", nullptr, "0b0a=10000", true, "1000.0"},
        {1, 0, "400.0", Hz001, "400.00", nullptr, "0b0a=40000", true, "400.0"},
        {1, 0, "10.0", Hz2, "10.0", nullptr, "", false, "10.0"},
        {1, 0, "400.0", Hz001, "400.00", "0148.00", "0b0a=14800", true, "148.00"}, // zeros in front change nothing
        {1, 0, "400.0", Hz001, "400.00", "0400.01", "", false, "400.0"},
        {1, 3, "400.0", Hz001, "400.00", nullptr, "0b12=40000", true, "400.0"}, // a frequency, as 11-08 to 11-10
        {1, 3, "800.0", Hz01, "800.0", nullptr, "0b12=8000", true, "800.0"},
        {1, 3, "12.34", Hz001, "12.34", nullptr, "0b12=1234", true, "12.34"},
        {1, 3, "400.1", Hz001, "400.10", nullptr, "", false, "400.1"},
        {1, 1, "25.5", Hz001, "25.5", nullptr, "0b0b=255", true, "25.5"},
        {1, 1, "25.6", Hz001, "25.6", nullptr, "", false, "25.6"},
        {1, 2, "101", Hz001, "101", nullptr, "", false, "101"}, // the buttons of 11-12, 11-20..11-23 take OK's range
        {1, 5, "300", Hz001, "300", nullptr, "", false, "300"}, // OK's range
        {1, 7, "5001", Hz001, "5001", nullptr, "", false, "5001"},
        {1, 7, "5000", Hz001, "5000", nullptr, "0b16=5000", true, "5000"},
        {1, 7, "5000", Hz001, "5000", "5001", "", false, "5000"}, // refused before the station dialog, as 50.5 is
        {1, 7, "5000", Hz001, "5000", "-5", "", false, "5000"},
        {1, 7, "5000", Hz001, "5000", "50.5", "", false, "5000"},
        {1, 9, "655.35", Hz001, "655.35", nullptr, "0b18=65535", true, "655.35"},
        {1, 9, "655.36", Hz001, "655.36", nullptr, "", false, "655.36"},
        {1, 9, "-", Hz001, "-", nullptr, "", true, "-"},
        {2, 1, "16", Hz001, "16", nullptr, "0b1e=16", true, "16"},
        {2, 1, "17", Hz001, "17", nullptr, "", false, "17"},
        {2, 2, "-", Hz001, "-1", nullptr, "", false, "-"},
        {2, 2, "-5", Hz001, "-1", nullptr, "", false, "-5"},
        {2, 3, "07", Hz001, "07", nullptr, "0b20=7", true, "07"},
        {2, 3, "100", Hz001, "100", nullptr, "", false, "100"},
        {2, 4, "0.1", Hz001, "0.1", nullptr, "0b21=1", true, "0.1"},
        {2, 4, "10.0", Hz001, "10.0", nullptr, "0b21=100", true, "10.0"},
        {2, 5, "0.0", Hz001, "0.0", nullptr, "", false, "0.0"},
        {2, 7, "1.000", Hz001, "1.000", nullptr, "0b24=1000", true, "1.000"},
        {2, 7, "0.005", Hz001, "0.005", nullptr, "0b24=5", true, "0.005"},
        {2, 7, "1.001", Hz001, "1.001", nullptr, "", false, "1.001"},
        {2, 9, "200", Class2, "200", nullptr, "0b26=200", true, "200"},
        {2, 9, "400", Class2, "400", nullptr, "0b26=400", true, "400"},
        {2, 9, "199", Class2, "199", nullptr, "", false, "199"},
        {2, 9, "401", Class2, "401", nullptr, "", false, "401"},
        {2, 9, "800", Class4, "800", nullptr, "0b26=800", true, "800"},
        {2, 9, "500", Class3, "500", nullptr, "", true, "500"}, // written in classes 2 and 4 only
        // 11-39: the write button goes further than OK.
        {3, 0, "350", Class2, "350", nullptr, "0b27=350", true, "350"},
        {3, 0, "500", Class2, "500", nullptr, "", false, "500"},
        {3, 0, "1000", Class4, "1000", nullptr, "", false, "1000"},
        {3, 0, "700", Class3, "700", nullptr, "", true, "700"},
        {3, 3, "100.0", Hz001, "100.0", nullptr, "0b2a=1000", true, "100.0"},
        {3, 8, "25.5", Hz001, "25.5", nullptr, "0b2f=255", true, "25.5"},
        // 11-48: sent as typed, stored as its number.
        {3, 9, "0200", Class2, "0200", nullptr, "0b30=200", true, "0200"},
        {3, 9, "200", Class4, "200", nullptr, "", false, "200"},
        {3, 9, "400", Class3, "400", nullptr, "", true, "400"},
        {4, 0, "50", Hz001, "50", nullptr, "0b31=50", true, "50"},
        {4, 0, "51", Hz001, "51", nullptr, "", false, "51"},
        {4, 1, "4096", Hz001, "4096", nullptr, "0b32=4096", true, "4096"},
        {4, 4, "1.50", Hz001, "1.50", nullptr, "0b35=150", true, "1.50"},
        {4, 4, "0.00", Hz001, "0.00", nullptr, "", false, "0.00"},
        {4, 8, "1", Hz001, "1", nullptr, "0b3a=1", true, "1"}, // no 11-57
    };
    for (const RowCase& c : cases)
        Run(11, c);
}

TEST_F(OrcaPageRows, Groups12And13)
{
    Run(12, RowCase {0, 1, "2", Hz001, "2", nullptr, "0c01=2", true, "2"});
    const RowCase cases13[] = {
        {0, 4, "1", Hz001, "1", nullptr, "0d05=1", true, "1"},
        {0, 6, "1234", Hz001, "1234", nullptr, "0d07=1234", true, "1234"},
        {0, 6, "0042", Hz001, "0042", nullptr, "0d07=42", true, "0042"},
        {0, 6, "12345", Hz001, "12345", nullptr, "", false, "12345"}, // OK refuses, and so does the button
        {0, 9, "", Hz001, "", nullptr, "", false, ""}, // no number, never 0
        {0, 9, "10000", Hz001, "10000", nullptr, "", false, "10000"},
    };
    for (const RowCase& c : cases13)
        Run(13, c);
}

// Every row of groups 09 to 13 that a page writes reads back from the drive
// as the text the page stores; the rows it refuses send nothing.
TEST_F(OrcaPageRows, EveryWritableRowOfGroups09To13ReadsBackAsStored)
{
    for (int reg = 0x0900; reg < 0x0E00; ++reg)
        drive.SetRegister(1, reg, 0x7777);
    Choose("1");
    for (const int freq : {0, 1}) {
        frame.m_nFreqResolution = freq;
        for (int group = 9; group <= 13; ++group) {
            SCOPED_TRACE(QStringLiteral("group %1 mode %2").arg(group).arg(freq).toStdString());
            script.Clear();
            drive.ClearLog();
            const auto editor = Open(group, 0);
            QStringList expected;
            int refused = 0;
            for (CParamPage* page : editor->Pages()) {
                for (int row = 0; row < page->RowCount(); ++row) {
                    page->PressButton(1005 + row);
                    expected << (page->Row(row).readOnly ? "The parameter is read only." : "Write successful !");
                    refused += page->Row(row).readOnly ? 1 : 0;
                }
                page->OnOK();
            }
            EXPECT_EQ(script.Messages(), expected);
            EXPECT_EQ(Writes().size(), expected.size() - refused);
            std::vector<QString> values;
            QString error;
            ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 1, group, freq, &values, &error), 1) << error.toStdString();
            for (const CParamPage* page : editor->Pages()) {
                for (int row = 0; row < page->RowCount(); ++row) {
                    if (page->Row(row).readOnly)
                        continue;
                    const int entry = page->EntryBase() + row;
                    const QString stored = Value(group, entry);
                    if (page->Row(row).reg == 0x0C00) { // Read takes 12-00 from the display registers
                        EXPECT_EQ(drive.Register(1, 0x0C00), CAtoi(stored));
                        continue;
                    }
                    // An untouched row keeps the project's text ("0.00" while the drive counts
                    // in 0.1 Hz): the same register value counts as the same.
                    int read = 0;
                    int kept = 0;
                    const int parameter = page->Row(row).reg & 0xFF;
                    if (orca::ParameterTextToRegister(group, parameter, stored, freq, &kept)
                        && orca::ParameterTextToRegister(group, parameter, values.at(size_t(entry)), freq, &read))
                        EXPECT_EQ(read, kept) << doc.m_Params[size_t(group)].entries[size_t(entry)].description.toStdString();
                    else
                        EXPECT_EQ(values.at(size_t(entry)), stored) << doc.m_Params[size_t(group)].entries[size_t(entry)].description.toStdString();
                }
            }
        }
    }
}

TEST_F(OrcaPageRows, TypingFiltersOfGroups09To13)
{
    const struct {
        int group, tab, row;
        Drive drive;
        const char* kept; // edits of int rows keep the project's number
        const char* typed;
        const char* result;
    } cases[] = {
        {9, 0, 6, Hz001, "5", "", ""}, // emptied: OK and the button refuse it
        {9, 0, 6, Hz001, "5", "7", "7"},
        {9, 0, 6, Hz001, "5", "70", "70"}, // beyond the range: OK and the button judge it
        {9, 0, 6, Hz001, "5", "4", "4"}, // the start of 40
        {9, 0, 4, Hz001, "25.5", "25.6", "25.6"},
        {9, 0, 4, Hz001, "25.5", "2.55", "2.55"},
        {9, 0, 0, Hz001, "1", "x", "1"}, // 09-00 has no limits, but a letter is no number's
        {9, 0, 0, Hz001, "1", "70000", "70000"},
        {10, 0, 4, Hz001, "", "0", "0"},  // 10-04: the start of 0.01
        {10, 0, 4, Hz001, "", "0.01", "0.01"},
        {10, 0, 8, Hz001, "", "-100.1", "-100.1"},
        {10, 2, 2, Hz001, "-99.99", "-99.995", "-99.995"},
        {10, 1, 1, Hz001, "0", "", ""}, // 10-12: an emptied edit waits
        {10, 1, 1, Hz001, "0", "101", "101"},
        {10, 1, 1, Hz001, "0", "-1", "-1"},
        {11, 0, 4, Hz001, "1.23", "1.234", "1.234"},
        {11, 0, 8, Hz01, "", "450", "450"}, // OK's 1200.0 in the 0.1 Hz mode
        {11, 2, 1, Hz001, "2", "17", "17"},
        {11, 2, 1, Hz001, "2", "1", "1"},
        {11, 2, 1, Hz001, "2", "16", "16"},
        {11, 2, 3, Hz001, "07", "", ""},
        {11, 2, 3, Hz001, "07", "123", "123"}, // a third digit stands in a field of two
        {11, 2, 3, Hz001, "0", "07", "07"},
        {11, 2, 3, Hz001, "0", "9x", "0"},
        {11, 2, 4, Hz001, "1.0", "0", "0"},
        {11, 3, 0, Class2, "350", "450", "450"},
        {11, 3, 0, Class2, "350", "", ""},
        {11, 3, 9, Class2, "200", "", ""},
        {11, 3, 9, Class2, "200", "0200", "0200"},
        {11, 3, 9, Class4, "400", "200", "200"},
        {11, 3, 9, Class3, "400", "420", "420"},
        {11, 4, 4, Hz001, "1.00", "0", "0"},
        {11, 4, 4, Hz001, "1.00", "2.5", "2.5"},
        {11, 4, 4, Hz001, "1.00", "2.505", "2.505"},
        {13, 0, 6, Hz001, "0", "x", "0"},
        {13, 0, 6, Hz001, "0", "-1", "-1"},
        {13, 0, 6, Hz001, "0", "10000", "10000"},
        {13, 0, 6, Hz001, "0", "100000", "100000"},
        {13, 0, 6, Hz001, "0", "", ""},
        {13, 0, 9, Hz001, "0", "9999", "9999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.group, c.tab, c.row, c.drive, c.kept, c.typed), c.result)
            << c.group << " tab " << c.tab << " row " << c.row << " \"" << c.typed << "\"";
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(OrcaPageRows, RangeTextsOfGroup11FollowTheVoltageClass)
{
    const struct {
        int tab, staticId;
        Drive drive;
        const char* text;
    } cases[] = {
        {2, 1004, Class2, "200~400"}, {2, 1004, Class4, "400~800"}, {2, 1004, Class3, "400~800"},
        {3, 1075, Class2, "300~400"}, {3, 1075, Class4, "600~800"}, {3, 1003, Class2, "190~210"},
        {3, 1003, Class3, "380~420"},
    };
    for (const auto& c : cases) {
        UseDrive(c.drive);
        frame.m_bLinked = 0; // set whether linked or not
        const auto editor = Open(11, 0);
        auto* label = qobject_cast<QLabel*>(editor->Page(c.tab)->GetDlgItem(c.staticId));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text) << c.tab << " class " << c.drive.vclass;
    }
}

// The rows a page refuses ask for the stations, check them, and then say
// so without a request on the link; while not linked they say only that.
TEST_F(OrcaPageRows, RefusedRowsSendNothing)
{
    const struct {
        int group, tab, row;
    } rows[] = {{9, 0, 0}, {12, 0, 2}, {12, 0, 3}, {12, 2, 7}, {12, 5, 8}, {13, 0, 0}, {13, 0, 3}};
    Choose("1");
    for (const auto& r : rows) {
        SCOPED_TRACE(QStringLiteral("%1 tab %2 row %3").arg(r.group).arg(r.tab).arg(r.row).toStdString());
        const auto editor = Open(r.group, 0);
        CParamPage* page = editor->Page(r.tab);
        if (page->Row(r.row).control == ControlKind::TextEdit) {
            page->TextOf(r.row) = QStringLiteral("abc"); // a project's text that is no value: never looked at
            page->UpdateData(FALSE);
        }
        frame.m_bLinked = 0;
        script.Clear();
        page->PressButton(1005 + r.row);
        EXPECT_EQ(script.Messages(), QStringList {"It is not connect with inverter."});
        EXPECT_TRUE(script.Dialogs().empty());
        frame.m_bLinked = 1;
        script.Clear();
        drive.ClearLog();
        page->PressButton(1005 + r.row);
        EXPECT_EQ(script.Dialogs(), std::vector<int> {kStationDialog});
        EXPECT_EQ(script.Messages(), QStringList {"The parameter is read only."});
        EXPECT_TRUE(Writes().isEmpty());
    }
    // The 12c row after 12-33 is 12-35.
    const auto editor = Open(12, 0);
    EXPECT_EQ(editor->Page(2)->LabelOf(7)->text().left(5), "12-35");
    EXPECT_EQ(editor->Page(2)->Row(7).reg, 0x0C23);
}

TEST_F(OrcaPageRows, MonitorTextsAndShownRowsAtOk)
{
    const auto editor = Open(12, 0);
    editor->Page(1)->EditOf(0)->setText("12.17");
    editor->Page(3)->EditOf(2)->setText("0012.40"); // 12d stores at OK like its siblings
    editor->Page(0)->EditOf(3)->setText("-12.05");
    editor->PressButton(IDOK);
    ASSERT_TRUE(editor->IsEnded());
    EXPECT_EQ(Value(12, 10), "12.17");
    EXPECT_EQ(Value(12, 32), "0012.40");
    EXPECT_EQ(Value(12, 3), "-12.05");

    // Group 13's shown rows keep the project's texts; 09-00 is stored.
    const QString version = Value(13, 1);
    const auto group13 = Open(13, 0);
    group13->Page(0)->EditOf(1)->setText("9.9");
    group13->Page(0)->EditOf(6)->setText(""); // no value: OK refuses it, never stores 0
    const QString before = Value(13, 6);
    group13->PressButton(IDOK);
    EXPECT_FALSE(group13->IsEnded());
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n13-07 Parameter password: 0~9999"});
    EXPECT_EQ(Value(13, 6), before);
    script.Clear();
    group13->Page(0)->EditOf(6)->setText("0");
    group13->PressButton(IDOK);
    EXPECT_EQ(Value(13, 1), version);
    EXPECT_EQ(Value(13, 6), "0");
    const auto group09 = Open(9, 0);
    group09->Page(0)->EditOf(0)->setText("7");
    group09->PressButton(IDOK);
    EXPECT_EQ(Value(9, 0), "7");
    EXPECT_EQ(script.Messages(), QStringList());
}

TEST_F(OrcaPageRows, DigitsOf1200)
{
    const struct {
        const char* stored;
        const char* shown; // combos 1025 to 1029
    } cases[] = {{"12345", "12345"}, {"5", "00005"}, {"1203", "01203"}, {"", "00000"}, {"123456", "00000"}};
    for (const auto& c : cases) {
        doc.m_Params[12].entries[0].value = c.stored;
        const auto editor = Open(12, 0);
        QString shown;
        for (int d = 0; d < 5; ++d)
            shown += QString::number(editor->Page(0)->ComboOf(0, d)->currentIndex());
        EXPECT_EQ(shown, c.shown) << c.stored;
    }

    const auto editor = Open(12, 0);
    CParamPage* page = editor->Page(0);
    Choose("1");
    const int digits[] = {9, 9, 9, 9, 9};
    for (int d = 0; d < 5; ++d)
        page->ComboOf(0, d)->setCurrentIndex(digits[d]);
    drive.ClearLog();
    page->PressButton(1005);
    EXPECT_TRUE(Writes().isEmpty()); // 99999 is no register value
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n12-00 Display selection"});
    script.Clear();
    page->ComboOf(0, 0)->setCurrentIndex(6);
    page->ComboOf(0, 1)->setCurrentIndex(5);
    page->ComboOf(0, 2)->setCurrentIndex(5);
    page->ComboOf(0, 3)->setCurrentIndex(3);
    page->ComboOf(0, 4)->setCurrentIndex(5);
    page->PressButton(1005);
    EXPECT_EQ(Writes(), QStringList {"1:0c00=65535"});
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});

    // Stored as the digits, sent as their number.
    const int small[] = {0, 0, 0, 4, 2};
    for (int d = 0; d < 5; ++d)
        page->ComboOf(0, d)->setCurrentIndex(small[d]);
    drive.ClearLog();
    page->PressButton(1005);
    EXPECT_EQ(Writes(), QStringList {"1:0c00=42"});
    editor->PressButton(IDOK);
    EXPECT_EQ(Value(12, 0), "00042");
}

class OrcaPage10a : public OrcaPageRows {
protected:
    // Writes the row of 10a (0: 10-00, 1: 10-01) with the item chosen.
    void Write(int row, int item, const QString& stations)
    {
        editor = Open(10, 0);
        editor->Page(0)->ComboOf(row)->setCurrentIndex(item);
        script.Clear();
        drive.ClearLog();
        Choose(stations);
        editor->Page(0)->PressButton(1005 + row);
    }

    std::unique_ptr<COrcaGroupDlg> editor;
};

constexpr const char* kSameSource = "The data source of '10-00' and '10-01' can not be from 'Ai1' or 'Ai2' at the same time.";

TEST_F(OrcaPage10a, SourcesEqualToTheDrivesOtherSourceAreRefused)
{
    drive.SetRegister(1, 0x0A01, 3);
    Write(0, 2, "1"); // 10-00 = 3
    EXPECT_EQ(script.Messages(), QStringList {kSameSource});
    EXPECT_TRUE(Writes().isEmpty());
    Write(0, 1, "1"); // 10-00 = 2
    EXPECT_EQ(Writes(), QStringList {"1:0a00=2"});

    Write(1, 1, "1"); // 10-01 = 2, as 10-00 now is
    EXPECT_EQ(script.Messages(), QStringList {kSameSource});
    EXPECT_TRUE(Writes().isEmpty());

    // Every drive a write reaches is asked, a broadcast's every linked one.
    drive.SetRegister(3, 0x0A00, 4);
    for (const char* stations : {"1,3", "All"}) {
        Write(1, 3, stations); // 10-01 = 4
        EXPECT_EQ(script.Messages(), QStringList {kSameSource}) << stations;
        EXPECT_TRUE(Writes().isEmpty()) << stations;
    }
    Write(1, 3, "1,2");
    EXPECT_EQ(Writes(), QStringList({"1:0a01=4", "2:0a01=4"}));
}

TEST_F(OrcaPage10a, ADriveWhoseSourceCannotBeReadIsNotWritten)
{
    drive.InjectFault(2, Fault {Fault::NoReply}, 0x0A01, 0x0A01);
    Write(0, 2, "1,2");
    EXPECT_EQ(script.Messages(), QStringList {"Station NO: 2 TimeOut !"});
    EXPECT_TRUE(Writes().isEmpty());
}

TEST_F(OrcaPage10a, TargetSourceIsChosenOnlyWhileTheDriveTakesItsFrequencyFromTheLink)
{
    const struct {
        int mainSource; // 00-05; -1: no answer
        bool enabled;
        const char* message;
    } cases[] = {{4, true, nullptr}, {3, false, nullptr}, {-1, false, "Station NO: 1 TimeOut !"}};
    doc.m_ParamAttr.columns[size_t(orca::ParamAttributes::ModeColumn(0))][251] = '2'; // 10-00 not offered
    for (const auto& c : cases) {
        drive.ClearFaults();
        if (c.mainSource < 0)
            drive.InjectFault(1, Fault {Fault::NoReply}, 0x0005, 0x0005);
        else
            drive.SetRegister(1, 0x0005, std::uint16_t(c.mainSource));
        frame.m_nStation = 1;
        script.Clear();
        const auto opened = Open(10, 0);
        EXPECT_EQ(opened->Page(0)->ComboOf(0)->isEnabled(), c.enabled) << c.mainSource;
        EXPECT_FALSE(opened->Page(0)->ButtonOf(0)->isEnabled()); // as the availability left it
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList()) << c.mainSource;
    }
    // Not linked: no request, the list as the page makes it.
    frame.m_bLinked = 0;
    drive.ClearLog();
    const auto opened = Open(10, 0);
    EXPECT_TRUE(opened->Page(0)->ComboOf(0)->isEnabled());
    EXPECT_TRUE(drive.Log().empty());
}

// After each confirmed write of 13a the 13-06 of the drive the pages go by
// (station 1) goes to the frame, only from a valid reply; another station's
// is its own. Editors opened later offer their rows by it.
TEST_F(OrcaPageRows, WritesOf13aReadBack1306)
{
    drive.SetRegister(1, 0x0D06, 0);
    drive.SetRegister(2, 0x0D06, 1);
    const auto editor = Open(13, 0);
    CParamPage* page = editor->Page(0);
    Choose("1,2");
    drive.ClearLog();
    page->PressButton(1005 + 4); // 13-05
    QStringList requests;
    for (const auto& entry : drive.Log())
        requests << QStringLiteral("%1:%2 %3").arg(entry.request[0]).arg(entry.request[1])
                        .arg((entry.request[2] << 8) | entry.request[3], 4, 16, QChar(u'0'));
    EXPECT_EQ(requests, QStringList({"1:6 0d05", "1:3 0d06", "2:6 0d05"}));
    EXPECT_EQ(frame.m_nParam1306, 0);
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});

    // 13-06 at 0: the restricted column decides, and Transmit Group is
    // refused for the drive whose own 13-06 is 0, before anything is sent.
    doc.m_ParamAttr.columns[size_t(orca::ParamAttributes::kRestricted)][276] = '2'; // 11-00
    {
        const auto group11 = Open(11, 0);
        EXPECT_FALSE(group11->Page(0)->ComboOf(0)->isEnabled());
        script.Clear();
        drive.ClearLog();
        Choose("2,1");
        group11->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
        EXPECT_EQ(script.Messages(), QStringList {"Station NO: 1 Parameter 13-06 of the drive is 0: the whole group "
                                                  "can not be transmitted. Write the parameters one by one."});
        for (const auto& entry : drive.Log())
            EXPECT_EQ(entry.request[1], 0x03) << "only reads";
    }

    // A read-back without a valid reply leaves the value; the write stands.
    drive.SetRegister(1, 0x0D06, 1);
    drive.InjectFault(1, Fault {Fault::BadCrc}, 0x0D06, 0x0D06);
    script.Clear();
    Choose("1");
    page->PressButton(1005 + 4);
    EXPECT_EQ(frame.m_nParam1306, 0);
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
    drive.ClearFaults();
    Choose("1");
    page->PressButton(1005 + 4);
    EXPECT_EQ(frame.m_nParam1306, 1);
    drive.SetRegister(2, 0x0D06, 0);
    Choose("2");
    page->PressButton(1005 + 4);
    EXPECT_EQ(frame.m_nParam1306, 1) << "station 2's is its own";
    const auto group11 = Open(11, 0);
    EXPECT_TRUE(group11->Page(0)->ComboOf(0)->isEnabled());

    // A broadcast reads back only what it wrote, from each linked drive.
    Choose("All");
    drive.ClearLog();
    page->PressButton(1005 + 4);
    const auto log = drive.Log();
    const auto broadcast = std::find_if(log.rbegin(), log.rend(), [](const auto& e) { return e.request[0] == 0; });
    ASSERT_NE(broadcast, log.rend());
    EXPECT_EQ(broadcast->request[1], 0x06);
    EXPECT_NE(broadcast, log.rbegin());
    for (auto after = log.rbegin(); after != broadcast; ++after) {
        EXPECT_EQ(after->request[1], 0x03);
        EXPECT_EQ((after->request[2] << 8) | after->request[3], 0x0D05);
    }
}

} // namespace
