/*
 * Puts a tab bar over a client area and, once page margins are given, fits the other child widgets
 * into it. The bar's currentChanged becomes SelChange, and InsertItem and SetCurSel block the
 * bar's signals to stay silent. A resize lays out the bar first, then the pages, and the size
 * hints are computed from the same pages and margins.
 */
#include "platform/tabctrl.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

CTabCtrl::CTabCtrl(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(true);
    m_bar->setExpanding(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this] { emit SelChange(); });
}

int CTabCtrl::InsertItem(int index, const QString& text)
{
    const QSignalBlocker blocker(m_bar); // the first tab becomes current silently
    const int at = m_bar->insertTab(index, text);
    m_bar->adjustSize();
    return at;
}

int CTabCtrl::GetItemCount() const { return m_bar->count(); }

QString CTabCtrl::GetItemText(int index) const { return m_bar->tabText(index); }

int CTabCtrl::GetCurSel() const { return m_bar->currentIndex(); }

int CTabCtrl::SetCurSel(int index)
{
    const int previous = m_bar->currentIndex();
    // An index out of range, -1 included, leaves the selection as it is; the current index is
    // still returned.
    if (index >= 0 && index < m_bar->count()) {
        const QSignalBlocker blocker(m_bar);
        m_bar->setCurrentIndex(index);
    }
    return previous;
}

void CTabCtrl::SetPageMargins(const QMargins& margins)
{
    m_pageMargins = margins;
    PlacePages();
    updateGeometry();
}

QList<QWidget*> CTabCtrl::Pages() const
{
    QList<QWidget*> pages = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    pages.removeAll(m_bar);
    return pages;
}

void CTabCtrl::PlacePages()
{
    if (!m_pageMargins)
        return;
    // The top margin has to cover the tab row: a control of 400x300 with margins 4, 24, 4, 4 gives
    // each page 392x272 at (4, 24).
    const QRect area = GetClientRect().marginsRemoved(*m_pageMargins);
    for (QWidget* page : Pages())
        page->setGeometry(area);
}

// Needs m_pageMargins to be set; both size hints test it before calling.
QSize CTabCtrl::Room(bool least) const
{
    QSize page(0, 0);
    // Width and height grow separately: pages of 300x100 and 200x250 ask for 300x250.
    for (const QWidget* p : Pages())
        page = page.expandedTo((least ? p->minimumSizeHint() : p->sizeHint()).expandedTo(p->minimumSize()));
    const QMargins& m = *m_pageMargins;
    return QSize(std::max(page.width() + m.left() + m.right(), m_bar->minimumSizeHint().width()),
                 page.height() + m.top() + m.bottom());
}

QSize CTabCtrl::minimumSizeHint() const { return m_pageMargins ? Room(true) : QWidget::minimumSizeHint(); }

QSize CTabCtrl::sizeHint() const { return m_pageMargins ? Room(false) : QWidget::sizeHint(); }

void CTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
    PlacePages();
}
