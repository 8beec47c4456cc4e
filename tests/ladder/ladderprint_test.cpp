// The ladder printout: its range and page count, the pages as drawn (in
// millimetres on the printer's pixels), and a print to a PDF file.
#include "ladder/printcontentdlg.h"
#include "ladder/printtitle.h"
#include "platform/filedialog.h"
#include "platform/stringtable.h"
#include "support/ladderviewfixture.h"
#include "support/printtopdf.h"
#include "testing/recordingdc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 200 x 287 mm at 10 pixels a millimetre: the page origin moves 45 pixels
// left (2870 / 288 x 5) and 28 up (2870 / 201 x 2).
int X(double mm) { return int(mm * 10) - 45; }
int Y(double mm) { return int(mm * 10) - 28; }

class PrintHost : public TestLadderHost {
public:
    const PrintTitle* LadderPrintTitle() const override { return &title; }
    void SetPrinting(bool on) override { printing.push_back(on); }
    PrintTitle title;
    std::vector<bool> printing;
};

class LadderPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<CPlcView>(&host, orca::OrcaLadderSettings());
        view->resize(1100, 700);
    }
    LadderProgram& Program() { return host.program; }
    // Lines 0..count-1 hold a contact each.
    void FillLines(int count)
    {
        for (int line = 0; line < count; ++line)
            Program().m_Program[size_t(line)] = LineOf("I01-   0   0    ");
    }
    void AddCommentRow(int row)
    {
        LadderEdit::InsertCommentRow(Program(), row, CommentOf("Note"));
    }
    // Prepares a print job as the framework does and draws one page.
    void PrintPage(int page)
    {
        CPrintInfo info;
        info.m_bPreview = TRUE; // no print dialog
        ASSERT_TRUE(view->OnPreparePrinting(&info));
        pages = int(info.GetMaxPage());
        info.m_nCurPage = UINT(page);
        dc.Clear();
        view->OnPrint(&dc, &info);
    }
    bool HasLine(double x1, double y1, double x2, double y2) const
    {
        return !dc.LinesBetween({X(x1), Y(y1)}, {X(x2), Y(y2)}).empty();
    }
    std::vector<QString> TextsAt(double x, double y) const { return dc.TextsAt(X(x), Y(y)); }
    bool HasTextAt(double x, double y, const QString& text) const
    {
        const auto texts = TextsAt(x, y);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    ModalScript script;
    PrintHost host;
    std::unique_ptr<CPlcView> view;
    RecordingDC dc {200, 287, 2000, 2870};
    int pages = 0;
};

TEST_F(LadderPrintTest, RangeEndsAtTheLastProgramLineThatHoldsSomething)
{
    FillLines(3);
    AddCommentRow(3); // below the last line
    AddCommentRow(1); // rows: line 0, comment, lines 1 and 2, comment
    const struct {
        int comments;
        int last;
    } cases[] = {{1, 5}, {0, 3}};
    for (const auto& c : cases) {
        view->m_bPrintComments = c.comments;
        EXPECT_EQ(view->DefaultPrintLastRow(), c.last) << c.comments;
    }
    // An empty program offers nothing: only the block pages remain.
    Program().m_Program = LadderProgram().m_Program;
    Program().m_RowKind.fill(0);
    Program().m_nRowCount = kProgramLines;
    EXPECT_EQ(view->DefaultPrintLastRow(), 0);
    PrintPage(1);
    EXPECT_EQ(pages, 2);
    EXPECT_NE(dc.Find(QStringLiteral("Fun-Block")), nullptr);
}

TEST_F(LadderPrintTest, PageCountFollowsTheRowsPerPage)
{
    FillLines(15);
    const struct {
        int title, blocks, pages;
    } cases[] = {{1, 1, 4}, {1, 0, 2}, {0, 0, 1}, {0, 1, 3}};
    for (const auto& c : cases) {
        view->m_bPrintTitle = c.title;
        view->m_bPrintBlocks = c.blocks;
        PrintPage(1);
        EXPECT_EQ(pages, c.pages) << c.title << c.blocks;
    }
    // With the title block, page 2 holds row 15 alone.
    view->m_bPrintTitle = 1;
    PrintPage(2);
    EXPECT_FALSE(TextsAt(18, 30 + 25).empty());
    EXPECT_TRUE(HasTextAt(18, 30 + 25, "015"));
    EXPECT_TRUE(TextsAt(18, 30 + 25 + 16).empty());
    EXPECT_TRUE(HasTextAt(170, 20.5, "2/4"));
    // A range beyond the rows in use stops at the program's end.
    view->m_bPrintRangeSet = 1;
    view->m_nPrintTo = 999;
    view->m_bPrintComments = 0;
    PrintPage(1);
    EXPECT_EQ(pages, 6 + 2); // 80 lines
}

TEST_F(LadderPrintTest, ProgramRowsAreDrawnInMillimetres)
{
    Program().m_Program[0] = LineOf("I01-i02----0PQ01");
    Program().m_Program[1] = LineOf("D00-   0   0SM02");
    Program().m_Links[1][2] = 3; // a wire from line 0 at junction 1
    Program().m_pElemNote->AddList(SYM_I)->SetSymbol(0, QStringLiteral("Start"));
    host.title.SetText(PrintTitle::Title, QStringLiteral("Conveyor"));
    PrintPage(1);
    const double A = 30 + 24; // the band of row 0 under the title block
    EXPECT_TRUE(HasTextAt(18, 30 + 25, "001"));
    EXPECT_TRUE(HasTextAt(43, 10.5, "Conveyor"));
    EXPECT_TRUE(HasTextAt(20, 10.6, "TITLE"));
    // A normally-open contact: wires to its bars, bars 7 pixels wide.
    EXPECT_TRUE(HasLine(25, A + 3, 38, A + 3));
    EXPECT_TRUE(HasLine(42, A + 3, 60, A + 3));
    const auto bars = dc.LinesBetween({X(38), Y(A)}, {X(38), Y(A + 6)});
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->pen.width(), 7);
    EXPECT_TRUE(HasTextAt(43.5, A - 3, "I01"));
    EXPECT_TRUE(HasTextAt(35, A + 7, "Start"));
    // Normally closed: the diagonal; a line: one wire across.
    EXPECT_TRUE(HasLine(77, A + 1, 73, A + 5));
    EXPECT_TRUE(HasLine(92, A + 3, 124, A + 3));
    // A pulse coil: its four-character name and a P in its circle.
    EXPECT_TRUE(HasTextAt(139, A - 3, "PQ01"));
    EXPECT_TRUE(HasTextAt(135, A + 1, "P"));
    ASSERT_EQ(dc.m_shapes.size(), 2u);
    EXPECT_EQ(dc.m_shapes[0].kind, RecordingDC::Shape::Ellipse);
    EXPECT_EQ(dc.m_shapes[0].rect, QRect(QPoint(X(132), Y(A)), QPoint(X(139), Y(A + 7))));

    const double B = A + 16;
    EXPECT_TRUE(HasTextAt(43.5, B - 3, "D"));
    EXPECT_TRUE(HasTextAt(138.5, B - 3, "M02")) << "a set coil's kind byte is no letter";
    EXPECT_TRUE(HasLine(135.6, B + 1, 135.6, B + 5)) << "its up arrow";
    EXPECT_TRUE(HasLine(135.5, B + 1, 133.5, B + 3));
    EXPECT_TRUE(HasLine(60, B - 13, 60, B + 3)) << "the wire from the row above";
    EXPECT_FALSE(HasLine(92, B - 13, 92, B + 3));
}

TEST_F(LadderPrintTest, WiresRunThroughPrintedCommentRows)
{
    FillLines(2);
    Program().m_Links[1][2] = 3;
    AddCommentRow(1);
    AddCommentRow(1);
    view->m_bPrintTitle = 0;
    PrintPage(1);
    const double A = 24; // row 0
    EXPECT_TRUE(HasTextAt(27, A + 16 - 3, "Note"));
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(HasLine(60, A + 16 * row - 13, 60, A + 16 * row + 3)) << row;

    // Without comment rows the lines follow each other.
    view->m_bPrintComments = 0;
    PrintPage(1);
    EXPECT_TRUE(HasTextAt(18, 25 + 16, "002"));
    EXPECT_TRUE(HasLine(60, A + 16 - 13, 60, A + 16 + 3));
    EXPECT_EQ(dc.Find(QStringLiteral("Note")), nullptr);
}

TEST_F(LadderPrintTest, BlockPagesListEveryBlock)
{
    Program().InitFunctionBlockDefaults();
    Program().m_Program[0] = LineOf("   0   0   07T03");
    TimerBlock& t3 = Program().m_TimerBlocks[2];
    t3[1] = 0x71; // mode 7, time base 0.1 s
    t3[2] = 0x01;
    t3[3] = 0x23;
    t3[7] = 0x71;
    t3[8] = 0x04;
    t3[9] = 0x56;
    view->RefreshUsedElements();
    view->m_bPrintTitle = 0;
    FillLines(0);
    view->m_bPrintRangeSet = 1;
    view->m_nPrintFrom = view->m_nPrintTo = 0;
    PrintPage(1);
    ASSERT_EQ(pages, 2);
    const double F = -3;
    EXPECT_TRUE(HasTextAt(17, F + 33, "Timer"));
    const double t3Row = F + 33 + 10;
    EXPECT_TRUE(HasTextAt(40, t3Row, "T3"));
    EXPECT_TRUE(HasTextAt(52, t3Row, "7:Flash timer mode 3"));
    EXPECT_TRUE(HasTextAt(120, t3Row, "012.3 sec,045.6 sec"));
    EXPECT_TRUE(HasTextAt(187, t3Row, "YES"));
    EXPECT_TRUE(HasTextAt(187, t3Row + 5, "NO"));
    // Counters: the text of their own mode, and "Low" for no input.
    EXPECT_TRUE(HasTextAt(52, F + 109, "1:Count value is locked to"));
    EXPECT_TRUE(HasTextAt(120, F + 109, "00000,Direction Low,Reset Low"));
    EXPECT_TRUE(HasTextAt(52, F + 185, "1: Value <= Lower limit"));

    PrintPage(2);
    EXPECT_TRUE(HasTextAt(40, F + 24, "F1"));
    EXPECT_TRUE(HasTextAt(120, F + 28, "AddTime:0005.0  DecTime:0005.0"));
    EXPECT_TRUE(HasTextAt(120, F + 32, "FWD/REV:Low  Terminal:Low"));
    EXPECT_TRUE(HasTextAt(120, F + 192 + 4, "Div_V3:00001  Error Coil NOP"));
}

// The F blocks' frequencies are printed in the drive's unit, as their page
// shows them: F1 Set 50 Hz and Seg 5 Hz stored in 0.1 Hz, or the same
// digits read in 0.01 Hz.
TEST_F(LadderPrintTest, FrequenciesArePrintedInTheDrivesUnit)
{
    Program().InitFunctionBlockDefaults();
    FBlock& f1 = Program().m_FBlocks[0];
    f1[2] = 0x05; // Set 00500
    f1[6] = 0x50; // Seg 00050
    view->m_bPrintTitle = 0;
    view->m_bPrintRangeSet = 1;
    view->m_nPrintFrom = view->m_nPrintTo = 0;
    const struct {
        int resolution;
        const char* line;
    } cases[] = {{1, "Set:0050.0  Seg:0005.0"}, {0, "Set:005.00  Seg:000.50"}};
    for (const auto& c : cases) {
        host.freqResolution = c.resolution;
        PrintPage(2);
        EXPECT_TRUE(HasTextAt(120, -3 + 24, c.line)) << c.resolution;
    }
}

// The print range's edits hold what was typed; OK takes a line number of
// up to three digits (leading zeros change nothing) and refuses any other
// text naming the range, the dialog staying open.
TEST_F(LadderPrintTest, PrintRangeTakesOnlyLineNumbers)
{
    FillLines(15);
    const struct {
        const char* typed;
        int from; // -1: refused
    } cases[] = {{"1.5", -1}, {"-1", -1}, {"1000", -1}, {"", -1}, {"007", 7}, {"999", 999}};
    script.AnswerFileDialog(IDD_FILESAVE, QString()); // a range taken goes on to print: cancelled there
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        script.Clear();
        script.AnswerDialog(CPrintContentDlg::IDD, [&c](QWidget* dialog) {
            auto* content = static_cast<CPrintContentDlg*>(dialog);
            auto* from = content->Item<QLineEdit>(CPrintContentDlg::IDC_FROM);
            from->setFocus();
            from->selectAll();
            QTest::keyClick(from, Qt::Key_Backspace);
            QTest::keyClicks(from, QString::fromLatin1(c.typed));
            EXPECT_EQ(from->text(), c.typed);
            content->PressButton(IDOK);
            EXPECT_EQ(content->IsEnded(), c.from >= 0);
            if (c.from >= 0) {
                EXPECT_EQ(content->m_nFrom, c.from);
            } else {
                EXPECT_EQ(from->selectedText(), c.typed);
            }
            return int(IDCANCEL);
        });
        view->OnCmdMsg(view->Settings().ids.print);
        const QStringList refusal {QStringLiteral("Please enter an integer between 0 and 999.")};
        EXPECT_EQ(script.Messages(), c.from >= 0 ? QStringList() : refusal);
    }
}

TEST_F(LadderPrintTest, PrintCommandWritesTheChosenPagesToAPdf)
{
    FillLines(15);
    view->show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ladder.pdf"));
    // The content dialog offers the rows in use and the stored options.
    script.AnswerDialog(CPrintContentDlg::IDD, [&](QWidget* dialog) {
        auto* content = static_cast<CPrintContentDlg*>(dialog);
        EXPECT_EQ(content->GetDlgItemText(CPrintContentDlg::IDC_FROM).trimmed(), "1");
        EXPECT_EQ(content->GetDlgItemText(CPrintContentDlg::IDC_TO).trimmed(), "15");
        content->CheckDlgButton(CPrintContentDlg::IDC_BLOCKS, 0);
        return ModalScript::AsDialog(dialog) ? script.Press(dialog, IDOK) : IDCANCEL;
    });
    AnswerPrintToPdf(script, path);
    ASSERT_TRUE(view->OnCmdMsg(view->Settings().ids.print));
    EXPECT_EQ(PdfPages(path), 2);
    EXPECT_EQ(host.printing, (std::vector<bool> {true, false}));
    EXPECT_EQ(view->m_bPrintBlocks, 0);
    EXPECT_EQ(view->m_bPrintRangeSet, 1);

    // Preview from the dialog shows the same pages once the dialog is gone.
    int previewPages = -1;
    script.AnswerDialog(CPrintContentDlg::IDD, CPrintContentDlg::IDC_PREVIEW);
    script.CountPreviewPages(&previewPages);
    ASSERT_TRUE(view->OnCmdMsg(view->Settings().ids.print));
    EXPECT_EQ(previewPages, -1);
    QCoreApplication::processEvents();
    EXPECT_EQ(previewPages, 2);
}

// No rows and no block pages, of a program or of an empty one: printed or
// previewed, the job says there is nothing to print, asks for no file and
// leaves the old one as it was, in the running tool's words.
TEST_F(LadderPrintTest, AJobOfNoPagesWritesNothing)
{
    view->show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ladder.pdf"));
    const QByteArray old("an older printout");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const auto printNothing = [&](int button) {
        script.Clear();
        script.AnswerDialog(CPrintContentDlg::IDD, button,
                            {{CPrintContentDlg::IDC_FROM, QStringLiteral("0")},
                             {CPrintContentDlg::IDC_TO, QStringLiteral("0")},
                             {CPrintContentDlg::IDC_BLOCKS, false}});
        AnswerPrintToPdf(script, path);
        int previewPages = -1;
        script.CountPreviewPages(&previewPages);
        ASSERT_TRUE(view->OnCmdMsg(view->Settings().ids.print));
        QCoreApplication::processEvents(); // the preview is posted
        EXPECT_EQ(previewPages, -1);
        EXPECT_EQ(script.Dialogs(), std::vector<int> {CPrintContentDlg::IDD}) << "no file or print dialog";
        EXPECT_TRUE(host.printing.empty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("ladder.pdf")});
    };
    const QStringList nothing {QStringLiteral("There is nothing to print.")};
    for (const int lines : {15, 0}) {
        FillLines(lines);
        if (lines == 0)
            Program().m_Program = LadderProgram().m_Program;
        for (const int button : {int(IDOK), int(CPrintContentDlg::IDC_PREVIEW)}) {
            SCOPED_TRACE(testing::Message() << lines << " lines, button " << button);
            printNothing(button);
            EXPECT_EQ(script.Messages(), nothing);
        }
    }
    // Lynx says it in its own table's words.
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")));
    printNothing(IDOK);
    ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));
    EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("没有可打印的内容.")});
}

} // namespace
