// The pages of groups 23 to 25 against linked virtual drives: what each row
// shows, sends, accepts at OK and stores, the typing filters with and without
// the exchange's verdict, the rows the control mode offers, writes while the
// drive runs, every row written and read back over the link.
#include "common/modbus.h"
#include "orca/drivelink.h"
#include "orcapagerows.h"
#include "params/paramlabel.h"
#include "params/valuetext.h"
#include "platform/tabctrl.h"

#include <QPushButton>

namespace {

using orca::COrcaGroupDlg;
using orca::ParamAttributes;


TEST_F(OrcaPageRows, Group23)
{
    const RowCase cases[] = {
        // 23-00 and 23-01: typed within their ranges, never checked.
        {0, 0, "5000", Hz001, "5000", nullptr, "", false, "5000"}, // below the range it is typed within
        {0, 1, "43733", Hz001, "43733", nullptr, "1701=43733", true, "43733"},
        {0, 2, "2", Hz001, "2", nullptr, "1702=2", true, "2"},
        {0, 2, "3", Hz001, "3", nullptr, "", false, "3"}, // a button never sends what OK refuses
        {0, 4, "200", Hz001, "200", nullptr, "1704=200", true, "200"},
        {0, 7, "65535", Hz001, "65535", nullptr, "1707=65535", true, "65535"},
        {0, 5, "abc", Hz001, "0", nullptr, "", false, "abc"}, // shown as 0, never sent as 0
        {1, 0, "65535", Hz001, "65535", nullptr, "170a=65535", true, "65535"},
        {1, 9, "70000", Hz001, "70000", nullptr, "", false, "70000"},
        {6, 9, "12", Hz001, "12", nullptr, "1745=12", true, "12"},
        // 23-70 and 23-73: any whole number, negatives in two's complement;
        // one that does not fit a register is not cut to fit.
        {7, 0, "-1", Hz001, "-1", nullptr, "1746=65535", true, "-1"},
        {7, 3, "-32768", Hz001, "-32768", nullptr, "1749=32768", true, "-32768"},
        {7, 3, "-40000", Hz001, "-40000", nullptr, "", false, "-40000"},
        {7, 6, "-1", Hz001, "-1", nullptr, "", false, "-1"},
        {7, 7, "1", Hz001, "1", "3", "174d=3", true, "3"},
        {7, 8, "2", Hz001, "2", nullptr, "174e=2", true, "2"},
    };
    for (const RowCase& c : cases)
        Run(23, c);
}

TEST_F(OrcaPageRows, Group24)
{
    const RowCase cases[] = {
        {0, 0, "--", Hz001, "0", nullptr, "1800=0", true, "--"},
        {0, 0, "1", Class2, "1", "4", "1800=4", true, "4"},
        {0, 1, "1", Hz001, "1", nullptr, "1801=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(24, c);
}

TEST_F(OrcaPageRows, Group25)
{
    const RowCase cases[] = {
        // 25-00: the project's text as it stands, written as its whole number.
        {0, 0, "123", Hz001, "123", nullptr, "1900=123", true, "123"},
        {0, 0, "abc", Hz001, "abc", nullptr, "", false, "abc"},
        {0, 0, "-1", Hz001, "-1", nullptr, "1900=65535", true, "-1"},
        {0, 1, "9800", Hz001, "9800", nullptr, "1901=9800", true, "9800"},
        {0, 1, "10201", Hz001, "10201", nullptr, "", false, "10201"},
        {0, 2, "2", Hz001, "2", "1", "1902=1", true, "1"},
        {0, 4, "-20", Hz001, "-20", nullptr, "1904=65516", true, "-20"},
        {0, 6, "21", Hz001, "21", nullptr, "", false, "21"},
        {0, 7, "-32768", Hz001, "-32768", nullptr, "1907=32768", true, "-32768"},
        {0, 3, "-1", Hz001, "-1", nullptr, "", false, "-1"},
        {0, 10, "-1", Hz001, "-1", nullptr, "190a=65535", true, "-1"}, // button 1031
        {1, 0, "-32768", Class2, "-32768", nullptr, "190b=32768", true, "-32768"},
        {1, 6, "32768", Hz001, "32768", nullptr, "", false, "32768"},
        {1, 7, "-1", Hz001, "-1", nullptr, "", false, "-1"},
        {1, 7, "65535", Hz001, "65535", nullptr, "1912=65535", true, "65535"},
        {3, 5, "-1", Hz001, "-1", nullptr, "", false, "-1"},  // 25-36 unsigned
        {3, 6, "-1", Hz001, "-1", nullptr, "1925=65535", true, "-1"}, // 25-37 signed
        {4, 9, "-5", Hz001, "-5", nullptr, "1932=65531", true, "-5"},
        {5, 4, "-5", Hz001, "-5", nullptr, "1937=65531", true, "-5"},
        {5, 5, "-5", Hz001, "-5", nullptr, "", false, "-5"},
        {6, 9, "65535", Hz001, "65535", nullptr, "1946=65535", true, "65535"},
        {7, 0, "-1", Hz001, "-1", nullptr, "1947=65535", true, "-1"},
        {7, 3, "70000", Hz001, "70000", nullptr, "", false, "70000"},
        {7, 4, "-1", Hz001, "-1", nullptr, "", false, "-1"},
        {7, 8, "0", Hz001, "0", "4", "194f=4", true, "4"},
    };
    for (const RowCase& c : cases)
        Run(25, c);
}

// Every page takes a whole number of the row's places, a sign where the
// row's range has negative values, an emptied edit; no letter, no point.
// A number beyond the range stands, without a message of the exchange.
TEST_F(OrcaPageRows, TypingFiltersOfGroups23To25)
{
    const struct {
        int group, tab, row;
        const char* kept;
        const char* typed;
        const char* result;
    } cases[] = {
        {23, 0, 0, "20000", "5", "5"},
        {23, 0, 0, "20000", "1", "1"},
        {23, 0, 0, "20000", "12000", "12000"},
        {23, 0, 1, "43733", "43732", "43732"},
        {23, 0, 2, "0", "3", "3"},
        {23, 0, 4, "120", "120a", "120"},
        {23, 0, 4, "120", "", ""},
        {23, 1, 4, "120", "120a", "120"},
        {23, 1, 4, "120", "65536", "65536"},
        {23, 1, 4, "120", "655360", "655360"},
        {23, 7, 0, "0", "-1", "-1"}, // no filter
        {23, 7, 1, "0", "-1", "-1"},
        {25, 0, 1, "10000", "9", "9"},
        {25, 0, 1, "10000", "10200", "10200"},
        {25, 0, 1, "10000", "10201", "10201"},
        {25, 0, 4, "0", "-20", "-20"},
        {25, 0, 4, "0", "-21", "-21"},
        {25, 0, 4, "5", "-", "-"}, // the sign of -20
        {25, 0, 0, "0", "any text", "0"}, // a letter, a space: no number's
        {25, 0, 0, "0", "-070000", "-070000"},
        {25, 1, 4, "5", "", ""},
        {25, 1, 4, "5", "40000", "40000"},
        {25, 1, 8, "5", "40000", "40000"},
        {25, 2, 1, "5", "12a", "5"},
        {25, 4, 0, "0", "-", "-"},
        {25, 4, 0, "0", "-5", "-5"},
        {25, 7, 3, "0", "-70000", "-70000"}, // no filter
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.group, c.tab, c.row, Hz001, c.kept, c.typed), c.result)
            << c.group << " tab " << c.tab << " row " << c.row << " \"" << c.typed << "\"";
    EXPECT_EQ(script.Messages(), QStringList());
}

// A text left in an edit that the exchange cannot take (an emptied int
// edit) stops the page's writes before the station dialog, and the
// editor's OK on that tab, ahead of a value out of range on an earlier tab,
// naming the row and its range.
TEST_F(OrcaPageRows, TextsTheExchangeRefusesStopWritesAndOk)
{
    const auto editor = Open(25, 0);
    editor->Page(0)->EditOf(1)->setText("9800");
    editor->Page(0)->TextOf(0) = "kept as typed";
    editor->Page(0)->UpdateData(FALSE);
    editor->Page(2)->EditOf(1)->setText("");
    script.Clear();
    Choose("1");
    editor->Page(2)->PressButton(1005 + 5);
    const QStringList emptied {"Beyond the range !\n25-22 Extended setting 22: 0~65535"};
    EXPECT_EQ(script.Messages(), emptied);
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(Writes().isEmpty());

    const orca::ParamTable before = doc.m_Params;
    editor->Page(0)->NumberOf(4) = 21; // 25-04 beyond 20
    editor->Page(0)->UpdateData(FALSE);
    script.Clear();
    editor->PressButton(IDOK);
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(editor->m_tab->GetCurSel(), 2);
    EXPECT_EQ(script.Messages(), emptied);
    EXPECT_EQ(doc.m_Params, before);

    editor->Page(2)->EditOf(1)->setText("12");
    script.Clear();
    editor->PressButton(IDOK);
    EXPECT_EQ(editor->m_tab->GetCurSel(), 0);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n25-04 Extended setting 4: -20~20"});
    EXPECT_EQ(doc.m_Params, before);

    editor->Page(0)->EditOf(4)->setText("-20");
    editor->PressButton(IDOK);
    ASSERT_TRUE(editor->IsEnded());
    EXPECT_EQ(Value(25, 0), "kept as typed");
    EXPECT_EQ(Value(25, 1), "9800");
    EXPECT_EQ(Value(25, 4), "-20");
    EXPECT_EQ(Value(25, 22), "12");
    EXPECT_EQ(refreshed, std::vector<int> {25});
}

TEST_F(OrcaPageRows, OkOfGroup23StopsAtTheFirstPageOutOfRange)
{
    const orca::ParamTable before = doc.m_Params;
    const auto editor = Open(23, 75);
    editor->Page(4)->NumberOf(3) = 70000; // 23-43
    editor->Page(4)->UpdateData(FALSE);
    editor->Page(7)->ComboOf(7)->setCurrentIndex(1);
    editor->PressButton(IDOK);
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(editor->m_tab->GetCurSel(), 4);
    EXPECT_FALSE(editor->Page(4)->isHidden());
    EXPECT_TRUE(editor->Page(7)->isHidden());
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n23-43 Pump setting 43: 0~65535"});
    EXPECT_EQ(doc.m_Params, before);
}

// Rows are offered by the control mode's column alone: 13-06 at 0 changes
// nothing on these pages. A row the mode does not offer has its own button
// and value control disabled, nothing else.
TEST_F(OrcaPageRows, RowsOfGroups23To25FollowTheControlModeAlone)
{
    frame.m_nControlMode = 2;
    auto& mode = doc.m_ParamAttr.columns[size_t(ParamAttributes::ModeColumn(2))];
    mode[671] = '2'; // 23-74
    mode[677] = '2'; // 24-01
    mode[678] = '2'; // 25-00
    mode[688] = '2'; // 25-10
    for (const int index : {667, 676, 679, 757})
        doc.m_ParamAttr.columns[size_t(ParamAttributes::kRestricted)][size_t(index)] = '2';
    const struct {
        int group, tab;
        std::vector<int> disabled; // the rows
    } cases[] = {{23, 7, {4}}, {24, 0, {1}}, {25, 0, {0, 10}}, {25, 7, {}}};
    for (const int param1306 : {1, 0}) {
        frame.m_nParam1306 = param1306;
        for (const auto& c : cases) {
            const auto editor = Open(c.group, 0);
            CParamPage* page = editor->Page(c.tab);
            for (int row = 0; row < page->RowCount(); ++row) {
                const bool offered = std::find(c.disabled.begin(), c.disabled.end(), row) == c.disabled.end();
                QWidget* control = page->Row(row).control == ControlKind::Combo
                                       ? static_cast<QWidget*>(page->ComboOf(row))
                                       : page->EditOf(row);
                EXPECT_EQ(page->ButtonOf(row)->isEnabled(), offered) << c.group << " row " << row << " " << param1306;
                EXPECT_EQ(control->isEnabled(), offered) << c.group << " row " << row << " " << param1306;
            }
        }
    }
    const auto editor = Open(25, 0);
    EXPECT_EQ(editor->Page(0)->ButtonOf(10), editor->Page(0)->GetDlgItem(1031));
    EXPECT_EQ(editor->Page(0)->EditOf(10), editor->Page(0)->GetDlgItem(1043));
    EXPECT_EQ(editor->Page(0)->EditOf(0), editor->Page(0)->GetDlgItem(1044));
}

// No row of these groups asks whether the drive runs, not even one the
// attributes mark as written only while stopped.
TEST_F(OrcaPageRows, RowsOfGroups23To25AreWrittenWhileTheDriveRuns)
{
    for (const int index : {597, 676, 678, 757})
        doc.m_ParamAttr.columns[size_t(ParamAttributes::kWriteCondition)][size_t(index)] = '1';
    drive.SetRunning(1, true);
    drive.SetRunning(3, true);
    const struct {
        int group, tab, row;
        const char* written;
    } cases[] = {{23, 0, 0, "1700=10000"}, {24, 0, 0, "1800=0"}, {25, 0, 0, "1900=0"}, {25, 7, 8, "194f=0"}};
    Choose("1,3");
    for (const auto& c : cases) {
        const auto editor = Open(c.group, 0);
        drive.ClearLog();
        script.Clear();
        editor->Page(c.tab)->PressButton(editor->Page(c.tab)->ButtonIdOf(c.row));
        QStringList requests;
        for (const auto& entry : drive.Log())
            requests << QString::number(entry.request[1]);
        EXPECT_EQ(requests, QStringList({"6", "6"})) << c.written;
        EXPECT_EQ(Writes(), QStringList({QStringLiteral("1:") + c.written, QStringLiteral("3:") + c.written}));
        EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
    }
}

TEST_F(OrcaPageRows, MarksTheOpenedEntryAndWritesOnlyFromItsButtons)
{
    const struct {
        int group, entry, tab, row; // -1: no row of that tab
    } cases[] = {{23, 75, 7, 5}, {25, 10, 0, 10}, {25, 75, 7, 4}, {24, 1, 0, 1}};
    for (const auto& c : cases) {
        const auto editor = Open(c.group, c.entry);
        CParamPage* page = editor->Page(c.tab);
        page->grab(); // paints
        for (int row = 0; row < page->RowCount(); ++row)
            EXPECT_EQ(page->LabelOf(row)->IsHighlighted(), row == c.row) << c.group << " " << c.entry << " " << row;
    }
    EXPECT_EQ(Open(25, 10)->Page(0)->LabelIdOf(10), 1027);

    // 25a takes the commands 1005 to 1031; only its eleven buttons write.
    const auto editor = Open(25, 0);
    Choose("1");
    drive.ClearLog();
    for (const int id : {1015, 1026, 1027, 1030})
        editor->Page(0)->OnWriteButton(id);
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(drive.Log().empty());
}

// Every row of groups 23 to 25 written from its page with a value of its
// own reads back over the link as the text OK stores (negatives as their
// two's complement).
TEST_F(OrcaPageRows, EveryRowOfGroups23To25ReadsBackAsStored)
{
    for (int reg = 0x1700; reg < 0x1A00; ++reg)
        drive.SetRegister(1, reg, 0x7777);
    Choose("1");
    for (int group = 23; group <= 25; ++group) {
        SCOPED_TRACE(group);
        script.Clear();
        const auto editor = Open(group, 0);
        int rows = 0;
        for (CParamPage* page : editor->Pages()) {
            for (int row = 0; row < page->RowCount(); ++row, ++rows) {
                const ParamRow& r = page->Row(row);
                const int entry = page->EntryBase() + row;
                if (r.control == ControlKind::Combo) {
                    page->ComboOf(row)->setCurrentIndex(page->ComboOf(row)->count() - 1);
                } else {
                    // Inside the row's typing range: a negative one where it may be.
                    const Limits& range = *r.filter.limits.For({}).value;
                    const int value = r.filter.kind == FilterKind::None ? -entry - 1
                                      : range.lo < 0                    ? -entry - 1
                                                                        : std::max(int(range.lo), std::min(entry + 1, int(range.hi)));
                    page->EditOf(row)->setText(QString::number(value));
                    ASSERT_EQ(page->EditOf(row)->text(), QString::number(value)) << entry;
                }
                page->PressButton(page->ButtonIdOf(row));
            }
        }
        editor->PressButton(IDOK);
        ASSERT_TRUE(editor->IsEnded());
        EXPECT_EQ(script.Messages(), QStringList(rows, QStringLiteral("Write successful !")));
        EXPECT_EQ(rows, int(doc.m_Params[size_t(group)].entries.size()));

        BYTE request[8];
        orca::CDriveLink::BuildReadRequest(1, group << 8, rows, request);
        std::vector<BYTE> reply(ReadReplyLength(rows));
        ASSERT_EQ(frame.m_pPort->Transact(request, 8, reply.data(), DWORD(reply.size())), ERR_NONE);
        for (int entry = 0; entry < rows; ++entry) {
            const int value = (reply[size_t(3 + 2 * entry)] << 8) | reply[size_t(4 + 2 * entry)];
            const QString stored = Value(group, entry);
            EXPECT_EQ(value, CAtoi(stored) & 0xFFFF) << doc.m_Params[size_t(group)].entries[size_t(entry)].description.toStdString()
                                                     << " " << stored.toStdString();
            EXPECT_NE(value, 0x7777);
        }
    }
}

} // namespace
