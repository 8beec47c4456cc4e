#include "platform/printview.h"

#include "platform/dc.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::optional<int> AskHook(QWidget* dialog, int templateId)
{
    if (ModalHook* hook = CurrentModalHook())
        return hook->Dialog(dialog, templateId);
    return std::nullopt;
}
// The file a path names once its links are followed, as opening it does;
// "" when the links go round.
QString FollowLinks(const QString& path)
{
    QFileInfo info(path);
    for (int hop = 0; hop < 40; ++hop) {
        if (!info.isSymLink())
            return info.absoluteFilePath();
        info.setFile(info.symLinkTarget());
    }
    return QString();
}

// Why the print could not open its file, learnt the way it opens it
// (for writing, created where it is missing): access() would pass where a
// file system refuses new files even to root (/proc). The file is opened
// without being emptied, or created and removed at once. "" when it opens
// now.
QString WhyCannotOpen(const QString& path)
{
    const QString target = FollowLinks(path);
    if (target.isEmpty())
        return qt_error_string(ELOOP);
    const QByteArray name = QFile::encodeName(target);
    int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return QString();
    }
    if (errno != ENOENT)
        return qt_error_string(errno);
    fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return qt_error_string(errno);
    ::close(fd);
    ::unlink(name.constData());
    return QString();
}

// Where a job that cannot start was going, and why when it tells:
// "path: reason" for a file, the printer's name for a printer.
QString JobTarget(const QPrinter& printer)
{
    const QString path = printer.outputFileName();
    if (path.isEmpty())
        return printer.printerName();
    const QString why = WhyCannotOpen(path);
    return why.isEmpty() ? path : path + QStringLiteral(": ") + why;
}
} // namespace

CPrintView::~CPrintView() = default;

void CPrintView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CPrintView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CPrintView::HasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void CPrintView::OnFilePrint() { Print(FALSE); }
void CPrintView::OnFilePrintDirect() { Print(TRUE); }

void CPrintView::Print(BOOL direct)
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_bDirect = direct;
    info.m_pPrinter = &printer;
    if (OnPreparePrinting(&info))
        PrintPages(&printer, &info);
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
    QPrintPreviewDialog preview(&printer, PrintParent());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [this, &info](QPrinter* target) {
        CPrintInfo pages = info;
        pages.m_pPrinter = target;
        pages.m_nFromPage = 1;
        pages.m_nToPage = info.GetMaxPage();
        PrintPages(target, &pages);
    });
    if (!AskHook(&preview, IDD_PRINTPREVIEW))
        preview.exec();
}

BOOL CPrintView::DoPreparePrinting(CPrintInfo* info)
{
    QPrinter* printer = info->m_pPrinter;
    if (info->m_bPreview)
        return TRUE;
    if (!HasPrinter()) {
        CFileDialog dialog(FALSE, QStringLiteral("pdf"), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           ToolText(IDS_PRINT_PDF_FILTER, "PDF File(*.pdf)|*.pdf||"), PrintParent());
        if (dialog.DoModal() != IDOK)
            return FALSE;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dialog.GetPathName());
        return TRUE;
    }
    if (info->m_bDirect)
        return TRUE;
    QPrintDialog dialog(printer, PrintParent());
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
    QPainter painter;
    if (!painter.begin(printer)) {
        AfxMessageBox(WithReason(ToolText(IDS_PRINT_START_FAILED, "Failed to start print job."), JobTarget(*printer)),
                      MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDC dc(&painter);
    OnBeginPrinting(&dc, info);
    const UINT first = qMax(1u, info->GetFromPage());
    const UINT last = qMin(info->GetMaxPage(), info->GetToPage());
    for (UINT page = first; page <= last; ++page) {
        if (page > first)
            printer->newPage();
        info->m_nCurPage = page;
        dc.SetMapMode(MM_TEXT);
        OnPrint(&dc, info);
    }
    OnEndPrinting(&dc, info);
    if (painter.end() && !printer->outputFileName().isEmpty())
        CFileDialog::RememberFolderOf(printer->outputFileName());
    return TRUE;
}
