/*
 * Checks how the parameter list is filled from the project's table and how single groups of rows
 * are rewritten later. The fixture joins a frame, a document and a view; the tests set fields of
 * the first two, call FillList or RefreshGroupRows on the view, then compare the list's texts and
 * often the document's values as well. Some texts are shown only, while values taken from the
 * drive are also written into the document, so both sides matter. Rows exist only once
 * OnInitialUpdate has run, which Open does after building the view on its document.
 */
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterview.h"
#include "orca/valueformat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using orca::CMainFrame;
using orca::COrcaDoc;
using orca::CParameterView;
using orca::ParamTable;

// The standard table's groups 00 to 25.
constexpr int kGroups = 26;

// The texts of list columns 0, 1 and 2 in that order. The defaulted comparison covers all three,
// so one EXPECT_EQ checks a whole row.
struct Row {
    QString description, factory, value;
    bool operator==(const Row&) const = default;
};

class ParameterViewTest : public ::testing::Test {
protected:
    // May be called again within a test: the document and view are replaced, but the frame stays,
    // so its model, link and drive fields carry over. Frame fields that the first fill should see
    // must be set before the call.
    void Open(int voltageClass = 4)
    {
        frame.m_nVoltageClass = voltageClass;
        doc = std::make_unique<COrcaDoc>(voltageClass, QStringLiteral(ORCA_APP_DIR));
        view = std::make_unique<CParameterView>(doc.get(), &frame);
        view->OnInitialUpdate();
    }

    Row RowAt(int row) const
    {
        const auto& list = view->m_wndList;
        return {list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)};
    }
    // Returns copies of the texts, so a snapshot taken before a refresh can be compared with one
    // taken after it.
    std::vector<Row> AllRows() const
    {
        std::vector<Row> rows;
        for (int row = 0; row < view->m_wndList.GetItemCount(); ++row)
            rows.push_back(RowAt(row));
        return rows;
    }
    // Entry is an index into the group, not a parameter number. The header takes one row: group 5
    // has its header at row 124, so its entry 0 is at 125. The count comes from the document's
    // table, which must therefore have the shape the list was filled with.
    int RowOf(int group, int entry) const { return orca::HeaderRowOf(doc->m_Params, group) + 1 + entry; }
    // A drive table shaped like the document's groups 00-22, every value "7".
    ParamTable DriveTable(int groups = 23) const
    {
        // Copies the first groups of the document's table, so Open must have run and groups must
        // not exceed the table's size.
        ParamTable drive(doc->m_Params.begin(), doc->m_Params.begin() + groups);
        for (auto& group : drive)
            for (auto& entry : group.entries)
                entry.value = QStringLiteral("7");
        return drive;
    }

    // Members are destroyed in reverse order, so the view goes before the document and the frame
    // it was given pointers to.
    CMainFrame frame;
    std::unique_ptr<COrcaDoc> doc;
    std::unique_ptr<CParameterView> view;
};

TEST_F(ParameterViewTest, ShowsAHeaderRowAndTheEntriesOfEveryGroupOfBothDataFiles)
{
    frame.m_strModel = QStringLiteral("Orca-4003-H3"); // 13-00 holds its code
    for (int voltageClass : {2, 4}) {
        SCOPED_TRACE(voltageClass);
        Open(voltageClass);
        const auto& list = view->m_wndList;
        ASSERT_EQ(int(doc->m_Params.size()), kGroups);
        ASSERT_EQ(list.GetColumnCount(), 3);
        EXPECT_EQ(list.horizontalHeaderItem(0)->text(), "Parameter Description");
        EXPECT_EQ(list.horizontalHeaderItem(1)->text(), "Factory Setting");
        EXPECT_EQ(list.horizontalHeaderItem(2)->text(), "Current Value");
        EXPECT_EQ(list.GetColumnWidth(0), 600);
        EXPECT_EQ(list.GetColumnWidth(1), 200);
        EXPECT_EQ(list.GetColumnWidth(2), 200);

        // Runs through the list alongside the table: each header advances it by one, then each
        // entry does.
        int row = 0;
        for (int g = 0; g < kGroups; ++g) {
            const auto& group = doc->m_Params[g];
            // The shipped tables put their headers where the list expects them.
            EXPECT_TRUE(orca::CParamListCtrl::IsGroupHeaderRow(row)) << g;
            EXPECT_EQ(orca::HeaderRowOf(doc->m_Params, g), row);
            EXPECT_EQ(list.GetItemText(row++, 0), QStringLiteral(" ") + group.name);
            for (const auto& entry : group.entries)
                EXPECT_EQ(RowAt(row++), (Row {entry.description, entry.factory, entry.value}));
        }
        EXPECT_EQ(list.GetItemCount(), row);
        // 26 header rows and 758 entries. A data file that gains or loses an entry changes this
        // number, and the header row below if the entry is in groups 00 to 04.
        EXPECT_EQ(list.GetItemCount(), 784);
        EXPECT_EQ(orca::HeaderRowOf(doc->m_Params, 5), 124);
    }
}

TEST_F(ParameterViewTest, ModelCodeOf1300AndLinkMarkOf1301)
{
    // 13-00 keeps the project's own model code; "--" and the zeros of a
    // project without a model are shown only.
    const struct {
        const char* model;
        int linked;
        const char* code;     // 13-00 factory text and shown value
        const char* value1300; // 13-00 in the document
        const char* shown1301;
    } cases[] = {
        {"", 0, "0000", "0", "1.0"},
        {"Orca-2015-H3", 0, "2015", "2015", "1.0"},
        {"Orca-201-H", 0, "201", "201", "1.0"},
        {"Orca-4003-H3", 1, "4003", "4003", "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        frame.m_strModel = QString::fromLatin1(c.model);
        frame.m_bLinked = c.linked;
        Open();
        EXPECT_EQ(RowAt(RowOf(13, 0)).factory, c.code);
        EXPECT_EQ(RowAt(RowOf(13, 0)).value, c.code);
        EXPECT_EQ(doc->m_Params[13].entries[0].value, c.value1300);
        EXPECT_EQ(RowAt(RowOf(13, 1)).value, c.shown1301);
        view->RefreshGroupRows(13); // as a new parameter frame does after FillList
        EXPECT_EQ(RowAt(RowOf(13, 1)).value, c.shown1301);
        // The mark "--" of a linked project exists in the list only; the document still holds 1.0
        // after both the fill and the refresh.
        EXPECT_EQ(doc->m_Params[13].entries[1].value, "1.0");
        EXPECT_EQ(frame.m_strModel, c.model);
    }
}

TEST_F(ParameterViewTest, FactoryTextsFollowTheDrivesVoltageClassAndValuesStay)
{
    Open(2);
    // Stays -1 if no description starts with 01-03, which the ASSERT_GE below turns into a failure
    // before the row is used.
    int row = -1;
    const auto& group1 = doc->m_Params[1].entries;
    for (int k = 0; k < int(group1.size()); ++k)
        if (group1[k].description.startsWith(QStringLiteral("01-03")))
            row = RowOf(1, k);
    ASSERT_GE(row, 0);
    EXPECT_EQ(RowAt(row).factory, "220.0");

    doc->m_Params[1].entries[0].value = QStringLiteral("12");
    // Only the frame's class changes; the document was built for class 2. The refilled factory
    // text goes from 220.0 to 440.0 while the edited value 12 stays.
    frame.m_nVoltageClass = 4;
    view->FillList();
    EXPECT_EQ(RowAt(row).factory, "440.0");
    EXPECT_EQ(RowAt(RowOf(1, 0)).value, "12");
}

TEST_F(ParameterViewTest, FillListTakesTheDrivesValuesItHolds)
{
    Open();
    doc->m_Params[23].entries[0].value = QStringLiteral("doc23");
    doc->m_Params[2].entries[0].value = QStringLiteral("doc2");
    frame.m_bDriveRead = 1;
    // Groups 23 and 24 never come from the drive, even when a table holds them.
    frame.m_DriveParams = DriveTable(25);
    view->FillList();
    EXPECT_EQ(RowAt(RowOf(0, 0)).value, "7");
    EXPECT_EQ(RowAt(RowOf(22, 0)).value, "7");
    EXPECT_EQ(RowAt(RowOf(23, 0)).value, "doc23");
    // The fill also stores the drive's value in the document, not just in the list.
    EXPECT_EQ(doc->m_Params[0].entries[0].value, "7");

    // A drive table of two groups, the second short of entries, leaves the
    // document's values where it has none.
    Open();
    doc->m_Params[1].entries.back().value = QStringLiteral("doc1");
    doc->m_Params[2].entries[0].value = QStringLiteral("doc2");
    // Holds groups 0 and 1 only. m_bDriveRead is still 1 from above, since Open leaves it alone.
    // FillList takes values entry by entry here: entry 0 of group 1 becomes 7, while its last
    // entry, missing from the drive's group, keeps doc1.
    frame.m_DriveParams = DriveTable(2);
    frame.m_DriveParams[1].entries.pop_back();
    view->FillList();
    EXPECT_EQ(RowAt(RowOf(1, 0)).value, "7");
    EXPECT_EQ(RowAt(RowOf(1, int(doc->m_Params[1].entries.size()) - 1)).value, "doc1");
    EXPECT_EQ(RowAt(RowOf(2, 0)).value, "doc2");
    EXPECT_EQ(view->m_wndList.GetItemCount(), 784);
}

TEST_F(ParameterViewTest, FillListKeepsTheDocumentsTextsWhereTheFactoryTableIsShort)
{
    Open();
    // Leaves factory groups 0 to 2, the last one an entry short, so both a missing entry and a
    // missing group (5) are tried.
    doc->m_Params400.resize(3);
    doc->m_Params400[2].entries.pop_back();
    const auto& last2 = doc->m_Params[2].entries.back();
    // A copy, because last2 refers into the table FillList works on; comparing with the reference
    // would not notice a changed text.
    const QString factory2 = last2.factory;
    doc->m_Params[5].entries[0].factory = QStringLiteral("own");
    view->FillList();
    EXPECT_EQ(RowAt(RowOf(2, int(doc->m_Params[2].entries.size()) - 1)).factory, factory2);
    EXPECT_EQ(RowAt(RowOf(5, 0)).factory, "own");
}

TEST_F(ParameterViewTest, RefreshGroupRowsRewritesOnlyThatGroup)
{
    Open();
    const std::vector<Row> before = AllRows();
    // Both groups change in the document but only 5 is refreshed, so group 6 must go on showing
    // its old values in the list.
    for (int g : {5, 6})
        for (auto& entry : doc->m_Params[g].entries)
            entry.value = QStringLiteral("changed");
    view->RefreshGroupRows(5);
    const std::vector<Row> after = AllRows();
    ASSERT_EQ(after.size(), before.size());
    // The half-open range from first to end covers the entries of group 5 without its header,
    // which has to stay as it was.
    const int first = orca::HeaderRowOf(doc->m_Params, 5) + 1;
    const int end = orca::HeaderRowOf(doc->m_Params, 6);
    for (int row = 0; row < int(after.size()); ++row) {
        SCOPED_TRACE(row);
        if (row >= first && row < end)
            EXPECT_EQ(after[row].value, "changed");
        else
            EXPECT_EQ(after[row], before[row]);
    }

    // Groups past the table change nothing.
    view->RefreshGroupRows(kGroups);
    view->RefreshGroupRows(-1);
    EXPECT_EQ(AllRows(), after);
}

TEST_F(ParameterViewTest, RefreshGroupRowsTakesTheDrivesValuesUnlessTheEditorStores)
{
    Open();
    frame.m_DriveParams = DriveTable();
    doc->m_Params[1].entries[0].value = QStringLiteral("doc");
    // Values held after a Compare or a failed Read stay out of the project.
    view->RefreshGroupRows(1);
    EXPECT_EQ(RowAt(RowOf(1, 0)).value, "doc");
    // The drive's values are taken only with m_bDriveRead set and m_bRefreshFromDoc clear. The
    // steps here try 0/0, 1/1 and 1/0 in turn, and only the last shows 7.
    frame.m_bDriveRead = 1; // a Read carrying them in
    frame.m_bRefreshFromDoc = 1;
    view->RefreshGroupRows(1);
    EXPECT_EQ(RowAt(RowOf(1, 0)).value, "doc");

    frame.m_bRefreshFromDoc = 0;
    view->RefreshGroupRows(1);
    EXPECT_EQ(RowAt(RowOf(1, 0)), (Row {doc->m_Params[1].entries[0].description, "F", "7"}));
    EXPECT_EQ(doc->m_Params[1].entries[0].value, "7");
    EXPECT_EQ(doc->m_Params[1].entries[0].factory, "F");

    // A drive group shorter than the document's, or a group the drive table
    // lacks, shows the document.
    frame.m_DriveParams[2].entries.pop_back();
    // The drive's group still has a 7 for this entry, yet doc2 is shown: a refresh passes over the
    // whole group when it is short, unlike FillList, which takes the entries that are there.
    doc->m_Params[2].entries[0].value = QStringLiteral("doc2");
    view->RefreshGroupRows(2);
    EXPECT_EQ(RowAt(RowOf(2, 0)).value, "doc2");
    // DriveTable() ends at group 22, so the drive has nothing for group 24.
    doc->m_Params[24].entries[0].value = QStringLiteral("doc24");
    view->RefreshGroupRows(24);
    EXPECT_EQ(RowAt(RowOf(24, 0)).value, "doc24");
}

// The group editor's OK that moves the project's 00-31 refreshes group 00
// alone: the factory column of every group follows the unit.
TEST_F(ParameterViewTest, FactoryColumnFollowsTheProjectsUnitInEveryGroup)
{
    Open();
    // RowOf wants an index, so EntryOf first turns the parameter number into one. The picked rows
    // include 06-01, outside the refreshed group 00, and 00-12, whose 100.0 is the same in either
    // unit.
    const auto factories = [this] {
        QStringList texts;
        for (const auto& [group, parameter] : {std::pair {0, 8}, {0, 18}, {6, 1}, {0, 12}})
            texts << RowAt(RowOf(group, orca::EntryOf(group, parameter))).factory;
        return texts;
    };
    const QStringList hundredths {"0.00", "6.00", "0.00", "100.0"};
    const QStringList tenths {"0.0", "6.0", "0.0", "100.0"};
    EXPECT_EQ(factories(), hundredths);
    frame.m_bRefreshFromDoc = 1; // the editor storing
    // Goes to tenths and back to hundredths, so 6.00 becomes 6.0 and then 6.00 again, showing that
    // the first change is not final.
    for (const auto& [unit, expected] : {std::pair {"1", tenths}, {"0", hundredths}}) {
        doc->m_Params[0].entries[size_t(orca::EntryOf(0, 31))].value = QString::fromLatin1(unit);
        view->RefreshGroupRows(0);
        EXPECT_EQ(factories(), expected) << unit;
    }
}

TEST_F(ParameterViewTest, RefreshShows1300AsTheModelCodeOfItsIndex)
{
    Open();
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"35", "4003"}, {"7", "2015"}, {"4003", "4003"}, {"99", "99"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        doc->m_Params[13].entries[0].value = QString::fromLatin1(c.value);
        view->RefreshGroupRows(13);
        EXPECT_EQ(RowAt(RowOf(13, 0)).value, c.shown);
        // The translation is for display; the document keeps the index.
        EXPECT_EQ(doc->m_Params[13].entries[0].value, c.value);
    }
    EXPECT_EQ(orca::ModelCodeText(1), "2001");
    EXPECT_EQ(orca::ModelCodeText(54), "4375");
    // Indices have gaps: 18 lies between 1 and 54, which have codes, but gives an empty text.
    EXPECT_EQ(orca::ModelCodeText(18), "");
}

TEST_F(ParameterViewTest, RefreshBeforeTheRowsExistChangesNothing)
{
    frame.m_nVoltageClass = 4;
    doc = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
    // Built by hand instead of through Open, because Open would call OnInitialUpdate and fill the
    // list.
    view = std::make_unique<CParameterView>(doc.get(), &frame);
    view->RefreshGroupRows(0);
    view->RefreshGroupRows(25);
    EXPECT_EQ(view->m_wndList.GetItemCount(), 0);
}

} // namespace
