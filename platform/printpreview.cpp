/*
 * Shows a print job's pages in a QPrintPreviewWidget under a text-only toolbar whose actions zoom,
 * turn pages, close the dialog or run the print callback handed to the constructor. The Next and
 * Prev actions depend on the page shown, so UpdateActions runs both when the widget reports a
 * change and after TurnPage moves it. The dialog takes its final geometry only when it is first
 * shown.
 */
#include "platform/printpreview.h"

#include "platform/screenfit.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

CPrintPreviewDialog::CPrintPreviewDialog(QPrinter* printer, std::function<bool()> print, QWidget* parent)
    : QDialog(parent)
    , m_printJob(std::move(print))
    , m_pages(new QPrintPreviewWidget(printer, this))
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_print = bar->addAction(QStringLiteral("&Print..."), this, &CPrintPreviewDialog::OnPrint);
    m_print->setIconText(QStringLiteral("Print...")); // its dialog follows
    m_next = bar->addAction(QStringLiteral("&Next Page"), this, [this] { TurnPage(1); });
    m_prev = bar->addAction(QStringLiteral("&Prev Page"), this, [this] { TurnPage(-1); });
    bar->addAction(QStringLiteral("Zoom &In"), this, [this] { m_pages->zoomIn(); });
    bar->addAction(QStringLiteral("Zoom &Out"), this, [this] { m_pages->zoomOut(); });
    bar->addAction(QStringLiteral("&Close"), this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);

    m_pages->fitInView();
    // The constructor leaves both page actions enabled; the first previewChanged gives them their
    // real state.
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &CPrintPreviewDialog::UpdateActions);
    // Holds only without a parent; showEvent otherwise replaces it with the parent window's
    // geometry.
    resize(800, 1000);
}

void CPrintPreviewDialog::showEvent(QShowEvent* event)
{
    // Over the frame it previews for, as the framework's preview takes the
    // frame's place; within the screen.
    if (!event->spontaneous() && parentWidget())
        setGeometry(parentWidget()->window()->geometry());
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing, and
    // must not undo the user's own placement.
    if (!event->spontaneous())
        FitToScreen(this);
}

void CPrintPreviewDialog::OnPrint()
{
    // Calling an empty std::function would throw, so it is tested first.
    if (m_printJob && m_printJob())
        accept();
}

void CPrintPreviewDialog::TurnPage(int by)
{
    // The widget reports a page it scrolls to, not one it is sent to.
    m_pages->setCurrentPage(m_pages->currentPage() + by);
    UpdateActions();
}

void CPrintPreviewDialog::UpdateActions()
{
    // Pages count from 1: of three, page 1 enables only Next, page 2 both, page 3 only Prev.
    const int page = m_pages->currentPage();
    m_next->setEnabled(page < m_pages->pageCount());
    m_prev->setEnabled(page > 1);
}
