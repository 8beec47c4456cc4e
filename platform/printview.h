#pragma once
// Printing of a view as the document/view framework does it: Print (with
// the print dialog), Print Direct (the default printer) and Print Preview
// call the view's printing operations page by page; the preview's own Print
// runs the Print job. Where the machine has no printer, the printout goes to
// a PDF file the user names.
#include "platform/wintypes.h"

class CDC;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QString;
class QWidget;

// Template ids by which the modal hook answers the print dialog and the
// preview window.
enum : int {
    IDD_PRINTDLG = -3,
    IDD_PRINTPREVIEW = -4,
};

// Ids of the print job's own texts in the running tool's string table: the
// refusal of a job that cannot start (the printer or the PDF file refused
// it), the PDF file dialog's filter, a printout that did not all reach its
// file, and a job of no pages.
enum PrintStringId : unsigned {
    IDS_PRINT_START_FAILED = 62902,
    IDS_PRINT_PDF_FILTER = 62903,
    IDS_PRINT_WRITE_FAILED = 62927,
    IDS_PRINT_NOTHING = 62928,
};

struct CPrintInfo {
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }

    BOOL m_bDirect = FALSE;  // no print dialog
    BOOL m_bPreview = FALSE; // drawn for the preview window
    UINT m_nCurPage = 1;     // the page being printed
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 1; // the pages the print dialog chose
    UINT m_nToPage = 0xFFFF;
    QPrinter* m_pPrinter = nullptr;
};

class CPrintView {
public:
    virtual ~CPrintView();

    // A view may ask what to print before the job starts.
    virtual void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // Every chosen page of info on the printer, between OnBeginPrinting and
    // OnEndPrinting; FALSE (with a message) when the printer cannot start
    // or no page is chosen. A printer's file (no printer, or "print to
    // file") is written as a save writes: whole, or not at all with the old
    // file kept and FALSE (with a message that says why).
    BOOL PrintPages(QPrinter* printer, CPrintInfo* info);
    // Whether the machine has a printer; without one, output goes to PDF.
    static bool HasPrinter();

protected:
    // Sets the page count and runs DoPreparePrinting; FALSE cancels.
    virtual BOOL OnPreparePrinting(CPrintInfo* info) = 0;
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The parent of the print dialog and the preview.
    virtual QWidget* PrintParent() = 0;

    // The print dialog (none for Print Direct and the preview); with no
    // printer the PDF file to write. FALSE: the user cancelled, or the job
    // has no pages (said before any dialog or preview).
    BOOL DoPreparePrinting(CPrintInfo* info);

private:
    // The print job: prepare (dialogs), then every chosen page; TRUE once
    // printed, FALSE when cancelled or failed (with a message).
    BOOL Print(BOOL direct);
    BOOL PrintToFile(QPrinter* printer, const QString& path, CPrintInfo* info);
    // The print's dialogs stand over the preview while it is open.
    QWidget* DialogParent();
    // The chosen pages on the device the painter has begun.
    void PaintPages(QPainter* painter, QPagedPaintDevice* device, CPrintInfo* info);

    QWidget* m_pPreview = nullptr; // the open preview
};
