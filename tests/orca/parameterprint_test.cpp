/*
 * Checks the printed parameter list, from the page arithmetic to the print and preview commands.
 * The layout tests call the view's OnPrint directly with a device context that records texts and
 * lines, then compare positions page by page. The command tests put the same two-page table into a
 * parameter frame inside the main window and run the real commands, with scripted answers to the
 * dialogs. Both rest on one rule: the first page takes 30 table lines and later pages take 35.
 */
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "platform/filedialog.h"
#include "testing/modalscript.h"
#include "support/printtopdf.h"
#include "testing/recordingdc.h"

#include <QDateTime>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using orca::CMainFrame;
using orca::COrcaDoc;
using orca::CParameterView;

// The printable area of an A4 printer: 200 x 287 mm.
constexpr int kWidthMM = 200;
// The layout works in tenths of a millimetre, so the page is 2000 by 2870 units, and y runs
// negative down the page.
constexpr int kHeightMM = 287;

class ParameterPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
        view = std::make_unique<CParameterView>(doc.get(), &frame);
        // A fixed time makes the footer texts predictable; its one-digit month, day, hour and
        // minute also call for leading zeros.
        view->SetPrintTime(QDateTime(QDate(2006, 3, 7), QTime(9, 5, 0)));
    }
    // Keeps groups 00 (28 entries) and 09 (7 entries): 37 lines, two pages.
    void TwoPageTable()
    {
        // Group 09 sits at index 1 from here on. The 37 lines are 1 + 28 for the first group and 1
        // + 7 for the second, each group's name taking a line.
        doc->m_Params = {doc->m_Params[0], doc->m_Params[9]};
    }
    void PrintPage(int page, int pages)
    {
        // The recorder holds one page at a time, so the checks after a call see that page alone.
        dc.Clear();
        CPrintInfo info;
        info.SetMaxPage(UINT(pages));
        info.m_nCurPage = UINT(page);
        view->OnPrint(&dc, &info);
    }
    // The table's lines on the page: texts in the body font.
    std::vector<RecordingDC::Text> BodyLines() const
    {
        std::vector<RecordingDC::Text> lines;
        // Group names stand at x 50 and descriptions at 100, while the factory and current values
        // lie further right. The limit therefore yields one text per table line.
        for (const auto& text : dc.m_texts)
            if (text.font == view->m_fontBody && text.x <= 100)
                lines.push_back(text);
        return lines;
    }

    CMainFrame frame;
    std::unique_ptr<COrcaDoc> doc;
    // Declared after the frame and the document it is built on, so it is destroyed before them.
    std::unique_ptr<CParameterView> view;
    RecordingDC dc {kWidthMM, kHeightMM};
};

TEST_F(ParameterPrintTest, PageCountTakes30LinesThen35)
{
    // 65 lines are 30 + 35 and still fit two pages; one more opens a third. For 784, the 754 lines
    // after the first page need 22 more pages, 23 in all.
    const int cases[][2] = {{1, 1}, {30, 1}, {31, 2}, {65, 2}, {66, 3}, {784, 23}};
    for (const auto& c : cases)
        EXPECT_EQ(CParameterView::PrintPageCount(c[0]), c[1]) << c[0];
}

TEST_F(ParameterPrintTest, DateAndTimeLinesHaveTwoDigitFields)
{
    EXPECT_EQ(view->m_strPrintDate, "Date:2006-03-07");
    EXPECT_EQ(view->m_strPrintTime, "Time:09:05:00");
    view->SetPrintTime(QDateTime(QDate(2024, 11, 23), QTime(23, 59, 8)));
    EXPECT_EQ(view->m_strPrintDate, "Date:2024-11-23");
    EXPECT_EQ(view->m_strPrintTime, "Time:23:59:08");
}

TEST_F(ParameterPrintTest, FirstPageCarriesTitleHeadingRuleAndThirtyLines)
{
    TwoPageTable();
    PrintPage(1, 2);
    EXPECT_EQ(view->m_nPageWidth, 2000);
    EXPECT_EQ(view->m_nPageHeight, 2870);

    const auto* title = dc.Find(QStringLiteral("Orca Parameter Setting List"));
    ASSERT_NE(title, nullptr);
    // Works out at 780 + 160 = 940.
    EXPECT_EQ(title->x, (2000 - 20 * 22) / 2 + 160);
    EXPECT_EQ(title->y, -120);
    EXPECT_EQ(title->align, UINT(TA_TOP | TA_CENTER));
    EXPECT_EQ(title->font, view->m_fontTitle);

    // Lines 70 units apart from y = -550; rule at -470, heading at -400.
    const auto lines = BodyLines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0].text, QStringLiteral("[") + doc->m_Params[0].name + QStringLiteral("]"));
    EXPECT_EQ(lines[0].x, 50);
    for (int j = 0; j < 30; ++j)
        EXPECT_EQ(lines[j].y, -(j * 70 + 550)) << j;
    const auto& entry = doc->m_Params[0].entries[0];
    const auto* description = dc.Find(entry.description);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->x, 100);
    EXPECT_EQ(description->y, -620);
    ASSERT_EQ(dc.m_lines.size(), 1u);
    EXPECT_EQ(dc.m_lines[0], QLine(0, -470, 2000, -470));
    const struct {
        const char* text;
        int x;
    } heading[] = {{"Parameter Description", 50}, {"Factory Setting", 1225}, {"Current Value", 1600}};
    for (const auto& h : heading) {
        const auto* text = dc.Find(QString::fromLatin1(h.text));
        ASSERT_NE(text, nullptr) << h.text;
        EXPECT_EQ(text->x, h.x);
        EXPECT_EQ(text->y, -400);
        EXPECT_EQ(text->font, view->m_fontHeader);
    }
}

TEST_F(ParameterPrintTest, LaterPagesStartAtLine30AndCarryTheFooter)
{
    TwoPageTable();
    // The table fills two pages; giving 3 as the maximum shows that the footer's total comes from
    // the print info and not from the table.
    PrintPage(2, 3);
    EXPECT_EQ(dc.Find(QStringLiteral("Orca Parameter Setting List")), nullptr);
    const auto lines = BodyLines();
    ASSERT_EQ(lines.size(), 7u); // lines 30 to 36
    // Integer division gives 67, closer than the first page's 70. The seventh line is then at -702
    // and the rule at -217.
    const int pitch = (2870 - 50) / 42;
    EXPECT_EQ(lines[0].y, -300);
    EXPECT_EQ(lines[0].text, doc->m_Params[1].entries[0].description);
    EXPECT_EQ(lines[6].y, -(6 * pitch + 300));
    ASSERT_EQ(dc.m_lines.size(), 1u);
    EXPECT_EQ(dc.m_lines[0].y1(), -150 - pitch);

    // Each field of the entry at its column.
    const auto& entry = doc->m_Params[1].entries[0];
    // Each text on the first line adds one if it stands in the right column with the right
    // content: description, factory value and current value make 3.
    int columns = 0;
    for (const auto& text : dc.m_texts) {
        if (text.y != -300)
            continue;
        columns += (text.x == 100 && text.text == entry.description) + (text.x == 1400 && text.text == entry.factory)
                   + (text.x == 1720 && text.text == entry.value);
    }
    EXPECT_EQ(columns, 3);

    const struct {
        const char* text;
        // The footer is measured up from the lower edge: the date is at -2670 and the time and
        // page number at -2730.
        int x, y;
    } footer[] = {{"Date:2006-03-07", 50, 200 - 2870}, {"Time:09:05:00", 50, 140 - 2870}, {"Page:", 1500, 140 - 2870},
                  {"2", 1650, 140 - 2870},           {"/", 1720, 140 - 2870},           {"3", 1780, 140 - 2870}};
    for (const auto& f : footer) {
        const auto* text = dc.Find(QString::fromLatin1(f.text));
        ASSERT_NE(text, nullptr) << f.text;
        EXPECT_EQ(text->x, f.x) << f.text;
        EXPECT_EQ(text->y, f.y) << f.text;
        EXPECT_EQ(text->font, view->m_fontHeader);
    }

    // A page past the table has its footer only.
    PrintPage(3, 3);
    EXPECT_TRUE(BodyLines().empty());
    EXPECT_TRUE(dc.m_lines.empty());
    EXPECT_NE(dc.Find(QStringLiteral("Page:")), nullptr);
}

// The parameter frame shown in the main frame, as the project commands make it.
class ParameterPrintCommandTest : public ParameterPrintTest {
protected:
    void SetUp() override
    {
        ParameterPrintTest::SetUp();
        ASSERT_TRUE(frame.LoadFrame(128));
        // Has to follow the base SetUp, which creates the document that is cut down here.
        TwoPageTable();
    }
    void TearDown() override
    {
        // The child frame's view uses doc, and doc is destroyed before the main frame. Both the
        // child and the main frame's pointer must therefore be gone by then.
        delete frame.m_pParamFrame;
        frame.m_Context.m_pCurrentDoc = nullptr;
    }
    // Kept out of SetUp so that a test can look at the commands before a parameter view exists.
    void ShowFrame()
    {
        // Set before the child is shown, because the child's view takes the current project as its
        // document.
        frame.m_Context.m_pCurrentDoc = doc.get();
        frame.ShowChildFrame(1);
        ASSERT_NE(frame.m_pParamFrame, nullptr);
    }
};

TEST_F(ParameterPrintCommandTest, PrintCommandsNeedTheParameterView)
{
    for (UINT id : {orca::ID_FILE_PRINT, orca::ID_FILE_PRINT_DIRECT, orca::ID_FILE_PRINT_PREVIEW})
        EXPECT_FALSE(frame.Commands().IsEnabled(id)) << id;
    ShowFrame();
    for (UINT id : {orca::ID_FILE_PRINT, orca::ID_FILE_PRINT_DIRECT, orca::ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(frame.Commands().IsEnabled(id)) << id;
}

TEST_F(ParameterPrintCommandTest, PrintWritesEveryPageToTheChosenPdf)
{
    ShowFrame();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    ModalScript script;
    // Without a printer the file dialog names the PDF; with one, the print
    // dialog is sent to the same file.
    AnswerPrintToPdf(script, path);
    EXPECT_TRUE(frame.RunCommand(orca::ID_FILE_PRINT));
    // The 37 lines give 30 on the first page and 7 on the second.
    EXPECT_EQ(PdfPages(path), 2);
    EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'|').toStdString();
}

TEST_F(ParameterPrintCommandTest, CancelledFileChoicePrintsNothing)
{
    // With a printer installed the command opens the print dialog instead of the file dialog
    // scripted here.
    if (CPrintView::HasPrinter())
        GTEST_SKIP() << "a printer is installed";
    ShowFrame();
    ModalScript script;
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    // The command counts as run even when the choice is cancelled. That nothing was laid out shows
    // in the page width, which OnPrint would have set to a value above 0.
    EXPECT_TRUE(frame.RunCommand(orca::ID_FILE_PRINT));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {IDD_FILESAVE});
    // No page was laid out and no print job started (or failed to).
    EXPECT_EQ(frame.m_pParamFrame->GetActiveView()->m_nPageWidth, 0);
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'|').toStdString();
}

TEST_F(ParameterPrintCommandTest, PreviewLaysOutTheSamePages)
{
    ShowFrame();
    ModalScript script;
    // Starts at -1 so that a preview that never opened can be told from one without pages.
    int pages = -1;
    script.CountPreviewPages(&pages);
    EXPECT_TRUE(frame.RunCommand(orca::ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(pages, 2);
}

} // namespace
