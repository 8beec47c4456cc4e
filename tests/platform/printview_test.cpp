// A print into a file, from the print command or the preview's Print:
// written whole over the old file, or not at all with the old file kept and
// the reason told; the pages measured on it are the printer's.
#include "platform/dc.h"
#include "platform/printpreview.h"
#include "platform/printview.h"
#include "support/filesizelimit.h"
#include "support/printtopdf.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The device capabilities a view reads to lay out its pages.
struct PageMetrics {
    int widthMM, heightMM, width, height, dpiX, dpiY;
    bool operator==(const PageMetrics&) const = default;
};

// Pages of text (three unless the test says); the printer laid out by the
// test before the dialogs.
class TextPagesView : public CPrintView {
public:
    std::function<void(QPrinter*)> setUp;
    UINT pages = 3;
    PageMetrics onPrinter {};
    PageMetrics onPage {};

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(pages);
        if (setUp)
            setUp(info->m_pPrinter);
        const BOOL go = DoPreparePrinting(info);
        const QPrinter& p = *info->m_pPrinter;
        onPrinter = {p.widthMM(), p.heightMM(), p.width(), p.height(), p.logicalDpiX(), p.logicalDpiY()};
        return go;
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        onPage = {dc->GetDeviceCaps(HORZSIZE), dc->GetDeviceCaps(VERTSIZE), dc->GetDeviceCaps(HORZRES),
                  dc->GetDeviceCaps(VERTRES),  dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY)};
        dc->TextOut(100, 100, QStringLiteral("Page %1").arg(info->m_nCurPage));
    }
    QWidget* PrintParent() override { return nullptr; }
};

class PrintToFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4000, 'o')); // a file the printout replaces, larger than the limit below
    }
    // Prints to the file at path, by the print command or by start.
    void Print(const std::function<void()>& start = {})
    {
        script.Clear();
        AnswerPrintToPdf(script, path);
        script.AnswerMessageBox(IDYES); // replace it, where the file dialog asks
        if (start)
            start();
        else
            view.OnFilePrint();
    }
    QByteArray Printed() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    ModalScript script;
    TextPagesView view;
};

// Where the print starts: the print command, or the Print of the preview
// (whose own printer paints the preview only).
enum class PrintStart { Command, Preview };

class PrintToFileFrom : public PrintToFile, public ::testing::WithParamInterface<PrintStart> {
protected:
    void Print()
    {
        if (GetParam() == PrintStart::Command) {
            PrintToFile::Print();
            return;
        }
        PrintToFile::Print([this] {
            script.AnswerDialog(IDD_PRINTPREVIEW, [this](QWidget* dialog) {
                auto* preview = static_cast<CPrintPreviewDialog*>(dialog);
                preview->Pages()->updatePreview();
                previewPages = preview->Pages()->pageCount();
                preview->PrintAction()->trigger();
                previewClosed = preview->result() == QDialog::Accepted;
                return previewClosed ? IDOK : IDCANCEL;
            });
            view.OnFilePrintPreview();
        });
    }
    // The preview closes once its Print has printed, and only then.
    bool PreviewEndedAsThePrint(bool printed) const
    {
        return GetParam() == PrintStart::Command || previewClosed == printed;
    }

    int previewPages = -1;
    bool previewClosed = false;
};

INSTANTIATE_TEST_SUITE_P(, PrintToFileFrom, ::testing::Values(PrintStart::Command, PrintStart::Preview),
                         [](const auto& info) {
                             return info.param == PrintStart::Command ? "PrintCommand" : "PreviewsPrint";
                         });

TEST_P(PrintToFileFrom, AWholePdfReplacesTheOldFile)
{
    Print();
    const QByteArray pdf = Printed();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(PdfPages(path), 3);
    if (GetParam() == PrintStart::Preview) {
        EXPECT_EQ(previewPages, 3);
    }
    EXPECT_TRUE(PreviewEndedAsThePrint(true));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("list.pdf")});
    EXPECT_EQ(script.Unexpected(), QStringList {});
    EXPECT_EQ(script.Messages().size(), CPrintView::HasPrinter() ? 0 : 1) << "no box but the question to replace";
}

// A write beyond the file-size limit fails as on a full disk: the printer
// used to write into the file itself and leave it cut short, unreported
// (from the preview, which then closed as if it had printed).
TEST_P(PrintToFileFrom, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    ExpectASaveBeyondTheLimitKeepsTheFile(
        path,
        [&] {
            Print();
            return script.LastMessage() ==
                       FileTooLargeMessage(QStringLiteral("Failed to write the print file."), path) &&
                   PreviewEndedAsThePrint(false);
        },
        FileSizeSignal::IgnoredByTheTest);
}

// A print cancelled in its dialog leaves the preview open and the old file
// as it was.
TEST_F(PrintToFile, ACancelledPrintFromThePreviewKeepsItOpen)
{
    const QByteArray old = Printed();
    bool closed = true;
    script.AnswerFileDialog(IDD_FILESAVE, QString());
    script.AnswerDialog(IDD_PRINTDLG, [](QWidget*) { return IDCANCEL; });
    script.AnswerDialog(IDD_PRINTPREVIEW, [&](QWidget* dialog) {
        auto* preview = static_cast<CPrintPreviewDialog*>(dialog);
        preview->PrintAction()->trigger();
        closed = preview->result() == QDialog::Accepted;
        return IDCANCEL;
    });
    view.OnFilePrintPreview();
    EXPECT_FALSE(closed);
    EXPECT_EQ(Printed(), old);
    EXPECT_EQ(script.Unexpected(), QStringList {});
}

// A job of no pages, however it starts, says so before any dialog or
// preview and writes nothing: no blank page over the old file.
TEST_F(PrintToFile, AJobOfNoPagesWritesNothing)
{
    view.pages = 0;
    const QByteArray old = Printed();
    int previewPages = -1;
    script.CountPreviewPages(&previewPages);
    const std::function<void()> starts[] = {[this] { view.OnFilePrint(); }, [this] { view.OnFilePrintDirect(); },
                                             [this] { view.OnFilePrintPreview(); }};
    for (const auto& start : starts) {
        Print(start);
        EXPECT_EQ(Printed(), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("list.pdf")});
        EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("There is nothing to print.")});
        EXPECT_EQ(script.Dialogs(), std::vector<int> {});
        EXPECT_EQ(previewPages, -1);
    }
}

// The views lay out their pages by the printer's page and resolution, which
// they may set themselves: the file has the same pages.
TEST_F(PrintToFile, ThePagesAreThePrintersOwn)
{
    view.setUp = [](QPrinter* printer) {
        printer->setResolution(300);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                           QMarginsF(7, 11, 13, 17), QPageLayout::Millimeter));
    };
    Print();
    EXPECT_EQ(view.onPage, view.onPrinter);
    EXPECT_EQ(view.onPage.dpiX, 300);
    EXPECT_EQ(view.onPage.widthMM, 210 - 7 - 13);
    // Each page A5 across: 595 x 420 points.
    const QRegularExpression a5(QStringLiteral("/MediaBox \\[0 0 595(\\.0*)? 420(\\.0*)?\\]"));
    EXPECT_EQ(QString::fromLatin1(Printed()).count(a5), 3);
}

} // namespace
