// The pages of groups 14 to 22 against linked virtual drives: the function-
// block set values of group 14 (every chosen station, exchange-checked, read
// back through the logic's registers), the read-only group 15, and what each
// row of groups 16 to 22 shows, sends, accepts at OK and stores; negative
// values on the wire and back; typing filters; rows that refuse or are not
// offered.
#include "orcapagerows.h"
#include "platform/tabctrl.h"

#include <QPushButton>

namespace {

using Fault = VirtualDrive::Fault;
using Frame = VirtualDrive::Frame;

const QString kDone = QStringLiteral("Write successful !");
const QString kRange = QStringLiteral("Beyond the range !");
const QString kReadOnly = QStringLiteral("The parameter is read only.");
const QString kNotLinked = QStringLiteral("It is not connect with inverter.");

// ---- Group 14 ----

class OrcaGroup14 : public OrcaPageRows {
protected:
    // Writes a value into a row of a group-14 page to the stations chosen.
    void Write(int tab, int row, const QString& value, const QString& stations)
    {
        editor = Open(14, 10 * tab + row);
        CParamPage* page = editor->Page(tab);
        page->UNumberOf(row) = value.toUInt();
        page->UpdateData(FALSE);
        drive.ClearLog();
        script.Clear();
        Choose(stations);
        page->PressButton(1005 + row);
    }

    std::unique_ptr<orca::COrcaGroupDlg> editor;
};

TEST_F(OrcaGroup14, FramesOfTheSetValues)
{
    const struct {
        int tab, row;
        const char* value;
        int station;
        Frame frame;
    } cases[] = {
        {0, 0, "100", 1, {0x01, 0x06, 0x0E, 0x00, 0x00, 0x64, 0x8A, 0xC9}},   // 14-00
        {4, 7, "65535", 1, {0x01, 0x06, 0x0E, 0x2F, 0xFF, 0xFF, 0xBB, 0x5B}}, // 14-47
        {1, 6, "9999", 2, {0x02, 0x06, 0x0E, 0x10, 0x27, 0x0F, 0xD1, 0x20}},  // 14-16
    };
    for (const auto& c : cases) {
        Write(c.tab, c.row, c.value, QString::number(c.station));
        ASSERT_EQ(drive.Log().size(), 1u) << c.value;
        EXPECT_EQ(drive.Log()[0].request, c.frame) << c.value;
        EXPECT_EQ(script.Messages(), QStringList {kDone});
    }
}

// The drive keeps 14-NN in its function blocks: the write to 0x0E00 + NN
// reads back from the block's register, at every station chosen.
TEST_F(OrcaGroup14, EveryChosenStationIsWrittenAndReadsBackThroughTheBlocks)
{
    const struct {
        int tab, row;
        const char* value;
        int blockRegister;
    } cases[] = {
        {0, 0, "100", 0xA201},   // 14-00: T1's first set value
        {0, 1, "9999", 0xA202},  // 14-01: T1's second
        {1, 6, "40000", 0xA22A}, // 14-16: C1
        {2, 4, "7", 0xA291},     // 14-24: AS1's first
        {4, 7, "3", 0xA2B6},     // 14-47: MD4's third
    };
    for (const auto& c : cases) {
        Write(c.tab, c.row, c.value, "1,3");
        const int reg = 0x0E00 + 10 * c.tab + c.row;
        EXPECT_EQ(Writes(), QStringList({QStringLiteral("1:%1=%2").arg(reg, 4, 16, QChar(u'0')).arg(c.value),
                                         QStringLiteral("3:%1=%2").arg(reg, 4, 16, QChar(u'0')).arg(c.value)}));
        EXPECT_EQ(script.Messages(), QStringList {kDone});
        for (const int station : {1, 3})
            EXPECT_EQ(drive.Register(station, c.blockRegister), QString(c.value).toInt()) << station;
        EXPECT_NE(drive.Register(2, c.blockRegister), QString(c.value).toInt());
    }

    // Read reads them back through 0x0E00.
    std::vector<QString> values;
    QString error;
    ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 3, 14, 0, &values, &error), 1) << error.toStdString();
    EXPECT_EQ(values[16], "40000");
    EXPECT_EQ(values[47], "3");
}

// A failed station ends the write: the stations before it keep the value,
// those after it are not written, and success is not reported; the one
// message names the failed station and the stations written whole. Pages
// 14b to 14e take any reply but the echo for a data error.
TEST_F(OrcaGroup14, AFailedStationEndsTheWriteWithoutSuccess)
{
    const struct {
        int tab;
        Fault fault;
        const char* message;
    } cases[] = {
        {0, Fault {Fault::NoReply}, "Station NO: 2 TimeOut !"},
        {1, Fault {Fault::NoReply}, "Station NO: 2 TimeOut !"},
        {2, Fault {Fault::Exception, 2}, "Station NO: 2 Data error !"},
        {3, Fault {Fault::BadCrc}, "Station NO: 2 CRC parity error !"},
        {4, Fault {Fault::WrongFunction}, "Station NO: 2 Data error !"},
        {0, Fault {Fault::WrongEcho}, "Station NO: 2 Data error !"},
        {4, Fault {Fault::WrongEcho}, "Station NO: 2 Data error !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const int reg = 0x0E00 + 10 * c.tab + 2;
        drive.SetRegister(1, reg, 0);
        drive.SetRegister(3, reg, 0);
        drive.ClearFaults();
        drive.InjectFault(2, c.fault);
        Write(c.tab, 2, "5", "1,2,3");
        EXPECT_EQ(drive.Register(1, reg), 5);
        EXPECT_EQ(drive.Register(3, reg), 0);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromLatin1(c.message) + "\nStations written whole: 1"});
    }
}

// Typing takes digits and signs, an emptied edit too, without a message;
// the exchange is the pages' only check: a value out of a row's range or a
// text that is no number is refused, naming the row and its range, and
// stops the write.
TEST_F(OrcaGroup14, TheExchangeChecksTheValues)
{
    const struct {
        int tab, row;
        const char* kept;
        const char* typed;
        const char* shown;
    } cases[] = {
        {0, 0, "100", "10000", "10000"}, {0, 0, "100", "100000", "100000"}, {0, 0, "100", "-1", "-1"},
        {0, 3, "100", "", ""},           {1, 3, "100", "", ""},          {1, 7, "100", "65536", "65536"},
        {3, 8, "100", "0", "0"},         {4, 1, "100", "", ""},          {4, 1, "100", "0", "0"},
        {4, 7, "100", "65535", "65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("tab %1 row %2 \"%3\"").arg(c.tab).arg(c.row).arg(c.typed).toStdString());
        EXPECT_EQ(Typed(14, c.tab, c.row, Class4, c.kept, c.typed), c.shown);
    }
    EXPECT_EQ(script.Messages(), QStringList());

    // The write button's exchange names the range of a number beyond it.
    editor = Open(14, 0);
    editor->Page(0)->EditOf(0)->setText("10000");
    drive.ClearLog();
    Choose("1");
    editor->Page(0)->PressButton(1005);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n14-00 T1 set value 1: 0~9999"});
    EXPECT_TRUE(drive.Log().empty());
    script.Clear();

    // A project value beyond the row's range opens as it stands, and neither
    // a write nor OK gets past it.
    doc.m_Params[14].entries[0].value = "12000";
    editor = Open(14, 0);
    EXPECT_EQ(editor->Page(0)->EditOf(0)->text(), "12000");
    drive.ClearLog();
    Choose("1");
    editor->Page(0)->PressButton(1006);
    EXPECT_TRUE(drive.Log().empty());
    editor->Page(4)->EditOf(0)->setText("5");
    script.Clear();
    editor->PressButton(IDOK);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n14-00 T1 set value 1: 0~9999"});
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(editor->m_tab->GetCurSel(), 0);
    EXPECT_EQ(Value(14, 0), "12000");
    EXPECT_EQ(Value(14, 40), "0");
}

// ---- Group 15 ----

TEST_F(OrcaPageRows, Group15IsShownAndStoredButNeverSent)
{
    for (int& value : doc.m_ParamAttr.columns[size_t(orca::ParamAttributes::ModeColumn(0))])
        value = '2';
    for (const bool linked : {true, false}) {
        frame.m_bLinked = linked ? 1 : 0;
        const auto editor = Open(15, 32);
        drive.ClearLog();
        script.Clear();
        for (int tab = 0; tab < 4; ++tab) {
            CParamPage* page = editor->Page(tab);
            EXPECT_TRUE(page->ButtonOf(0)->isEnabled());
            EXPECT_TRUE(page->EditOf(page->RowCount() - 1)->isEnabled());
            page->PressButton(1005);
        }
        EXPECT_EQ(script.Messages(), QStringList(4, linked ? kReadOnly : kNotLinked));
        EXPECT_TRUE(script.Dialogs().empty());
        EXPECT_TRUE(drive.Log().empty());
    }

    // A number typed within its range reaches the project at OK; one beyond
    // it keeps the editor open on its page.
    frame.m_bLinked = 1;
    auto editor = Open(15, 0);
    editor->Page(3)->EditOf(2)->setText("65535");
    editor->Page(0)->EditOf(9)->setText("9999");
    editor->PressButton(IDOK);
    EXPECT_TRUE(editor->IsEnded());
    EXPECT_EQ(Value(15, 32), "65535");
    EXPECT_EQ(Value(15, 9), "9999");

    doc.m_Params[15].entries[20].value = "70000";
    editor = Open(15, 0);
    EXPECT_EQ(editor->Page(2)->EditOf(0)->text(), "70000");
    script.Clear();
    editor->PressButton(IDOK);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n15-20 C5 current value: 0~65535"});
    EXPECT_EQ(editor->m_tab->GetCurSel(), 2);
    EXPECT_EQ(Value(15, 20), "70000");
}

// ---- Groups 16 to 22, row by row ----

TEST_F(OrcaPageRows, Group16)
{
    const RowCase cases[] = {
        {0, 0, "66", Class4, "66", nullptr, "1000=66", true, "66"}, // typing stops at 64, OK takes 66
        {0, 0, "67", Class4, "67", nullptr, "", false, "67"},
        {0, 2, "5", Class4, "5", nullptr, "1002=5", true, "5"},
        {0, 3, "39999", Class4, "39999", nullptr, "1003=39999", true, "39999"},
        {0, 4, "1", Class4, "1", "3", "1004=3", true, "3"},
        {0, 5, "8", Class4, "8", nullptr, "", false, "8"}, // a button never sends what OK refuses
        {0, 6, "120", Class4, "120", nullptr, "1006=120", true, "120"},
        {0, 9, "0", Class4, "0", "1", "1009=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(16, c);
}

TEST_F(OrcaPageRows, Group17)
{
    const RowCase cases[] = {
        {0, 0, "1", Class4, "1", nullptr, "1100=1", true, "1"},
        {0, 1, "600.00", Class4, "600.00", nullptr, "1101=60000", true, "600.00"},
        {0, 1, "-", Class4, "-", nullptr, "", true, "-"}, // kept and passed by OK, never sent
        {0, 1, "600.01", Class4, "600.01", nullptr, "", false, "600.01"},
        {0, 2, "999.9", Class4, "999.9", nullptr, "1102=9999", true, "999.9"},
        {0, 2, "0.0", Class4, "0.0", nullptr, "", false, "0.0"},
        {0, 3, "255.0", Class2, "255.0", nullptr, "1103=2550", true, "255.0"},
        {0, 3, "255.1", Class2, "255.1", nullptr, "", false, "255.1"},
        {0, 3, "510.0", Class4, "510.0", nullptr, "1103=5100", true, "510.0"},
        {0, 3, "380.0", Class4, "380.0", nullptr, "1103=3800", true, "380.0"}, // shown as the project holds it
        {0, 3, "300.0", Class3, "300.0", nullptr, "", true, "300.0"},          // the button knows two classes
        {0, 4, "1000.0", Hz01, "1000.0", nullptr, "1104=10000", true, "1000.0"},
        {0, 4, "500.0", Hz001, "500.0", nullptr, "", false, "500.0"},
        {0, 4, "60.0", Hz2, "60.0", nullptr, "", false, "60.0"},
        {0, 5, "24000", Class4, "24000", nullptr, "1105=24000", true, "24000"},
        {0, 5, "24001", Class4, "24001", nullptr, "", false, "24001"},
        {0, 6, "5", Class4, "4", nullptr, "1106=4", true, "5"}, // poles 2 x item + 2
        {0, 6, "4", Class4, "4", "3", "1106=8", true, "8"},
        {0, 6, "0", Class4, "", nullptr, "", true, "0"}, // no item: nothing sent, kept
        {0, 7, "60000", Class4, "60000", nullptr, "1107=60000", true, "60000"},
        {0, 8, "240", Class2, "240", nullptr, "1108=240", true, "240"},
        {0, 8, "300", Class2, "300", nullptr, "", false, "300"},
        {0, 8, "300", Class4, "300", nullptr, "1108=300", true, "300"},
        {0, 8, "45", Class4, "45", nullptr, "", false, "45"},
        {0, 8, "45", Class3, "45", nullptr, "1108=45", true, "45"}, // no limits for the class
        {0, 8, "-5", Class4, "-5", nullptr, "", false, "-5"},
        {0, 9, "0.01", Class4, "0.01", nullptr, "1109=1", true, "0.01"},
        {0, 9, "-", Class4, "-", nullptr, "", false, "-"},
        {1, 0, "1", Class4, "1", nullptr, "110a=1", true, "1"},
        {1, 1, "0", Class4, "0", "5", "110b=5", true, "5"},
    };
    for (const RowCase& c : cases)
        Run(17, c);
}

TEST_F(OrcaPageRows, Group18)
{
    const RowCase cases[] = {
        {0, 0, "0.5", Class4, "0.50", nullptr, "1200=50", true, "0.5"},
        {0, 0, "0.29", Class4, "0.29", nullptr, "1200=29", true, "0.29"},
        {0, 0, "2.50", Class4, "2.50", nullptr, "1200=250", true, "2.50"},
        {0, 0, "2.51", Class4, "2.51", nullptr, "", false, "2.51"},
        {0, 0, "-1", Class4, "-1", nullptr, "", true, "-1"}, // kept and passed by OK, never sent
        {0, 1, "1.00", Class4, "1.00", nullptr, "1201=100", true, "1.00"},
        {0, 1, "-1.01", Class4, "-1.01", nullptr, "", false, "-1.01"},
        {0, 2, "250", Class4, "250", nullptr, "1202=250", true, "250"},
        {0, 2, "300", Class4, "300", nullptr, "", false, "300"},
        {0, 3, "10.0", Class4, "10.0", nullptr, "1203=100", true, "10.0"},
        {0, 3, "2.5", Class4, "2.5", nullptr, "1203=25", true, "2.5"},
        {0, 4, "1", Class4, "1", nullptr, "1204=1", true, "1"},
        {0, 5, "1000", Class4, "1000", nullptr, "1205=1000", true, "1000"},
        {0, 5, "0", Class4, "0", nullptr, "", false, "0"},
        {0, 6, "2.00", Class4, "2.00", nullptr, "1206=200", true, "2.00"},
        {0, 6, "2.01", Class4, "2.01", nullptr, "", false, "2.01"},
    };
    for (const RowCase& c : cases)
        Run(18, c);
}

TEST_F(OrcaPageRows, Group19)
{
    const RowCase cases[] = {
        {0, 0, "100.00", Class4, "100.00", nullptr, "1300=10000", true, "100.00"},
        {0, 0, "4.99", Class4, "4.99", nullptr, "", false, "4.99"},
        {0, 1, "0.1", Class4, "0.1", nullptr, "1301=1", true, "0.1"},
        {0, 3, "50", Class4, "50", nullptr, "1303=50", true, "50"},
        {0, 3, "51", Class4, "51", nullptr, "", false, "51"},
        {0, 4, "1000.0", Class4, "1000.0", nullptr, "1304=10000", true, "1000.0"},
        {0, 5, "0.0", Class4, "0.0", nullptr, "", false, "0.0"},
        {0, 7, "20.0", Class4, "20.0", nullptr, "1307=200", true, "20.0"},
    };
    for (const RowCase& c : cases)
        Run(19, c);
}

TEST_F(OrcaPageRows, Group20)
{
    const RowCase cases[] = {
        {0, 4, "300", Class4, "300", nullptr, "1404=300", true, "300"},
        {0, 4, "301", Class4, "301", nullptr, "", false, "301"},
        {0, 5, "0.1", Class4, "0.1", nullptr, "1405=1", true, "0.1"},
        {0, 5, "10", Class4, "10.0", nullptr, "1405=100", true, "10"},
        {0, 6, "0.0", Class4, "0.0", nullptr, "", false, "0.0"},
        {0, 7, "1", Class4, "1", nullptr, "1407=1", true, "1"},
        {0, 8, "0.5", Class4, "0.500", nullptr, "1408=500", true, "0.5"},
        {0, 8, "0.123", Class4, "0.123", nullptr, "1408=123", true, "0.123"},
        {0, 9, "2.55", Class4, "2.55", nullptr, "1409=255", true, "2.55"},
        {1, 0, "10", Class4, "10.00", nullptr, "140a=1000", true, "10"},
        {1, 0, "0.01", Class4, "0.01", nullptr, "140a=1", true, "0.01"},
        {1, 3, "2000", Class4, "2000", nullptr, "", false, "2000"},
        {1, 5, "400.0", Class4, "400.0", nullptr, "140f=4000", true, "400.0"},
        {1, 7, "2.51", Class4, "2.51", nullptr, "", false, "2.51"},
        {1, 8, "10", Class4, "10", nullptr, "1412=10", true, "10"},
        {1, 9, "2", Class4, "2", nullptr, "1413=2", true, "2"},
        {2, 1, "2.0", Class4, "2.0", nullptr, "1415=20", true, "2.0"},
        {2, 5, "0", Class4, "0", "1", "1419=1", true, "1"},
        {2, 7, "60000", Class4, "60000", nullptr, "141b=60000", true, "60000"},
        {2, 9, "132", Class4, "132", nullptr, "141d=132", true, "132"},
        {2, 9, "133", Class4, "133", nullptr, "", false, "133"},
        {3, 0, "0", Class4, "0", nullptr, "", false, "0"},
        {3, 1, "1000", Class4, "1000", nullptr, "141f=1000", true, "1000"},
    };
    for (const RowCase& c : cases)
        Run(20, c);
}

TEST_F(OrcaPageRows, Group21)
{
    const RowCase cases[] = {
        {0, 0, "1", Class4, "1", nullptr, "1500=1", true, "1"},
        {0, 1, "1000", Class4, "1000", nullptr, "1501=1000", true, "1000"},
        {0, 3, "120", Class4, "120", nullptr, "1503=120", true, "120"},
        {0, 3, "65531", Class4, "65531", nullptr, "", false, "65531"},
        {0, 5, "300", Class4, "300", nullptr, "1505=300", true, "300"},
        {0, 5, "-5", Class4, "-1", nullptr, "", false, "-5"}, // a placeholder opens as -1
        {0, 8, "--", Class4, "-1", nullptr, "", false, "--"},
        {0, 9, "100", Class4, "100.0", nullptr, "1509=1000", true, "100"},
        {0, 9, "5", Class4, "5.0", nullptr, "1509=50", true, "5"},
        {0, 9, "0.0", Class4, "0.0", nullptr, "", false, "0.0"},
        {1, 0, "9999", Class4, "9999", nullptr, "150a=9999", true, "9999"},
        {3, 9, "0", Class4, "0", "9999", "1527=9999", true, "9999"},
    };
    for (const RowCase& c : cases)
        Run(21, c);
}

TEST_F(OrcaPageRows, Group22)
{
    const RowCase cases[] = {
        {0, 0, "600.00", Class4, "600.00", nullptr, "1600=60000", true, "600.00"},
        {0, 0, "--", Class4, "--", nullptr, "", true, "--"}, // OK keeps the placeholder; the button sends no 0
        {0, 0, "-5", Class4, "-5", nullptr, "", true, "-5"},
        {0, 1, "50.0", Class2, "50.0", nullptr, "1601=500", true, "50.0"},
        {0, 1, "240.0", Class2, "240.0", nullptr, "1601=2400", true, "240.0"},
        {0, 1, "300.0", Class2, "300.0", nullptr, "", false, "300.0"},
        {0, 1, "480.0", Class4, "480.0", nullptr, "1601=4800", true, "480.0"},
        {0, 1, "80.0", Class4, "80.0", nullptr, "", false, "80.0"},
        {0, 1, "200.0", Class3, "200.0", nullptr, "", false, "200.0"},
        {0, 2, "--", Class4, "--", nullptr, "", true, "--"},
        {0, 2, "-5", Class4, "-5", nullptr, "", false, "-5"},
        {0, 2, "999.9", Class4, "999.9", nullptr, "1602=9999", true, "999.9"},
        {0, 2, "0.1", Class4, "0.1", nullptr, "1602=1", true, "0.1"},
        {0, 3, "0", Class4, "0", nullptr, "", true, "0"}, // unset: OK takes it, the button does not
        {0, 3, "1", Class4, "1", nullptr, "", false, "1"},
        {0, 3, "96", Class4, "96", nullptr, "1603=96", true, "96"},
        {0, 4, "0", Class4, "0", nullptr, "", true, "0"},
        {0, 5, "60000", Class4, "60000", nullptr, "1605=60000", true, "60000"},
        {0, 6, "0.0", Class4, "0.0", nullptr, "", true, "0.0"},
        {0, 6, "1.0", Class4, "1.0", nullptr, "1606=10", true, "1.0"},
        {0, 6, "400.0", Class4, "400.0", nullptr, "1606=4000", true, "400.0"},
        // The entries after 22-06 skip numbers: each row writes its own parameter.
        {0, 7, "1", Class4, "1", nullptr, "160d=1", true, "1"},
        {0, 8, "5", Class4, "5", nullptr, "1610=5", true, "5"},
        {0, 8, "-1", Class4, "-1", nullptr, "1610=65535", true, "-1"},
        {0, 9, "0", Class4, "0", "1", "1611=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(22, c);
}

// Negative values go out in two's complement, as their sign says (-0.50 is
// -50, not -49), and a Read gives back the text the page stores.
TEST_F(OrcaPageRows, NegativeValuesGoOutInTwosComplementAndReadBack)
{
    const struct {
        int group, tab, row;
        const char* text;
        int sent;
        const char* stored;
    } cases[] = {
        {18, 0, 1, "-0.50", 0xFFCE, "-0.50"}, {18, 0, 1, "-1.00", 0xFF9C, "-1.00"},
        {18, 0, 1, "-0.01", 0xFFFF, "-0.01"}, {18, 0, 1, "-0.29", 0xFFE3, "-0.29"},
        {18, 0, 1, "-0.5", 0xFFCE, "-0.50"},  {20, 1, 8, "-10", 0xFFF6, "-10"},
        {21, 0, 3, "-120", 0xFF88, "-120"},   {21, 1, 0, "-9999", 0xD8F1, "-9999"},
        {21, 4, 1, "-1", 0xFFFF, "-1"},       {4, 0, 3, "-100.0", 0xFC18, "-100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.group).arg(c.text).toStdString());
        const auto editor = Open(c.group, 0);
        CParamPage* page = editor->Page(c.tab);
        page->EditOf(c.row)->setText(c.text);
        drive.ClearLog();
        script.Clear();
        Choose("1");
        page->PressButton(1005 + c.row);
        EXPECT_EQ(script.Messages(), QStringList {kDone});
        const int reg = page->Row(c.row).reg;
        EXPECT_EQ(drive.Register(1, reg), c.sent);
        page->OnOK();
        const int entry = page->EntryBase() + c.row;
        EXPECT_EQ(Value(c.group, entry), c.stored);
        std::vector<QString> values;
        QString error;
        ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 1, c.group, 0, &values, &error), 1);
        EXPECT_EQ(values[size_t(entry)], c.stored);
    }
}

TEST_F(OrcaPageRows, EveryRowOfGroups14To22ReadsBackAsStored)
{
    ExpectEveryRowReadsBackAsStored({14, 16, 17, 18, 19, 20, 21, 22});
}

// ---- Rows that refuse, rows not offered, values set on opening ----

// 20-00 to 20-03 are checked as any row, then refused; nothing is sent.
// Left as they were, they pass OK and keep the project's text.
TEST_F(OrcaPageRows, TheFirstRowsOf20aCheckTheValueAndAreNeverWritten)
{
    const struct {
        int row;
        const char* project;
        const char* shown;
        const char* message;
        const char* stored;
    } cases[] = {
        {0, "100", "100.00", "The parameter is read only.", "100"},
        {0, "300", "300.00", "Beyond the range !", "300"},
        {0, "-", "-", "Beyond the range !", "-"}, // no number: never checked as 0
        {1, "-", "-", "Beyond the range !", "-"},
        {1, "0.5", "0.50", "The parameter is read only.", "0.5"}, // hundredths, as the drive holds it
        {3, "-", "-", "Beyond the range !", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project);
        doc.m_Params[20].entries[size_t(c.row)].value = c.project;
        const auto editor = Open(20, c.row);
        CParamPage* page = editor->Page(0);
        EXPECT_EQ(page->EditOf(c.row)->text(), c.shown);
        drive.ClearLog();
        script.Clear();
        Choose("1");
        page->PressButton(1005 + c.row);
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_TRUE(script.Messages().front().startsWith(c.message)) << script.Messages().front().toStdString();
        EXPECT_TRUE(Writes().isEmpty());
        script.Clear();
        EXPECT_EQ(page->ValidatePage(), TRUE);
        page->OnOK();
        EXPECT_EQ(Value(20, c.row), c.stored);
    }
}

// 22-18 is the drive's own result: not offered while linked, whatever the
// attributes say; unlinked its button only says so.
TEST_F(OrcaPageRows, Page22bIsNotOfferedWhileLinkedAndNeverWrites)
{
    auto editor = Open(22, 10);
    EXPECT_EQ(editor->m_tab->GetCurSel(), 1);
    CParamPage* page = editor->Page(1);
    EXPECT_FALSE(page->ButtonOf(0)->isEnabled());
    EXPECT_FALSE(page->ComboOf(0)->isEnabled());
    EXPECT_TRUE(editor->Page(0)->ButtonOf(0)->isEnabled());

    frame.m_bLinked = 0;
    editor = Open(22, 10);
    page = editor->Page(1);
    EXPECT_TRUE(page->ButtonOf(0)->isEnabled());
    script.Clear();
    page->PressButton(1005);
    EXPECT_EQ(script.Messages(), QStringList {kNotLinked});

    // Read-only once the stations are chosen, should it be pressed linked.
    frame.m_bLinked = 1;
    drive.ClearLog();
    script.Clear();
    Choose("1");
    page->PressButton(1005);
    EXPECT_EQ(script.Messages(), QStringList {kReadOnly});
    EXPECT_TRUE(Writes().isEmpty());
}

// In control modes 2 and 3 18-00 opens at 1.00 whatever the project holds,
// and its button sends that; an untouched OK keeps the project's value.
TEST_F(OrcaPageRows, LowSpeedGainIsOneInControlModes2And3)
{
    for (const int mode : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        frame.m_nControlMode = mode;
        doc.m_Params[18].entries[0].value = "0.5";
        const auto editor = Open(18, 0);
        const bool fixed = mode == 2 || mode == 3;
        EXPECT_EQ(editor->Page(0)->EditOf(0)->text(), fixed ? "1.00" : "0.50");
        drive.ClearLog();
        script.Clear();
        Choose("1");
        editor->Page(0)->PressButton(1005);
        EXPECT_EQ(Writes(), QStringList {fixed ? "1:1200=100" : "1:1200=50"});
        editor->PressButton(IDOK);
        EXPECT_EQ(Value(18, 0), "0.5");
    }
}

TEST_F(OrcaPageRows, RangeTextsOfGroups17And22FollowTheVoltageClass)
{
    const struct {
        int group, staticId;
        Drive drive;
        const char* text;
    } cases[] = {
        {17, 1077, Class2, "0.0-255.0"}, {17, 1077, Class4, "0.0-510.0"}, {17, 1077, Class3, "0.0-510.0"},
        {17, 1002, Class2, "50~240"},    {17, 1002, Class4, "100~480"},   {22, 1076, Class2, "50~240"},
        {22, 1076, Class4, "100~480"},   {22, 1076, Class3, "100~480"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeText(c.group, c.staticId, c.drive), c.text) << c.group << " class " << c.drive.vclass;
}

TEST_F(OrcaPageRows, TypingFiltersOfGroups16To22)
{
    const struct {
        int group, tab, row;
        Drive drive;
        const char* kept;
        const char* typed;
        const char* result;
    } cases[] = {
        {16, 0, 0, Class4, "60", "65", "65"}, // OK and the button take 65 and 66
        {16, 0, 0, Class4, "60", "64", "64"},
        {16, 0, 5, Class4, "5", "8", "8"}, // beyond the range: OK and the button judge it
        {17, 0, 1, Class4, "1.23", "1.234", "1.234"},
        {17, 0, 3, Class2, "200.0", "255.5", "255.5"},
        {17, 0, 3, Class4, "200.0", "500.0", "500.0"},
        {17, 0, 4, Hz01, "60.0", "400.5", "400.5"}, // 1200.0 in the 0.1 Hz mode
        {17, 0, 5, Class4, "100", "10a", "100"},
        {17, 0, 8, Class4, "45", "4x", "45"},      // no limits, but a letter is no number's
        {17, 0, 8, Class4, "45", "4000", "4000"},
        {17, 0, 9, Class4, "", "0", "0"},          // the start of 0.01
        {18, 0, 0, Class4, "1.00", "2.51", "2.51"},
        {18, 0, 0, Class4, "1.2", "1.234", "1.234"}, // a paste with a decimal too many
        {18, 0, 0, Class4, "-1", "-12", "-12"},     // a sign stands where no value is negative
        {18, 0, 1, Class4, "", "-", "-"},          // on its way; no value at OK
        {18, 0, 1, Class4, "0.5", "-0.5", "-0.5"},
        {18, 0, 1, Class4, "-1.00", "-1.5", "-1.5"},
        {18, 0, 3, Class4, "1.0", "10.5", "10.5"},
        {18, 0, 5, Class4, "100", "0", "0"},
        {19, 0, 0, Class4, "", "1", "1"},          // the start of 10
        {19, 0, 0, Class4, "5", "50", "50"},
        {19, 0, 0, Class4, "100", "100.5", "100.5"},
        {20, 0, 4, Class4, "300", "301", "301"},
        {20, 0, 5, Class4, "", "0", "0"},          // the filter takes 0, the checks do not
        {20, 0, 8, Class4, "0.5", "0.501", "0.501"},
        {20, 0, 9, Class4, "2.5", "2.56", "2.56"},
        {20, 0, 9, Class4, "2.5", "2.5.", "2.5."},
        {20, 0, 1, Class4, "", "0", "0"},
        {20, 1, 8, Class4, "5", "11", "11"},
        {20, 1, 8, Class4, "5", "-5", "-5"},
        {20, 2, 9, Class4, "1", "0", "0"},
        {21, 0, 3, Class4, "0", "-121", "-121"},
        {21, 0, 9, Class4, "12.3", "12.34", "12.34"},
        {21, 0, 9, Class4, "", "0", "0"},
        {21, 0, 9, Class4, "100", "100.5", "100.5"},
        {21, 1, 0, Class4, "12", "-12", "-12"},
        {22, 0, 1, Class2, "200.0", "240.5", "240.5"},
        {22, 0, 1, Class4, "200.0", "480.0", "480.0"},
        {22, 0, 3, Class4, "50", "1", "1"},
        {22, 0, 6, Class4, "50.0", "0.5", "0.5"}, // OK takes 0.0~400.0
        {22, 0, 8, Class4, "5", "-7", "-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.group, c.tab, c.row, c.drive, c.kept, c.typed), c.result)
            << c.group << " tab " << c.tab << " row " << c.row << " \"" << c.typed << "\"";
    EXPECT_TRUE(script.Messages().isEmpty());
}

// A lone minus in a signed int edit is the start of a negative value: it
// stands, without a word from the exchange, and the write button judges the
// number typed on.
TEST_F(OrcaPageRows, ALoneMinusInASignedIntEditStands)
{
    for (const auto& [group, tab, row] : {std::tuple {20, 1, 8}, std::tuple {21, 2, 4}}) {
        script.Clear();
        EXPECT_EQ(Typed(group, tab, row, Class4, "5", "-"), "-") << group;
        EXPECT_EQ(script.Messages(), QStringList {}) << group;
    }
    // Outside -9999 to 9999 too: the profile points' own exchange refuses it
    // at OK and at the button, not while typing.
    script.Clear();
    EXPECT_EQ(Typed(21, 1, 0, Class4, "5", "10000"), "10000");
    EXPECT_EQ(script.Messages(), QStringList {});
}

} // namespace
