/*
 * Keeps a highlight flag that the page sets from its own paint, and draws the label's text by hand
 * from that flag.
 */
#include "params/paramlabel.h"

#include <QPainter>

namespace {
// The least width of the pages' label column.
constexpr int kColumnWidth = 260;
} // namespace

CParamLabel::CParamLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground); // drawn on the page's background
}

void CParamLabel::PaintLabel(int highlight)
{
    const bool on = highlight == 1;
    // The page calls this on every paint, and repainting a see-through label repaints the page
    // beneath, so an unconditional update() would loop.
    if (on == m_highlight)
        return;
    m_highlight = on;
    update();
}

void CParamLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(parentWidget() ? parentWidget()->font() : font());
    painter.setPen(m_highlight ? QColor(255, 0, 0) : QColor(0, 0, 0));
    const int width = painter.fontMetrics().horizontalAdvance(text());
    QRect box = rect();
    box.setWidth(width);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

// A hint 180 wide becomes 260, one of 300 stays; the 0 leaves QLabel's height.
QSize CParamLabel::sizeHint() const { return QLabel::sizeHint().expandedTo(QSize(kColumnWidth, 0)); }

QSize CParamLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint().expandedTo(QSize(kColumnWidth, 0));
}
