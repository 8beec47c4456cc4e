#pragma once
// The print preview window: a job's pages on screen under the framework
// preview's bar (Print..., Next Page, Prev Page, Zoom In, Zoom Out, Close).
// Its Print does not paint into the preview's printer: it runs the print it
// is given, the same job as the print command with its dialogs, and the
// window closes only once that job has printed; a cancelled or failed print
// leaves the preview open.
#include <QDialog>
#include <functional>

class QAction;
class QPrinter;
class QPrintPreviewWidget;

class CPrintPreviewDialog : public QDialog {
public:
    // print: true when the pages were printed (or written whole to their file).
    CPrintPreviewDialog(QPrinter* printer, std::function<bool()> print, QWidget* parent);

    // The pages; their paintRequested draws the job.
    QPrintPreviewWidget* Pages() const { return m_pages; }
    QAction* PrintAction() const { return m_print; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPrint();
    void TurnPage(int by);
    void UpdateActions();

    std::function<bool()> m_printJob;
    QPrintPreviewWidget* m_pages;
    QAction* m_print;
    QAction* m_next;
    QAction* m_prev;
};
