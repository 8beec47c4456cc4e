// The pages of groups 00 to 03 against linked virtual drives: what each row
// shows, sends, accepts at OK and stores, the typing filters, the range
// texts, and the agreement of the pages with the shipped data files.
#include "orcapagerows.h"

#include "params/pageresources.h"
#include "platform/stringtable.h"
#include "support/edittyping.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <set>
#include <tuple>

namespace {

TEST_F(OrcaPageRows, Group00)
{
    // Each case gives tab, row, the project's text, the drive, the text shown, the input (nullptr
    // leaves the row alone), the write as hexadecimal register and decimal value ("" for none),
    // whether OK accepts, and the text stored. A refused OK leaves the project's text. The button
    // and OK are judged apart: 5.0 in mode Hz2 sends nothing, yet OK takes it. Registers count in
    // the row's steps, so 60.00 goes out as 6000 in 0.01 Hz mode and 1200.0 as 12000 in 0.1 Hz
    // mode.
    const RowCase cases[] = {
        {0, 0, "3", Hz001, "3", nullptr, "0000=3", true, "3"},
        {0, 3, "0", Hz001, "0", "4", "0005=4", true, "4"},
        {0, 6, "60.00", Hz001, "60.00", nullptr, "0008=6000", true, "60.00"},
        {0, 6, "1200.0", Hz01, "1200.0", nullptr, "0008=12000", true, "1200.0"},
        {0, 6, "1200.1", Hz01, "1200.1", nullptr, "", false, "1200.1"},
        {0, 6, "400.01", Hz001, "400.01", nullptr, "", false, "400.01"},
        {0, 6, "10.0", Hz2, "10.00", nullptr, "", false, "10.0"}, // shown for 0.01 Hz, stored for 0.1 Hz
        {0, 8, "100.0", Hz001, "100.0", "50.5", "000c=505", true, "50.5"},
        {0, 8, "200.0", Hz001, "200.0", nullptr, "", false, "200.0"},
        {0, 9, "0.0", Hz001, "0.0", nullptr, "000d=0", true, "0.0"},
        {1, 0, "10.0", Hz001, "10.0", nullptr, "000e=100", true, "10.0"},
        {1, 1, "10.0", Hz001, "10.0", "12.34", "", false, "10.0"}, // a paste with a decimal too many stands; the button and OK refuse it
        {1, 4, "6.00", Hz001, "6.00", "12.34", "0012=1234", true, "12.34"},
        {1, 4, "1200.0", Hz01, "1200.0", nullptr, "0012=12000", true, "1200.0"},
        {1, 4, "1200.1", Hz01, "1200.1", nullptr, "", false, "1200.1"},
        {1, 5, "600.1", Hz001, "600.1", nullptr, "", false, "600.1"},
        {1, 8, "10.0", Hz001, "10.0", "0.0", "", false, "10.0"}, // typed, then refused
        {2, 0, "10", Hz001, "10", nullptr, "0018=100", true, "10"}, // shown as the project holds it
        {2, 1, "0.0", Hz01, "0.0", nullptr, "", false, "0.0"},
        {2, 1, "400.0", Hz001, "400.0", nullptr, "0019=4000", true, "400.0"},
        {2, 1, "400.1", Hz001, "400.1", nullptr, "", false, "400.1"},
        {2, 1, "5.0", Hz2, "5.0", nullptr, "", true, "5.0"},
        {2, 2, "5.0", Hz001, "5.0", nullptr, "001a=50", true, "5.0"},
        {2, 6, "0", Hz001, "0: 0.01 Hz", "1", "001f=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(0, c);
}

TEST_F(OrcaPageRows, Group01)
{
    // Row 0 of tab 0 shows its number in hexadecimal: a project's 12 appears as C and is sent as
    // 12, and an untouched row keeps the project's own 12 at OK. The voltage rows depend on the
    // class: on tab 1 row 2, 300.0 is too high for class 2 and too low for class 4, while 200.0
    // and 380.0 each pass in their own class.
    const RowCase cases[] = {
        {0, 0, "12", Hz001, "C", nullptr, "0100=12", true, "12"},
        {0, 0, "255", Hz001, "FF", nullptr, "0100=255", false, "255"}, // no hexadecimal text of two digits
        {0, 0, "A", Hz001, "A", nullptr, "0100=10", true, "A"},
        {0, 0, "7", Hz001, "7", nullptr, "0100=7", true, "7"},
        {0, 0, "a", Hz001, "a", nullptr, "", false, "a"},     // never sent as a number it is not
        {0, 0, "ABC", Hz001, "ABC", nullptr, "", false, "ABC"},
        {0, 1, "60.0", Hz01, "60.0", nullptr, "0102=600", true, "60.0"},
        {0, 1, "60.0", Hz001, "60.0", nullptr, "0102=600", true, "60.0"}, // tenths in both modes
        {0, 1, "400.1", Hz001, "400.1", nullptr, "", false, "400.1"},
        {0, 1, "30.0", Hz01, "30.0", nullptr, "", false, "30.0"},
        {0, 1, "60.0", Hz2, "60.0", nullptr, "", true, "60.0"},
        {0, 2, "220.0", Class2, "220.0", nullptr, "0103=2200", true, "220.0"},
        {0, 2, "0.1", Class4, "0.1", nullptr, "", false, "0.1"},
        {0, 3, "0.0", Hz01, "0.0", "50.0", "0104=500", true, "50.0"},
        {0, 9, "2.0", Hz001, "2.0", nullptr, "010a=20", true, "2.0"},
        {0, 9, "2.1", Hz001, "2.1", nullptr, "", false, "2.1"},
        {1, 0, "1000.0", Hz01, "1000.0", nullptr, "010c=10000", true, "1000.0"},
        {1, 0, "400.1", Hz001, "400.1", nullptr, "", false, "400.1"},
        {1, 2, "200.0", Class2, "200.0", nullptr, "010e=2000", true, "200.0"},
        {1, 2, "300.0", Class2, "300.0", nullptr, "", false, "300.0"},
        {1, 2, "380.0", Class4, "380.0", nullptr, "010e=3800", true, "380.0"},
        {1, 2, "300.0", Class4, "300.0", nullptr, "", false, "300.0"},
        {1, 2, "380.0", Class3, "380.0", nullptr, "", true, "380.0"}, // the check takes class 4
        {1, 3, "10000", Hz001, "10000", nullptr, "010f=10000", true, "10000"},
        {1, 3, "10001", Hz001, "10001", nullptr, "", false, "10001"},
        {1, 3, "12abc", Hz001, "12abc", nullptr, "", false, "12abc"}, // no whole number: refused, as by every writer
        {2, 2, "10.0", Hz001, "10.0", nullptr, "0118=100", true, "10.0"},
        {2, 3, "510.0", Class4, "510.0", nullptr, "0119=5100", true, "510.0"},
    };
    for (const RowCase& c : cases)
        Run(1, c);
}

TEST_F(OrcaPageRows, Group02)
{
    // For a list the input is an item's position, not its value: on row 6 of tab 0 item 3 reads 8,
    // so 8 is sent and stored. A project's 7 on that row shows as 6 and the button sends 6, but OK
    // leaves the 7 when nobody picks an item. Leading zeros go when a typed number is stored,
    // 014430 becoming 14430. 6553.5 fills the register with 65535 tenths; 6553.6 would need 65536.
    const RowCase cases[] = {
        {0, 0, "50.00", Class4, "50.00", nullptr, "0200=5000", true, "50.00"},
        {0, 0, "-", Class4, "-", nullptr, "", false, "-"},
        {0, 1, "2000.0", Class4, "2000.0", nullptr, "", true, "2000.0"}, // checked at OK in class 2 only
        {0, 1, "2000.0", Class2, "2000.0", nullptr, "", false, "2000.0"},
        {0, 2, "0", Class4, "0", "500", "0203=500", true, "500"},
        {0, 2, "0", Class4, "0", "014430", "0203=14430", true, "14430"},
        {0, 2, "0", Class4, "0", "060001", "", false, "0"},
        {0, 2, "-5", Class4, "-5", nullptr, "", false, "-5"},
        {0, 2, "-0", Class4, "-0", nullptr, "", false, "-0"}, // a sign where no value is negative
        {0, 2, "", Class4, "", nullptr, "", false, ""},
        {0, 2, "0", Class4, "0", "123.4", "", false, "0"}, // a paste that is no whole number stands; the button and OK refuse it
        {0, 3, "80.0", Class2, "80.0", nullptr, "0204=800", true, "80.0"},
        {0, 3, "300.0", Class2, "300.0", nullptr, "", false, "300.0"},
        {0, 3, "380.0", Class4, "380.0", nullptr, "0204=3800", true, "380.0"},
        {0, 3, "80.0", Class4, "80.0", nullptr, "", false, "80.0"},
        {0, 5, "400.0", Hz001, "400.0", nullptr, "0206=4000", true, "400.0"},
        {0, 5, "400.1", Hz001, "400.1", nullptr, "", false, "400.1"},
        {0, 5, "1200.0", Hz01, "1200.0", nullptr, "0206=12000", true, "1200.0"},
        {0, 5, "1200.0", Hz2, "1200.0", nullptr, "", true, "1200.0"},
        {0, 6, "6", Class4, "6", "3", "0207=8", true, "8"},
        {0, 6, "7", Class4, "6", nullptr, "0207=6", true, "7"},
        {0, 8, "0", Class4, "0", nullptr, "020a=0", true, "0"},
        {1, 1, "-", Class4, "-", nullptr, "", false, "-"},
        {1, 2, "1.500", Class4, "1.500", nullptr, "020f=1500", true, "1.500"},
        {1, 4, "5.00", Class4, "5.00", nullptr, "", false, "5.00"},
        {1, 4, "300.00", Class4, "300.00", nullptr, "", true, "300.00"},
        {1, 5, "6553.5", Class4, "6553.5", nullptr, "0212=65535", true, "6553.5"},
        {1, 5, "6553.6", Class4, "6553.6", nullptr, "", false, "6553.6"},
        {1, 6, "380", Class4, "380", nullptr, "0213=380", true, "380"},
        {1, 6, "300", Class2, "300", nullptr, "", false, "300"},
        {1, 6, "300", Class3, "300", nullptr, "0213=300", true, "300"},
        {1, 7, "50.00", Class4, "50.00", nullptr, "", false, "50.00"},
        {1, 9, "60000", Class4, "60000", nullptr, "0216=60000", true, "60000"},
        {1, 9, "-0", Class4, "-0", nullptr, "", false, "-0"},
        {2, 0, "240.0", Class2, "240.0", nullptr, "0217=2400", true, "240.0"},
        {2, 0, "80.0", Class4, "80.0", nullptr, "", false, "80.0"},
        {2, 0, "200.0", Class3, "200.0", nullptr, "", true, "200.0"},
        {2, 2, "50.0", Class4, "50.0", nullptr, "0219=500", true, "50.0"},
        {2, 3, "4", Class4, "4", nullptr, "021a=4", true, "4"},
        {2, 4, "0.005", Class4, "0.005", nullptr, "0220=5", true, "0.005"},
    };
    for (const RowCase& c : cases)
        Run(2, c);
}

TEST_F(OrcaPageRows, Group03)
{
    // Negative values travel in two's complement: -5.0 is -50 tenths, and 65536 - 50 gives 65486.
    // 0.29 guards the rounding, because 0.29 times 100 falls just under 29 in floating point and
    // cutting it off would send 28. A project's 20 on a row of tenths is shown as 20.0 and sent as
    // 200, but an untouched row is stored as 20 again.
    const RowCase cases[] = {
        {0, 0, "0", Hz001, "0", "5", "0300=5", true, "5"},
        {0, 9, "1", Hz001, "1", nullptr, "0309=1", true, "1"},
        {1, 3, "0.0", Hz001, "0.0", "12.5", "030d=125", true, "12.5"},
        {1, 4, "0.0", Hz001, "0.0", nullptr, "", false, "0.0"},
        {1, 4, "25.5", Hz001, "25.5", nullptr, "030e=255", true, "25.5"},
        {1, 4, "25.6", Hz001, "25.6", nullptr, "", false, "25.6"},
        {1, 5, "1", Hz001, "1", nullptr, "0313=1", true, "1"},
        {2, 0, "20", Hz001, "20", nullptr, "", false, "20"},
        {2, 0, "1000", Hz001, "1000", nullptr, "031f=1000", true, "1000"},
        {2, 2, "-5.0", Hz001, "-5.0", nullptr, "0321=65486", true, "-5.0"}, // 0xFFCE
        {2, 3, "1.25", Hz001, "1.25", nullptr, "0322=125", true, "1.25"},
        {2, 3, "0.29", Hz001, "0.29", nullptr, "0322=29", true, "0.29"}, // not 28
        {2, 4, "3", Hz001, "3", nullptr, "0323=3", true, "3"}, // item 2 reads 3
        {2, 5, "1000.0", Hz001, "1000.0", nullptr, "0324=10000", true, "1000.0"}, // tenths, as the reader
        {2, 5, "20", Hz001, "20.0", nullptr, "0324=200", true, "20"},
        {2, 5, "6000.1", Hz001, "6000.1", nullptr, "", false, "6000.1"},
        {2, 7, "6000.0", Hz001, "6000.0", nullptr, "0326=60000", true, "6000.0"},
    };
    for (const RowCase& c : cases)
        Run(3, c);
}

TEST_F(OrcaPageRows, EveryRowReadsBackAsStored)
{
    // The helper goes through these groups twice, in 0.01 Hz and in 0.1 Hz mode. Before each pass
    // it sets the tool's resolution, the project's 00-31 and the drive's register 001F alike,
    // since group 00 writes that register itself and the frequency rows after it are counted in
    // its unit.
    ExpectEveryRowReadsBackAsStored({0, 1, 2, 3});
}

// 02-25 is held in tenths and typed in tenths: what its button sends is
// what OK stores and what the next Read shows; a second decimal is no value
// of it, refused by the button and OK, never rounded.
TEST_F(OrcaPageRows, Value0225IsSentAsStored)
{
    // An accepted text is stored with exactly one decimal, so 50 is sent as 500 and stored as
    // 50.0. For a refused one the stored column is the 60.0 each round starts from.
    const struct {
        const char* typed;
        int sent; // -1: refused
        const char* stored;
    } cases[] = {
        {"10.3", 103, "10.3"}, {"50", 500, "50.0"}, {"400.00", 4000, "400.0"},
        {"10.35", -1, "60.0"}, {"399.95", -1, "60.0"},
    };
    // Given once for all cases, so the answer has to outlast the script.Clear() of each round.
    Choose("1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // OK of an accepted case changes the project. Without this reset, 10.35 would be refused
        // over the 400.0 left by the case before it, and the expected 60.0 would not be there.
        Entry(2, 22).value = "60.0";
        const auto editor = Open(2, 22);
        CParamPage* page = editor->Page(2);
        page->EditOf(2)->selectAll();
        // With the old text selected, the leading backspace empties the edit and the keys then
        // arrive one by one, so every intermediate text such as "10." has to get past the typing
        // filter too.
        TypeKeys(page->EditOf(2), QStringLiteral("\b") + QString::fromLatin1(c.typed));
        EXPECT_EQ(page->EditOf(2)->text(), c.typed);
        // Log and messages are cleared only after the editor is open and the text typed, so what
        // is checked below comes from the button and from OK alone.
        drive.ClearLog();
        script.Clear();
        // The write buttons of this page are numbered from 1005 in row order; row 2 is 02-25,
        // register 0219.
        page->PressButton(1005 + 2);
        EXPECT_EQ(Writes(), c.sent < 0 ? QStringList() : QStringList {QStringLiteral("1:0219=%1").arg(c.sent)});
        editor->PressButton(IDOK);
        // Within the range, finer than its steps: refused for those.
        const QString refused = QStringLiteral("02-25 Motor 2 rated frequency (Hz) counts in steps of 0.1: %1 cannot be "
                                               "taken as it is.").arg(c.typed);
        // The messages of the button and of OK are collected together: a refused text is named
        // twice, once by each, while an accepted one gives only the button's success message, as
        // OK closes without a word.
        const QStringList shown = c.sent < 0 ? QStringList {refused, refused} : QStringList {"Write successful !"};
        EXPECT_EQ(script.Messages(), shown);
        EXPECT_EQ(editor->IsEnded(), c.sent >= 0);
        EXPECT_EQ(Value(2, 22), c.stored);
        // A refused value never reached the drive, so there is nothing of this round to read back.
        if (c.sent < 0)
            continue;
        // The values come back in entry order, not by parameter number: 02-25 is entry 22. The 0
        // passed before them is the 0.01 Hz mode, which must match the mode the page wrote in.
        std::vector<QString> values;
        QString error;
        ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 1, 2, 0, &values, &error), 1) << error.toStdString();
        EXPECT_EQ(values.at(22), c.stored);
    }
}

TEST_F(OrcaPageRows, TypingFilters)
{
    // The edit holds the kept text, then the typed text replaces it whole. Only the letter in 10a
    // brings the kept 100 back; the other texts stand, even beyond the range or with a decimal too
    // many, because a filter that refused them would also block the first digits of a valid
    // number, such as the 8 of 80.0.
    const struct {
        int group, tab, row;
        Drive drive;
        const char* kept;
        const char* typed;
        const char* result;
    } cases[] = {
        {0, 0, 6, Hz001, "60.00", "60.001", "60.001"},   // a third decimal stands: OK and the button judge it
        {0, 0, 8, Hz001, "", "0.05", "0.05"},               // 00-12 keeps one decimal
        {0, 0, 8, Hz001, "", "0", "0"},               // the start of 0.1
        {0, 1, 4, Hz01, "", "1200.1", "1200.1"},          // beyond the range: OK and the button judge it
        {0, 1, 4, Hz001, "12.3", "12.34", "12.34"},
        {0, 1, 4, Hz001, "", "400.01", "400.01"},
        {1, 0, 1, Hz001, "60.0", "5", "5"},               // 01-02: the start of 50.0
        {1, 0, 3, Hz001, "50.2", "50.25", "50.25"},
        {1, 1, 0, Hz001, "", "400.1", "400.1"},
        {1, 1, 3, Hz001, "100", "10a", "100"},
        {1, 1, 3, Hz001, "100", "10000", "10000"},
        {1, 1, 3, Hz001, "100", "10001", "10001"},
        {1, 1, 3, Hz001, "100", "100000", "100000"},      // a place too many
        {2, 0, 3, Class2, "", "8", "8"},                  // 02-04: the first digit of 80.0
        {2, 0, 3, Class2, "", "80.0", "80.0"},
        {2, 0, 5, Hz001, "", "400.1", "400.1"},
        {2, 0, 8, Class4, "5", "0", "0"},                 // 02-10 takes 0 at OK
        {2, 1, 5, Class4, "", "6553.6", "6553.6"},
        {2, 1, 5, Class4, "", "10000.0", "10000.0"},
        {2, 1, 6, Class4, "", "380", "380"},
        {2, 1, 6, Class2, "", "300", "300"},
        {2, 2, 0, Class4, "", "80.0", "80.0"},            // one filter for both classes
        {3, 1, 4, Hz001, "2.0", "0.0", "0.0"},
        {3, 1, 4, Hz001, "2.0", "-1", "-1"},                // no negative value
        {3, 2, 0, Hz001, "1000", "2", "2"},
        {3, 2, 2, Hz001, "1.0", "-5", "-5"},              // 03-33 goes down to -100.0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tab %2 row %3 \"%4\"").arg(c.group).arg(c.tab).arg(c.row).arg(c.typed).toStdString());
        // Only the tool's mode and class are set, not the drives' registers as UseDrive does,
        // because nothing in this test is written over the link. They are set before Open so that
        // the page is built for them.
        frame.m_nFreqResolution = c.drive.freq;
        frame.m_nVoltageClass = c.drive.vclass;
        const auto editor = Open(c.group, 0);
        CParamPage* page = editor->Page(c.tab);
        page->TextOf(c.row) = c.kept;
        // UpdateData(FALSE) carries the member's text into the edit, which gives the filter a
        // known text to fall back on.
        page->UpdateData(FALSE);
        page->EditOf(c.row)->setText(c.typed);
        EXPECT_EQ(page->EditOf(c.row)->text(), c.result);
    }
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(OrcaPageRows, HexFilterOf0100)
{
    // Small letters are raised to capitals, b becoming B. A character that is no hexadecimal digit
    // brings the kept text back with a message, unlike the filters of the other rows, which stay
    // silent. An emptied edit and a third digit stand.
    const struct {
        const char* kept;
        const char* typed;
        const char* result;
        bool named; // 61608 shown
    } cases[] = {
        {"F", "B", "B", false},   {"F", "1F", "1F", false}, {"F", "b", "B", false}, {"F", "G", "F", true},
        {"5", "x5", "5", true},   {"5", "", "", false},     {"1F", "1Fa", "1FA", false}, {"F", "-1", "F", true},
    };
    const auto editor = Open(1, 0);
    CParamPage* page = editor->Page(0);
    for (const auto& c : cases) {
        script.Clear();
        // One editor serves all cases, so the text left by the case before has to be replaced here
        // first.
        page->TextOf(0) = c.kept;
        page->UpdateData(FALSE);
        page->EditOf(0)->setText(c.typed);
        EXPECT_EQ(page->EditOf(0)->text(), c.result) << c.typed;
        EXPECT_EQ(script.Messages(), c.named ? QStringList {"Beyond the range !"} : QStringList()) << c.typed;
    }
    // The button judges how many digits: a third is refused by the row's name.
    page->EditOf(0)->setText("1FA");
    // With a station answered, the empty list of writes below shows that the text itself was
    // refused, not that no station was chosen.
    Choose("1");
    drive.ClearLog();
    script.Clear();
    page->PressButton(1005);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n01-00 V/F curve selection: 0~FF"});
    EXPECT_TRUE(Writes().isEmpty());
    // OK neither checks nor changes the typed digits.
    page->EditOf(0)->setText("C");
    // UpdateData(TRUE) takes the C from the edit into the page's member. The page's check and OK
    // are then called directly, without the editor's own OK, so the editor stays open.
    page->UpdateData(TRUE);
    EXPECT_EQ(page->ValidatePage(), TRUE);
    page->OnOK();
    // A typed digit is stored as typed, as C and not as 12, whereas a row left alone keeps a
    // decimal 12 from the project.
    EXPECT_EQ(Value(1, 0), "C");
}

TEST_F(OrcaPageRows, RangeTexts)
{
    // The static is the label beside a row that shows its range. The project text, where given, is
    // put into the named entry before the page opens: a "-" in 02-19, which is entry 16, leaves
    // its label empty instead of 50~240.
    const struct {
        int group, tab, staticId;
        Drive drive;
        const char* project; // for the row's entry; nullptr: as shipped
        int entry;
        const char* text;
    } cases[] = {
        // Each row shows its own range in the drive's mode and class.
        {0, 0, 1075, Hz01, nullptr, 0, "0.0~1200.0"},   {0, 0, 1075, Hz001, nullptr, 0, "0.00~400.00"},
        {0, 1, 1079, Hz01, nullptr, 0, "0.0~1200.0"},   {1, 0, 1076, Hz01, nullptr, 0, "40.0~1200.0"},
        {1, 0, 1076, Hz001, nullptr, 0, "40.0~400.0"},  {1, 0, 1077, Class2, nullptr, 0, "0.1~255.0"},
        {1, 0, 1077, Class4, nullptr, 0, "0.2~510.0"},  {1, 1, 1077, Class2, nullptr, 0, "155.0~255.0"},
        {1, 1, 1077, Class4, nullptr, 0, "310.0~510.0"}, {1, 1, 1025, Class3, nullptr, 0, "0.0~510.0"},
        {1, 1, 1075, Hz01, nullptr, 0, "10.0~1200.0"},  {1, 0, 1078, Hz01, nullptr, 0, "0.0~1200.0"},
        {2, 0, 1078, Class4, nullptr, 0, "100~480"},    {2, 0, 1078, Class2, nullptr, 0, "50~240"},
        {2, 1, 1003, Class2, nullptr, 0, "50~240"},     {2, 1, 1003, Class2, "-", 16, ""}, // 02-19 shown as it stands
        {2, 2, 1075, Class2, nullptr, 0, "50.0-240.0"}, {2, 2, 1075, Class4, nullptr, 0, "100.0-480.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tab %2 static %3").arg(c.group).arg(c.tab).arg(c.staticId).toStdString());
        frame.m_nFreqResolution = c.drive.freq;
        frame.m_nVoltageClass = c.drive.vclass;
        // The text stays in the project for the cases that follow, so the order matters to a later
        // case that looks at the same entry.
        if (c.project)
            doc.m_Params[size_t(c.group)].entries[size_t(c.entry)].value = c.project;
        const auto editor = Open(c.group, 0);
        auto* label = qobject_cast<QLabel*>(editor->Page(c.tab)->GetDlgItem(c.staticId));
        // The cast gives null when the id is missing or is no label; stopping here keeps the next
        // line from using it.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(OrcaPageRows, RunDirectionIsDecidedByTheRunSourceEvenOnAnUnavailableRow)
{
    // Index 1 is the second row of group 00, as attribute indices run on from the first row of the
    // first page. Column 0 is the control mode the fixture sets, and '2' marks the row as not
    // offered in it.
    doc.m_ParamAttr.columns[size_t(orca::ParamAttributes::ModeColumn(0))][1] = '2'; // 00-01
    for (const int runSource : {0, 1}) {
        frame.m_nRunSource = runSource;
        const auto editor = Open(0, 0);
        EXPECT_FALSE(editor->Page(0)->ButtonOf(1)->isEnabled());
        // On other rows the '2' disables the button and the value control together. Here the list
        // follows the run source instead: open at 0 and closed at 1, while the button stays
        // disabled in both.
        EXPECT_EQ(editor->Page(0)->ComboOf(1)->isEnabled(), runSource == 0);
    }
}

TEST(OrcaPagesData, ShippedTablesFitThePages)
{
    // The count covers groups 00 to 25 and has to agree with the 758 flags the linked fixture puts
    // in each attribute column. A row added to a page shifts the attribute index of every row
    // after it, so MODEL.DAT and the group's entries must gain it at the same place.
    EXPECT_EQ(ExpectShippedTablesFitThePages(25), 758);
}

// An item of a drop-down list shows its value, and a meaning only where the
// tool itself relies on one: 00-02 = 2 and 00-05 = 3 are the communication
// sources the panels light their lamps for, 00-02 = 3 is the source the PLC
// is started again by, 00-31 gives the frequency steps.
TEST(OrcaPagesData, ListsShowNoMeaningTheToolDoesNotRelyOn)
{
    // Keyed by dialog, control, the item's value and its meaning. The value is part of the key, so
    // an allowed word on another item of the same list still fails.
    const std::set<std::tuple<int, int, int, QString>> allowed = {
        {134, 1027, 2, "Communication"}, {134, 1027, 3, "PLC"}, {134, 1028, 3, "Communication"},
        {145, 1028, 0, "0.01 Hz"},       {145, 1028, 1, "0.1 Hz"},
    };
    // Makes sure the items read below come from the application's own resources and not from
    // another bundle.
    ASSERT_EQ(ResourceBundle::LoadedPath(), QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    QFile file(ResourceBundle::Path(QStringLiteral("pageitems.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An item is a number, alone or followed by a colon, a space and a meaning: "3: Communication"
    // gives 3 and Communication, while "4" leaves the second capture empty and passes without a
    // look at the allowed set.
    const QRegularExpression item(QStringLiteral("^(\\d+)(?:: (.+))?$"));
    int lists = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        // A line holds dialog, control and items, parted by tabs, and the items are parted by
        // bars. The test stops on any other count, since the third field is used right after.
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        ++lists;
        for (const QString& text : fields[2].split(u'|')) {
            const QRegularExpressionMatch m = item.match(text);
            ASSERT_TRUE(m.hasMatch()) << line.toStdString();
            if (m.captured(2).isEmpty())
                continue;
            EXPECT_TRUE(allowed.count({fields[0].toInt(), fields[1].toInt(), m.captured(1).toInt(), m.captured(2)}))
                << fields[0].toStdString() << " " << fields[1].toStdString() << ": " << text.toStdString();
        }
    }
    // Without a lower bound, an empty or wholly commented file would pass, as the loop would have
    // nothing to check.
    EXPECT_GT(lists, 100);
    // Asks for one list through PageItems as well, so the lookup by dialog and control is checked
    // and not only the raw file.
    EXPECT_EQ(PageItems(134, 1028), QStringList({"0", "1", "2", "3: Communication", "4", "5", "6"})); // 00-05
}

} // namespace
