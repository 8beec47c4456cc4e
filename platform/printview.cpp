#include "platform/printview.h"

#include "platform/dc.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/printpreview.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>

#include <optional>

namespace {
std::optional<int> AskHook(QWidget* dialog, int templateId)
{
    if (ModalHook* hook = CurrentModalHook())
        return hook->Dialog(dialog, templateId);
    return std::nullopt;
}

// A job's failures, each with where it was going and why when that is known.
void StartFailed(const QString& where)
{
    AfxMessageBox(WithReason(ToolText(IDS_PRINT_START_FAILED, "Failed to start print job."), where),
                  MB_ICONEXCLAMATION);
}
void WriteFailed(const QString& where)
{
    AfxMessageBox(WithReason(ToolText(IDS_PRINT_WRITE_FAILED, "Failed to write the print file."), where),
                  MB_ICONEXCLAMATION);
}

// The pages a job prints: those chosen that the view has.
UINT FirstPage(const CPrintInfo& info) { return qMax(1u, info.GetFromPage()); }
UINT LastPage(const CPrintInfo& info) { return qMin(info.GetMaxPage(), info.GetToPage()); }

// A job of no pages writes nothing, not even a blank page over a file.
bool SaidNothingToPrint(const CPrintInfo& info)
{
    if (FirstPage(info) <= LastPage(info))
        return false;
    AfxMessageBox(ToolText(IDS_PRINT_NOTHING, "There is nothing to print."));
    return true;
}
} // namespace

CPrintView::~CPrintView() = default;

void CPrintView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CPrintView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CPrintView::HasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void CPrintView::OnFilePrint() { Print(FALSE); }
void CPrintView::OnFilePrintDirect() { Print(TRUE); }

BOOL CPrintView::Print(BOOL direct)
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_bDirect = direct;
    info.m_pPrinter = &printer;
    return OnPreparePrinting(&info) && PrintPages(&printer, &info);
}

void CPrintView::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!HasPrinter())
        printer.setOutputFormat(QPrinter::PdfFormat);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(&info))
        return;
    // The preview's Print is the print command's job, with its dialogs and
    // its file written as a save; the preview's own printer only shows.
    CPrintPreviewDialog preview(&printer, [this] { return Print(FALSE) == TRUE; }, PrintParent());
    const QScopedValueRollback<QWidget*> onTop(m_pPreview, &preview);
    QObject::connect(preview.Pages(), &QPrintPreviewWidget::paintRequested, [this, &info](QPrinter* target) {
        CPrintInfo pages = info;
        pages.m_pPrinter = target;
        pages.m_nFromPage = 1;
        pages.m_nToPage = info.GetMaxPage();
        QPainter painter;
        if (painter.begin(target))
            PaintPages(&painter, target, &pages);
    });
    if (!AskHook(&preview, IDD_PRINTPREVIEW))
        preview.exec();
}

QWidget* CPrintView::DialogParent() { return m_pPreview ? m_pPreview : PrintParent(); }

BOOL CPrintView::DoPreparePrinting(CPrintInfo* info)
{
    QPrinter* printer = info->m_pPrinter;
    if (SaidNothingToPrint(*info))
        return FALSE;
    if (info->m_bPreview)
        return TRUE;
    if (!HasPrinter()) {
        CFileDialog dialog(FALSE, QStringLiteral("pdf"), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           ToolText(IDS_PRINT_PDF_FILTER, "PDF File(*.pdf)|*.pdf||"), DialogParent());
        if (dialog.DoModal() != IDOK)
            return FALSE;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dialog.GetPathName());
        return TRUE;
    }
    if (info->m_bDirect)
        return TRUE;
    QPrintDialog dialog(printer, DialogParent());
    dialog.setMinMax(1, int(info->GetMaxPage()));
    const std::optional<int> answer = AskHook(&dialog, IDD_PRINTDLG);
    if (answer ? *answer != IDOK : dialog.exec() != QDialog::Accepted)
        return FALSE;
    if (printer->printRange() == QPrinter::PageRange) {
        info->m_nFromPage = UINT(printer->fromPage());
        info->m_nToPage = UINT(printer->toPage());
    }
    return TRUE;
}

BOOL CPrintView::PrintPages(QPrinter* printer, CPrintInfo* info)
{
    if (SaidNothingToPrint(*info))
        return FALSE;
    const QString path = printer->outputFileName();
    if (!path.isEmpty())
        return PrintToFile(printer, path, info);
    QPainter painter;
    if (!painter.begin(printer)) {
        StartFailed(printer->printerName());
        return FALSE;
    }
    PaintPages(&painter, printer, info);
    return TRUE;
}

// Qt's PDF engine does not report a failed write, so the printout is made in
// memory, on a PDF writer laid out as the printer (the pages the views
// measure are the same), and saved as a whole.
BOOL CPrintView::PrintToFile(QPrinter* printer, const QString& path, CPrintInfo* info)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPdfVersion(printer->pdfVersion());
    writer.setResolution(printer->resolution());
    writer.setPageLayout(printer->pageLayout());
    writer.setTitle(printer->docName());
    writer.setCreator(printer->creator());
    QPainter painter;
    if (!painter.begin(&writer)) {
        StartFailed(path);
        return FALSE;
    }
    PaintPages(&painter, &writer, info);
    if (!painter.end()) {
        WriteFailed(path);
        return FALSE;
    }
    // A file that cannot be made there refuses the job as a printer would.
    QString reason;
    const SaveResult saved = SafeSave(path, pdf.data(), &reason);
    if (saved == SaveResult::CannotCreate)
        StartFailed(reason);
    else if (saved == SaveResult::WriteFailed)
        WriteFailed(reason);
    else
        CFileDialog::RememberFolderOf(path);
    return saved == SaveResult::Saved;
}

void CPrintView::PaintPages(QPainter* painter, QPagedPaintDevice* device, CPrintInfo* info)
{
    CDC dc(painter);
    OnBeginPrinting(&dc, info);
    const UINT first = FirstPage(*info);
    const UINT last = LastPage(*info);
    for (UINT page = first; page <= last; ++page) {
        if (page > first)
            device->newPage();
        info->m_nCurPage = page;
        dc.SetMapMode(MM_TEXT);
        OnPrint(&dc, info);
    }
    OnEndPrinting(&dc, info);
}
