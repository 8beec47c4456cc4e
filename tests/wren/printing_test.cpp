// The Wren parameter printout: page count, title block, rows, footer, the
// Print Title dialog, and the Print command writing a PDF file.
#include "support/printtopdf.h"
#include "support/wrenappfixture.h"
#include "testing/recordingdc.h"
#include "wren/commandids.h"
#include "wren/modelselectdlg.h"
#include "wren/printtitledlg.h"

#include <QDateTime>

namespace {

// The printable area of an A4 printer: 200 x 287 mm.
constexpr int kW = 2000;
// Both extents are in tenths of a millimetre, the unit of every coordinate below. y is 0 at the
// top edge and negative downwards, so the bottom edge is -kH.
constexpr int kH = 2870;

// Opens a new project and prints single pages into a recording device context, whose texts and
// lines the tests then look up by position. The print time is fixed so that the footer's date and
// time can be compared.
class WrenPrinting : public WrenFixture {
protected:
    void SetUp() override
    {
        WrenFixture::SetUp();
        Start();
        script.AnswerDialog(131, IDOK);
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
        View()->SetPrintTime(QDateTime(QDate(2006, 3, 7), QTime(9, 5, 0)));
    }
    void TearDown() override
    {
        // A dialog or message no test prepared for fails the test here, before the base class
        // takes the fixture down.
        EXPECT_EQ(script.Unexpected(), QStringList {});
        WrenFixture::TearDown();
    }
    void PrintPage(int page)
    {
        // Clears the last page's output first, so lookups and counts cover one page only. Pages
        // count from 1.
        dc.Clear();
        CPrintInfo info;
        info.m_nCurPage = UINT(page);
        View()->OnPrint(&dc, &info);
    }
    // The rows of the table on the page: texts in the row font at x 50 or 100.
    std::vector<RecordingDC::Text> Rows() const
    {
        std::vector<RecordingDC::Text> rows;
        // Group headings stand at x 50 and entries at x 100. The font test keeps out other texts
        // at x 50, such as the department and the footer's date.
        for (const auto& text : dc.m_texts)
            if (text.font == View()->m_fontRow && (text.x == 50 || text.x == 100))
                rows.push_back(text);
        return rows;
    }
    // A table of groups with these entry counts.
    static ParamTable TableOf(std::initializer_list<int> counts)
    {
        // Every entry is the same, since only the number of rows matters. A count of 0 still gives
        // a group, and so a heading row.
        ParamTable table;
        for (const int count : counts)
            table.push_back({QStringLiteral("G%1").arg(table.size()),
                             std::vector<ParamEntry>(size_t(count), {"00-00 x", "1", "2", ""})});
        return table;
    }

    RecordingDC dc {kW / 10, kH / 10};
};

// Rows are entries plus one heading for each group. The first page takes 30 rows and each later
// page 35: {64} makes 65 rows and fills two pages, while {65} makes 66 and needs a third. {20, 8}
// makes 28 + 2 = 30 and still fits on one. An empty table still counts as one page.
TEST_F(WrenPrinting, ThirtyRowsOnTheFirstPageThenThirtyFive)
{
    const struct {
        std::initializer_list<int> counts;
        int pages;
    } cases[] = {
        {{}, 1},       {{29}, 1},     {{30}, 2}, // 30 and 31 rows: a group heading is a row
        {{0, 0}, 1},   {{64}, 2},     {{65}, 3}, {{20, 8}, 1}, {{20, 9}, 2},
    };
    for (const auto& c : cases) {
        Doc()->m_Groups = TableOf(c.counts);
        EXPECT_EQ(View()->PrintPageCount(), c.pages) << Doc()->m_Groups.size();
    }
}

TEST_F(WrenPrinting, FirstPageCarriesTheTitleBlockHeadingAndThirtyRows)
{
    View()->m_strPrintDepartment = QStringLiteral("Test bench");
    View()->m_strPrintName = QStringLiteral("Ann");
    PrintPage(1);
    // The view works out the page size from the device context while printing, so it can be
    // checked only after a page has been printed.
    EXPECT_EQ(View()->m_nPageWidth, kW);
    EXPECT_EQ(View()->m_nPageHeight, kH);

    const auto* title = dc.Find(QStringLiteral("Parameter Setting List"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, kW / 2);
    EXPECT_EQ(title->y, -120);
    EXPECT_EQ(title->align, UINT(TA_TOP | TA_CENTER));
    EXPECT_EQ(title->font, View()->m_fontTitle);
    EXPECT_EQ(dc.TextsAt(50, -280), std::vector<QString> {"Department:Test bench"});
    EXPECT_EQ(dc.TextsAt(3 * (kW / 5), -280), std::vector<QString> {"Name:Ann"});
    EXPECT_EQ(dc.LinesBetween({0, -200}, {kW, -200}).size(), 1u);

    // 2820 / 40 is 70 in whole units. The rule under the column headings is then at -470, and row
    // k at -(550 + 70k), which puts the thirtieth row at -2580.
    const int pitch = (kH - 50) / 40;
    EXPECT_EQ(dc.LinesBetween({0, -400 - pitch}, {kW, -400 - pitch}).size(), 1u);
    EXPECT_EQ(dc.TextsAt(50, 70 - pitch - 400), std::vector<QString> {"Parameter Description"});
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 30u);
    // The first row is the group's name in brackets, so the group's first entry is one pitch
    // lower.
    EXPECT_EQ(rows[0].text, "[" + Doc()->m_Groups[0].name + "]");
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(rows[size_t(k)].y, -(550 + k * pitch)) << k;
    const ParamEntry& entry = Doc()->m_Groups[0].entries[0];
    // The three columns of an entry share one y: the description at x 100, the factory setting at
    // 1400 and the current value at 1720.
    EXPECT_EQ(dc.TextsAt(100, -(550 + pitch)), std::vector<QString> {entry.description});
    EXPECT_EQ(dc.TextsAt(7 * (kW / 10), -(550 + pitch)), std::vector<QString> {entry.factory});
    EXPECT_EQ(dc.TextsAt(17 * (kW / 20) + 20, -(550 + pitch)), std::vector<QString> {entry.value});
}

TEST_F(WrenPrinting, LaterPagesStartAtRow30WithTheFooterOnEveryPage)
{
    // Two groups of 20 make 42 rows with their headings; 30 go on page 1, which leaves 12 for page
    // 2.
    Doc()->m_Groups = TableOf({20, 20});
    PrintPage(2);
    EXPECT_EQ(dc.Find(QStringLiteral("Parameter Setting List")), nullptr);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 12u); // rows 30 to 41
    // Later pages divide the same height by 42, giving a pitch of 67. Without a title block they
    // begin at -300, so a full page's thirty-fifth row is at -(300 + 34 * 67) = -2578, above the
    // footer's first line at -2670.
    const int pitch = (kH - 50) / 42;
    EXPECT_EQ(rows[0].y, -300);
    EXPECT_EQ(rows[11].y, -(300 + 11 * pitch));
    EXPECT_EQ(dc.LinesBetween({0, -150 - pitch}, {kW, -150 - pitch}).size(), 1u);

    const QString company = LoadString(61531);
    const struct {
        const char* text;
        int x, y;
    } footer[] = {{"Date:2006-03-07", 50, 200 - kH},
                  {"Time:09:05:00", 50, 140 - kH},
                  {"Page:", kW - 500, 140 - kH},
                  {"2", kW - 350, 140 - kH}};
    for (const auto& f : footer)
        EXPECT_EQ(dc.TextsAt(f.x, f.y), std::vector<QString> {QString::fromLatin1(f.text)}) << f.text;
    // The company name is centred by reckoning 28 units for each character, not by measuring it:
    // 20 characters would start at (2000 - 560) / 2 = 720.
    EXPECT_EQ(dc.TextsAt((kW - 28 * int(company.size())) / 2, 80 - kH), std::vector<QString> {company});

    // A table without groups prints the footer alone.
    Doc()->m_Groups.clear();
    PrintPage(1);
    // The five texts are the date, the time, "Page:", the page number and the company name.
    EXPECT_EQ(dc.m_texts.size(), 5u);
    EXPECT_TRUE(dc.m_lines.empty());
}

TEST_F(WrenPrinting, PrintTitleTakesItsTextsOnOkOnly)
{
    // The title is typed before Cancel is pressed, so the check shows that the view ignores a
    // changed text, not merely an untouched dialog.
    script.AnswerDialog(wren::CPrintTitleDlg::kTemplateId, IDCANCEL,
                        {{wren::CPrintTitleDlg::IDC_TITLE, QStringLiteral("Cancelled")}});
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_PRINT_TITLE));
    EXPECT_EQ(View()->m_strPrintTitle, "Parameter Setting List");

    QStringList shown;
    script.AnswerDialog(wren::CPrintTitleDlg::kTemplateId, [&shown](QWidget* w) {
        auto* dlg = ModalScript::AsDialog(w);
        // Reads the fields before filling them: they must show the view's present texts, with
        // nothing left over from the cancelled dialog.
        for (int id : {wren::CPrintTitleDlg::IDC_TITLE, wren::CPrintTitleDlg::IDC_NAME,
                       wren::CPrintTitleDlg::IDC_DEPARTMENT})
            shown << dlg->GetDlgItemText(id);
        ModalScript::Fill(w, {{wren::CPrintTitleDlg::IDC_TITLE, QStringLiteral("Pump 3")},
                              {wren::CPrintTitleDlg::IDC_NAME, QStringLiteral("Ann")},
                              {wren::CPrintTitleDlg::IDC_DEPARTMENT, QStringLiteral("Service")}});
        dlg->PressButton(IDOK);
        return dlg->EndResult();
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_PRINT_TITLE));
    EXPECT_EQ(shown, QStringList({"Parameter Setting List", "", ""}));
    EXPECT_EQ(View()->m_strPrintTitle, "Pump 3");
    EXPECT_EQ(View()->m_strPrintName, "Ann");
    EXPECT_EQ(View()->m_strPrintDepartment, "Service");
}

TEST_F(WrenPrinting, PrintWritesEveryPageOfTheProjectToThePdf)
{
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    AnswerPrintToPdf(script, path);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_PRINT));
    EXPECT_EQ(PdfPages(path), View()->PrintPageCount());
    // The 212 rows less the 30 of page 1 leave 182, which need six pages of 35, the last one
    // partly filled.
    EXPECT_EQ(View()->PrintPageCount(), 7); // 14 headings and 198 parameters
}

// A job that cannot start names where it was going and why, learnt as the
// print opens its file: root may write anywhere by access(), yet /proc
// takes no new file.
TEST_F(WrenPrinting, AJobThatCannotStartSaysWhereAndWhy)
{
    // A folder bearing the name of the PDF: the path exists but cannot be opened for writing as a
    // file.
    const QString folder = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // An ordinary file used as if it were a folder, so no path below it can be opened.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    WriteFile(plain, "x");
    const struct {
        QString path;
        int error;
    } cases[] = {
        {folder, EISDIR},
        {QStringLiteral("/proc/x.pdf"), ENOENT},
        {plain + QStringLiteral("/x.pdf"), ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        script.Clear();
        AnswerPrintToPdf(script, c.path);
        script.AnswerMessageBox(IDYES); // replace it, where the file dialog asks
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_PRINT));
        // Compares the last message only, because a question about replacing the file may have
        // come before it. The reason is the system's own text for the error number, so the test
        // holds in any system language.
        EXPECT_EQ(script.LastMessage(), QStringLiteral("Failed to start print job.\n") + c.path + QStringLiteral(": ")
                                            + qt_error_string(c.error));
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/x.pdf")));
}

} // namespace
