/*
 * Draws a row of tabs along the bottom edge of a widget and shows one page window at a time above
 * it. AddPage stores a page hidden and without a tab rectangle, so UpdateWindow has to follow to
 * lay out the tabs and activate a page. LayoutTabs writes each tab's rectangle into its record,
 * where painting and mouse hits read it. A resize runs the layout again.
 */
#include "common/cooltabctrl.h"
#include "platform/stringtable.h"
#include "platform/uifont.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kTabHeight = 23;
constexpr int kTextPad = 9;
constexpr int kIconPad = 27;

// A rectangle from its edges, right and bottom excluded.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

int Sign(int v) { return (v > 0) - (v < 0); }

// A line that ends one pixel before its end point, as the system draws.
void Segment(QPainter& painter, QPoint from, QPoint to)
{
    // Steps back one pixel on each axis the line moves along, in either direction: (5,8) to (5,2)
    // ends at (5,3).
    const QPoint last = to - QPoint(Sign(to.x() - from.x()), Sign(to.y() - from.y()));
    if (from != to)
        painter.drawLine(from, last);
}
} // namespace

CCoolTabCtrl::CCoolTabCtrl(QWidget* parent)
    : QWidget(parent)
{
    QFont tabFont = UiFont(QStringLiteral("宋体"));
    tabFont.setPixelSize(12);
    setFont(tabFont);
}

BOOL CCoolTabCtrl::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id)
{
    m_tabStyle = int(style & 0xF) ? int(style & 0xF) : 1;
    // Changing the parent hides a widget, hence the show() at the end.
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect);
    setAutoFillBackground(true);
    show();
    return TRUE;
}

void CCoolTabCtrl::AddPage(QWidget* page, const QString& title, UINT iconId)
{
    Page record {page, title, QIcon(), QRect()};
    if (iconId)
        record.icon = QIcon(ResourceBundle::Path(QStringLiteral("icon%1.png").arg(iconId)));
    // As a child the page is deleted with this widget; if it goes earlier, the record's QPointer
    // turns null. page itself must not be null.
    page->setParent(this);
    page->setGeometry(GetPageRect());
    page->hide();
    m_pages.push_back(record);
}

void CCoolTabCtrl::UpdateWindow()
{
    LayoutTabs();
    // Without pages this shows nothing and the active index stays -1.
    SetActivePage(m_activePage >= 0 ? m_activePage : 0);
    update();
}

// Asks for no repaint of the tabs itself: UpdateWindow and mousePressEvent call update() after it.
void CCoolTabCtrl::SetActivePage(int index)
{
    if (index == m_activePage)
        return;
    if (QWidget* active = GetPageWnd(m_activePage))
        active->hide();
    if (index < 0 || index >= PageCount())
        return;
    m_activePage = index;
    if (QWidget* page = GetPageWnd(index))
        page->show();
}

QWidget* CCoolTabCtrl::GetPageWnd(int index) const
{
    // Null for an index out of range, such as the initial -1, and for a page already destroyed.
    return index >= 0 && index < PageCount() ? m_pages[size_t(index)].window.data() : nullptr;
}

QRect CCoolTabCtrl::GetPageRect() const { return Edges(2, 2, width() - 2, height() - kTabHeight); }

QRect CCoolTabCtrl::TabRect(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[size_t(index)].tab : QRect();
}

// One pixel row stays free at the bottom, where the active tab draws its black line: at height 300
// the tabs cover rows 277 to 298 and the line is on 299.
QRect CCoolTabCtrl::TabRow() const { return Edges(6, height() - kTabHeight, width() - 6, height() - 1); }

void CCoolTabCtrl::LayoutTabs()
{
    // Also keeps the division by PageCount() below from meeting zero.
    if (m_pages.empty())
        return;
    // Two pixels with a border width of 1, so the page windows don't cover the frame that
    // paintEvent draws.
    const int inset = m_borderWidth + 1;
    const QRect pageArea = GetPageRect().adjusted(inset, inset, -inset, -inset);
    const QRect row = TabRow();
    const QFontMetrics metrics(font());
    int x = row.left();
    int total = 0;
    std::vector<int> widths;
    for (Page& page : m_pages) {
        const int w = metrics.horizontalAdvance(page.title) + (page.icon.isNull() ? kTextPad : kIconPad);
        // The tab is one pixel narrower than its step; DrawTab puts the black right edge in that
        // gap.
        page.tab = Edges(x, row.top(), x + w - 1, row.top() + row.height());
        x += w;
        total += w;
        widths.push_back(w);
        if (page.window)
            page.window->setGeometry(pageArea);
    }
    if (total > row.width()) {
        // Tabs wider than the average are cut to it, narrower ones keep their width: in a row of
        // 188, widths 50, 100 and 90 become 50, 62 and 62.
        const int average = row.width() / PageCount();
        x = row.left();
        for (size_t i = 0; i < m_pages.size(); ++i) {
            const int w = std::min(widths[i], average);
            m_pages[i].tab = Edges(x, row.top(), x + w, row.top() + row.height());
            x += w + 1;
        }
    }
}

QString CCoolTabCtrl::FitTitle(const QString& title, int width, const QFontMetrics& metrics)
{
    QString text = title;
    int cuts = 0;
    // The limit of ten cuts can leave a very long title too wide. After one cut, a title of 12
    // characters drops to 10, then to 8 plus the dots.
    while (metrics.horizontalAdvance(text) > width && cuts < 10) {
        text.chop(2);
        ++cuts;
    }
    if (cuts > 0) {
        text.chop(2);
        text += QStringLiteral("...");
    }
    return text;
}

void CCoolTabCtrl::DrawTab(QPainter& painter, const Page& page, bool active) const
{
    const QRect t = page.tab;
    const QColor face = palette().color(QPalette::Button);
    // Working edges of the tab, right and bottom excluded.
    int left = t.left(), top = t.top(), right = t.left() + t.width(), bottom = t.top() + t.height();
    if (active) {
        // Reaches two rows above the tab to wipe out the frame's black bottom line, so that the
        // active tab opens into the page. The edges then start on that line's row.
        top = t.top() - 2;
        painter.fillRect(Edges(left, top, right, bottom), face);
        top = t.top() - 1;
    } else {
        // An inactive tab ends one pixel higher, which makes the active one stand out.
        bottom -= 1;
    }
    painter.fillRect(t, face);

    painter.setPen(Qt::white);
    Segment(painter, {left, top}, {left, bottom - 1});
    painter.setPen(palette().color(QPalette::Dark));
    Segment(painter, {left + 1, bottom - 2}, {left + 1, bottom - 1});
    Segment(painter, {left + 1, bottom - 1}, {right - 1, bottom - 1});
    Segment(painter, {right - 2, bottom - 2}, {right - 1, bottom - 2});
    Segment(painter, {right - 1, bottom - 2}, {right - 1, top - 1});
    // Drawn at right and bottom, just outside the filled area, with the dark shade one pixel
    // further in.
    painter.setPen(Qt::black);
    Segment(painter, {left + 2, bottom}, {right - 2, bottom});
    Segment(painter, {right - 2, bottom}, {right, bottom - 2});
    Segment(painter, {right, top}, {right, bottom - 1});

    top -= 1;
    right -= 2;
    left += 5;
    if (right - left > 16 && !page.icon.isNull()) {
        page.icon.paint(&painter, QRect(left, top + 3, 16, 16));
        // 16 for the icon and 2 for the gap, the same 18 by which kIconPad exceeds kTextPad.
        left += 18;
    }
    if (!page.title.isEmpty()) {
        top += 5;
        // An unshortened tab leaves its title enough room: a text of 50 gives a tab 58 wide, less
        // 7 for the margins is 51.
        const QRect textRect = Edges(left, top, right, bottom);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         FitTitle(page.title, textRect.width(), painter.fontMetrics()));
    }
}

void CCoolTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The page frame: white top and left edges, black bottom and right.
    const QRect area = GetPageRect();
    painter.setPen(Qt::white);
    painter.drawLine(area.topLeft(), QPoint(area.right() - 1, area.top()));
    painter.drawLine(area.topLeft(), QPoint(area.left(), area.bottom() - 1));
    painter.setPen(Qt::black);
    painter.drawLine(QPoint(area.right(), area.top()), area.bottomRight());
    painter.drawLine(QPoint(area.left(), area.bottom()), area.bottomRight());
    // The tabs must come after the frame, as the active one paints over part of it.
    for (int i = 0; i < PageCount(); ++i)
        DrawTab(painter, m_pages[size_t(i)], i == m_activePage);
}

void CCoolTabCtrl::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < PageCount(); ++i) {
        if (m_pages[size_t(i)].tab.contains(event->position().toPoint())) {
            SetActivePage(i);
            update();
            break;
        }
    }
    QWidget::mousePressEvent(event);
}

void CCoolTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutTabs();
    update();
}
