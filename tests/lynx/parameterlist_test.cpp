// The Lynx parameter list: groups folded and unfolded by their buttons, the
// buttons beside their header rows as the list scrolls, the group editor on
// a parameter's double-click, and the printout of the list as it is laid
// out.
#include "lynx/commandids.h"
#include "lynx/grouplistctrl.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "support/filesizelimit.h"
#include "support/lynxappfixture.h"
#include "support/printtopdf.h"
#include "testing/recordingdc.h"

#include <QFileDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using lynx::CGroupListCtrl;
using lynx::CMainFrame;
using lynx::CParameterView;

// Entries of the shipped PARAM.DAT, groups 00 to 15.
constexpr int kEntries[16] = {21, 13, 11, 27, 17, 49, 48, 15, 19, 10, 23, 18, 16, 9, 48, 33};

// Fixture for tests that drive the real list in a shown main frame: clicks go to the group buttons
// or the list's viewport, and results are read back from the rows, the buttons and the document.
// Row numbers depend on which groups are folded at that moment, so the tests ask the view for
// HeaderRow() again after each fold instead of keeping an old number. With nothing folded the list
// has 16 headers and 377 parameters, 393 rows.
class LynxParameterList : public LynxFixture {
protected:
    void SetUp() override
    {
        LynxFixture::SetUp();
        Start();
        // The clicks and scroll positions below need a list that is laid out, so the frame gets a
        // size here and is shown once the document is attached.
        frame->resize(1000, 700);
        frame->AttachDocument(frame->MakeDocument(), CMainFrame::ViewParameters);
        frame->show();
    }
    void TearDown() override
    {
        // The editor is set on the class, not on one list, so it would outlive the test. A test's
        // lambda refers to that test's locals and must be dropped before they can be called upon
        // again.
        CGroupListCtrl::SetGroupEditor({});
        LynxFixture::TearDown();
    }

    CParameterView* View() const { return frame->GetParameterFrame()->GetActiveView(); }
    CGroupListCtrl* List() const { return View()->m_pList; }
    QPushButton* Button(int group) const { return List()->m_btnGroup[size_t(group)]; }
    // The list as text, one string per row with columns 1 to 3 joined by '|'. Tests take one
    // snapshot and edit it into the list they expect, so a stray change in another row shows up
    // too.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            rows << List()->GetItemText(row, 1) + u'|' + List()->GetItemText(row, 2) + u'|'
                        + List()->GetItemText(row, 3);
        return rows;
    }
    // Each shown button lies beside its group's header row.
    void ExpectButtonsBesideTheirHeaders() const
    {
        for (int g = 0; g < 16; ++g) {
            // isHidden() tells whether the button itself was hidden, not whether it is in sight.
            // Hidden buttons are passed over, so a test that cares which ones show must check that
            // itself.
            QRect header;
            if (Button(g)->isHidden() || !List()->GetItemRect(View()->HeaderRow(g), &header, LVIR_BOUNDS))
                continue;
            EXPECT_EQ(Button(g)->y(), header.top() + 2) << g;
        }
    }
    void ScrollTo(int top)
    {
        // The scroll bar clamps a value beyond its range, so the top row is read back. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        List()->verticalScrollBar()->setValue(top);
        ASSERT_EQ(List()->GetTopIndex(), top);
    }
    QPoint CellCenter(int row, int column) const
    {
        QRect cell;
        List()->GetSubItemRect(row, column, LVIR_BOUNDS, &cell);
        return cell.center();
    }
};

TEST_F(LynxParameterList, AButtonFoldsItsGroupAloneAndTheOthersFollow)
{
    const QStringList unfolded = Rows();
    ASSERT_EQ(unfolded.size(), 16 + 377);
    // Each group before 03 takes its entries plus one header row: 22 + 14 + 12 = 48.
    int header03 = 0;
    for (int g = 0; g < 3; ++g)
        header03 += kEntries[g] + 1;
    ASSERT_EQ(View()->HeaderRow(3), header03);
    EXPECT_EQ(Button(3)->text(), "-");
    ExpectButtonsBesideTheirHeaders();

    QTest::mouseClick(Button(3), Qt::LeftButton);
    QStringList folded = unfolded;
    // Only the 27 parameter rows go, from row 49 on; the header at 48 stays, and the header of 04
    // moves from 76 up to 49.
    folded.remove(header03 + 1, kEntries[3]);
    EXPECT_EQ(Rows(), folded);
    EXPECT_EQ(Button(3)->text(), "+");
    EXPECT_EQ(Doc()->m_Params[3].collapsed, 1);
    EXPECT_EQ(View()->HeaderRow(4), header03 + 1);
    ExpectButtonsBesideTheirHeaders();

    // A group refreshed while another before it is folded fills its own
    // rows; the folded group has none to fill.
    Doc()->m_Params[5].entries[2].value = QStringLiteral("7.5");
    View()->RefreshGroupRows(5);
    View()->RefreshGroupRows(3);
    // Entry 2 lies three rows below its header. With 03 folded the header of 05 is at 94 - 27 =
    // 67, so this is row 70.
    const int row0502 = View()->HeaderRow(5) + 3;
    EXPECT_EQ(List()->GetItemText(row0502, 3), "  7.5");
    EXPECT_EQ(List()->GetItemCount(), folded.size());

    QTest::mouseClick(Button(3), Qt::LeftButton);
    QStringList refreshed = unfolded;
    // Unfolding 03 puts its 27 rows back above, so the refreshed row moves from 70 to 97.
    // section() keeps the first two fields, and only the current value is replaced.
    refreshed[row0502 + kEntries[3]] = refreshed[row0502 + kEntries[3]].section(u'|', 0, 1) + "|  7.5";
    EXPECT_EQ(Rows(), refreshed);
    EXPECT_EQ(Button(3)->text(), "-");
    ExpectButtonsBesideTheirHeaders();
}

TEST_F(LynxParameterList, WithoutASelectionAButtonSelectsItsGroupsLastRow)
{
    List()->clearSelection();
    QTest::mouseClick(Button(1), Qt::LeftButton); // 01 folds: its header row is its last
    // The state must hold both bits: the row is focused as well as selected.
    EXPECT_EQ(List()->GetItemState(View()->HeaderRow(1), LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));

    QTest::mouseClick(Button(1), Qt::LeftButton); // a row is selected now: it stays
    EXPECT_EQ(List()->GetItemState(View()->HeaderRow(1), LVIS_SELECTED), UINT(LVIS_SELECTED));
    // This click folds 01 again, so that the next one unfolds it with no row selected.
    QTest::mouseClick(Button(1), Qt::LeftButton);
    List()->clearSelection();
    QTest::mouseClick(Button(1), Qt::LeftButton); // unfolded again: 01-12
    // The row before the header of 02 is the last of 01: 22 + 13 = 35.
    EXPECT_EQ(List()->GetItemState(View()->HeaderRow(2) - 1, LVIS_SELECTED), UINT(LVIS_SELECTED));
    EXPECT_EQ(List()->GetItemText(View()->HeaderRow(2) - 1, 1).trimmed().left(5), "01-12");
}

TEST_F(LynxParameterList, ButtonsFollowTheScrollAndHideAboveTheTopRow)
{
    const int header05 = View()->HeaderRow(5); // 94
    const int header06 = View()->HeaderRow(6); // 144
    ASSERT_EQ(header06 - header05, kEntries[5] + 1);
    const struct {
        int top;
        bool shown04, shown05, shown06;
    } cases[] = {
        {header05, false, true, true},
        {header05 + 1, false, false, true},          // 06 lies more than 43 rows below the top
        {header06 - 43, false, true, true},          // 06 within 43 rows: 05 comes back
        {header06, false, true, true},
        {header06 + 1, false, true, false},
    };
    // With the top at 95 the header of 06 is 49 rows below it and 05 is hidden; at 101 the
    // distance is 43 and 05 shows, although its own header at 94 is above the top.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        ScrollTo(c.top);
        EXPECT_EQ(!Button(4)->isHidden(), c.shown04);
        EXPECT_EQ(!Button(5)->isHidden(), c.shown05);
        EXPECT_EQ(!Button(6)->isHidden(), c.shown06);
        // The header of 15, at row 359, is far below the visible rows, yet its button is not
        // hidden: being below the view is no reason to hide one.
        EXPECT_FALSE(Button(15)->isHidden());
        ExpectButtonsBesideTheirHeaders();
    }
}

TEST_F(LynxParameterList, DoubleClickOpensTheEditorOnTheParameterOnly)
{
    std::vector<std::pair<int, int>> opened;
    int answer = IDCANCEL;
    // Stands in for the group editor and records the zero-based group and entry it is given. It
    // captures locals by reference, which is why TearDown() resets it.
    CGroupListCtrl::SetGroupEditor([&](int group, int entry) {
        opened.push_back({group, entry});
        if (answer == IDOK) // the editor stored a changed value
            Doc()->m_Params[size_t(group)].entries[size_t(entry)].value = QStringLiteral("7");
        return answer;
    });
    // With 00 folded, row 4 is entry 2 of group 01. An editor call that ignored the fold would
    // take row 4 for an entry of group 00.
    QTest::mouseClick(Button(0), Qt::LeftButton); // 00 folded: 01's rows move up
    const int third01 = View()->HeaderRow(1) + 3;
    for (const auto& [row, column] : std::vector<std::pair<int, int>> {
             {third01, 0}, {View()->HeaderRow(1), 1}, {0, 1}, {third01, 1}, {third01, 3}})
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, CellCenter(row, column));
    // Five double-clicks give two calls: column 0 of a parameter and the two header rows open
    // nothing, while columns 1 and 3 of the parameter do.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>> {{1, 2}, {1, 2}}));
    EXPECT_FALSE(Doc()->IsModified()) << "Cancel changes nothing";

    answer = IDOK;
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, CellCenter(third01, 2));
    EXPECT_TRUE(Doc()->IsModified());
}

class LynxParameterPrint : public LynxParameterList {
protected:
    // An A4 printer's printable area.
    RecordingDC dc {200, 287};

    // Prints one page, counted from 1, into the recording. Earlier drawing is cleared first, so
    // counts and positions belong to this page alone, and OnBeginPrinting() runs each time so that
    // the page follows the current folds.
    void PrintPage(int page)
    {
        dc.Clear();
        CPrintInfo info;
        View()->OnBeginPrinting(&dc, &info);
        info.m_nCurPage = UINT(page);
        View()->OnPrint(&dc, &info);
    }
    // The texts drawn at a left edge, top to bottom.
    QStringList TextsAtX(int x) const
    {
        QStringList texts;
        for (const auto& text : dc.m_texts)
            if (text.x == x)
                texts << text.text;
        return texts;
    }
};

TEST_F(LynxParameterPrint, PagesOf45RowsWithoutAnEmptyLastPage)
{
    const struct {
        int rows;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {45, 1}, {46, 2}, {90, 2}, {91, 3}};
    // The count rounds up to whole pages of 45 rows, but an empty list still gives one page.
    for (const auto& c : cases)
        EXPECT_EQ(CParameterView::PrintPageCount(c.rows), c.pages) << c.rows;

    // Folded to 90 rows: two pages, the second full to its last row.
    for (int g = 0; g < 16; ++g)
        QTest::mouseClick(Button(g), Qt::LeftButton);
    // A second click unfolds these three: 16 headers + 11 + 15 + 48 parameters = 90 rows, exactly
    // two pages.
    for (const int g : {2, 7, 14})
        QTest::mouseClick(Button(g), Qt::LeftButton);
    ASSERT_EQ(List()->GetItemCount(), 90);
    CPrintInfo info;
    View()->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(info.GetMaxPage(), 2u);
    PrintPage(2);
    const int w = 2000 - 450;
    EXPECT_EQ(View()->m_nPrintWidth, w);
    EXPECT_EQ(View()->m_nPrintHeight, 2870 - 700);
    // Each printed row has one text at 160 (a header) or 210 (a parameter), so the two counts
    // together are the rows on the page.
    EXPECT_EQ(TextsAtX(160).size() + TextsAtX(210).size(), 45u);
    ASSERT_NE(dc.Find("页码2"), nullptr);
    EXPECT_EQ(dc.Find("页码2")->x, w * 6 / 7 + 150);
    // Vertical positions are negative and fall down the page; the page number is at -600 - 2170 =
    // -2770.
    EXPECT_EQ(dc.Find("页码2")->y, -600 - (2870 - 700));
}

TEST_F(LynxParameterPrint, APageShowsTitleCaptionsRuleAndTheRowsAsLaidOut)
{
    QTest::mouseClick(Button(0), Qt::LeftButton); // 00 as its header alone
    PrintPage(1);
    const int w = 2000 - 450;
    const ParamTable& params = Doc()->m_Params;
    ASSERT_NE(dc.Find("Lynx参数表"), nullptr);
    EXPECT_EQ(dc.Find("Lynx参数表")->x, w / 2 + 150);
    EXPECT_EQ(dc.Find("Lynx参数表")->y, -130);
    EXPECT_EQ(dc.TextsAt(500, -300), std::vector<QString> {"参数名称"});
    EXPECT_EQ(dc.TextsAt(w * 7 / 10 + 50, -300), std::vector<QString> {"出厂设定"});
    EXPECT_EQ(dc.TextsAt(w * 10 / 11 + 50, -300), std::vector<QString> {"当前值"});
    // The rule lies between the captions at -300 and the first row at -400.
    ASSERT_EQ(dc.LinesBetween({150, -350}, {w + 150, -350}).size(), 1u);
    EXPECT_EQ(dc.LinesBetween({150, -350}, {w + 150, -350}).front()->pen.width(), 2);

    // Headers bracketed at 160, parameters at 210 with both values.
    EXPECT_EQ(dc.TextsAt(160, -400), std::vector<QString> {"[" + params[0].name + "]"});
    EXPECT_EQ(dc.TextsAt(160, -450), std::vector<QString> {"[" + params[1].name + "]"});
    // Rows are 50 apart from -400 on: the header of 00, the header of 01, then entry 01-00 at
    // -500.
    EXPECT_EQ(dc.TextsAt(210, -500), std::vector<QString> {params[1].entries[0].description});
    EXPECT_EQ(dc.TextsAt(w * 7 / 10, -500), std::vector<QString> {"  " + params[1].entries[0].factory});
    EXPECT_EQ(dc.TextsAt(w * 10 / 11, -500), std::vector<QString> {"  " + params[1].entries[0].value});
    EXPECT_EQ(TextsAtX(160).size() + TextsAtX(210).size(), 45u);
    EXPECT_EQ(dc.Find("页码1")->x, w * 6 / 7 + 150);
}

TEST_F(LynxParameterPrint, PrintWritesThePagesToTheChosenPdf)
{
    // 22 + 15 = 37 rows fit one page of 45, hence the single page expected in the file.
    for (int g = 1; g < 16; ++g)
        QTest::mouseClick(Button(g), Qt::LeftButton); // 00 unfolded: 22 + 15 rows
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    AnswerPrintToPdf(script, path);
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_PRINT));
    EXPECT_EQ(PdfPages(path), 1);
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'|').toStdString();
}

TEST_F(LynxParameterPrint, AJobThatCannotStartSaysSoInChineseWithItsPathAndReason)
{
    AnswerPrintToPdf(script, dir.filePath(QStringLiteral("missing/list.pdf")));
    // RunCommand() returns true even though the job fails; the failure shows only in the message
    // box.
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_PRINT));
    ASSERT_EQ(script.Messages().size(), 1);
    const QStringList lines = script.LastMessage().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("无法启动打印作业!"));
    EXPECT_TRUE(lines[1].startsWith(u'/'));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/missing/list.pdf: ") + qt_error_string(ENOENT)));
}

// The print command writes its file as a save does: beyond the file-size
// limit the old file stays and the message says why, in Chinese.
TEST_F(LynxParameterPrint, APrintBeyondTheFileSizeLimitKeepsTheOldFileAndSaysWhy)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("prints")));
    const QString path = dir.filePath(QStringLiteral("prints/list.pdf"));
    WriteFile(path, QByteArray(4000, 'o'));
    ExpectASaveBeyondTheLimitKeepsTheFile(path, [&] {
        // Cleared on each run, so that LastMessage() cannot be one left from before.
        script.Clear();
        AnswerPrintToPdf(script, path);
        script.AnswerMessageBox(IDYES); // replace it, where the file dialog asks
        frame->RunCommand(lynx::ID_FILE_PRINT);
        return script.LastMessage() == FileTooLargeMessage(QStringLiteral("无法写入打印文件!"), path);
    });
}

TEST_F(LynxParameterPrint, ThePdfFileChoiceIsOfferedInChinese)
{
    // The file choice is expected only where no printer is installed.
    if (CPrintView::HasPrinter())
        GTEST_SKIP() << "a printer is installed";
    QStringList filters;
    script.AnswerDialog(IDD_FILESAVE, [&](QWidget* dialog) {
        filters = qobject_cast<QFileDialog*>(dialog)->nameFilters();
        // Cancel ends the command once the filters are noted. Had the dialog not appeared, the
        // list would stay empty and the comparison below would fail.
        return IDCANCEL;
    });
    ASSERT_TRUE(frame->RunCommand(lynx::ID_FILE_PRINT));
    EXPECT_EQ(filters, QStringList {QStringLiteral("PDF文件(*.pdf)")});
}

} // namespace
