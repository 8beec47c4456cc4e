/*
 * Draws on a QPainter through calls in the manner of Windows GDI. The Select and Set calls store
 * their value in a member and hand back the previous one; the drawing calls apply the stored pen,
 * brush, font and colour between save and restore, so the painter's own state is left as it was.
 * SetMapMode and ToPainter belong together: the first gives the painter its scale, the second
 * turns y over for each point. Without a painter the state is still kept, but nothing is drawn.
 */
#include "platform/dc.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {
// Tenths of a millimetre per inch.
constexpr double kLoMetricPerInch = 254.0;
} // namespace

// The sign of the height is dropped, and 0 becomes 1 because Qt takes only pixel sizes above zero.
// A weight of 0 stands for 400.
QFont CreateFont(int height, int width, int weight, const QString& faceName)
{
    QFont font(faceName);
    font.setPixelSize(qMax(1, qAbs(height)));
    font.setWeight(QFont::Weight(qBound(100, weight ? weight : 400, 900)));
    // The stretch is a percentage of the font's natural width, so it is measured after size and
    // weight are set: a width of 9 where the font averages 6 gives 150.
    if (width > 0) {
        const qreal natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(qBound(1, qRound(100.0 * width / natural), 4000));
    }
    return font;
}

CDC::CDC(QPainter* painter)
    : m_painter(painter)
{
    // Starting from the painter's font keeps the metrics in TextOut in step with it before a font
    // is selected.
    if (m_painter)
        m_font = m_painter->font();
}

CDC::~CDC() = default;

int CDC::SetMapMode(int mode)
{
    const int previous = m_mapMode;
    m_mapMode = mode;
    if (m_painter) {
        // The painter keeps y downward so that text stays upright; the
        // coordinates are turned over point by point.
        m_painter->resetTransform();
        // One unit becomes dpi / 254 pixels: at 96 dpi, 254 units (an inch) cover 96 pixels.
        if (mode == MM_LOMETRIC) {
            const QPaintDevice* device = m_painter->device();
            m_painter->scale(device->logicalDpiX() / kLoMetricPerInch, device->logicalDpiY() / kLoMetricPerInch);
        }
    }
    return previous;
}

int CDC::GetDeviceCaps(int index) const
{
    // The answers are the device's own millimetres and pixels, whatever the mapping mode; 0 stands
    // for no device or an unknown index.
    const QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    if (!device)
        return 0;
    switch (index) {
    case HORZSIZE:
        return device->widthMM();
    case VERTSIZE:
        return device->heightMM();
    case HORZRES:
        return device->width();
    case VERTRES:
        return device->height();
    case LOGPIXELSX:
        return device->logicalDpiX();
    case LOGPIXELSY:
        return device->logicalDpiY();
    default:
        return 0;
    }
}

QFont CDC::SelectObject(const QFont& font)
{
    const QFont previous = m_font;
    m_font = font;
    if (m_painter)
        m_painter->setFont(font);
    return previous;
}

QPen CDC::SelectObject(const QPen& pen)
{
    const QPen previous = m_pen;
    m_pen = pen;
    return previous;
}

QBrush CDC::SelectObject(const QBrush& brush)
{
    const QBrush previous = m_brush;
    m_brush = brush;
    return previous;
}

QColor CDC::SetTextColor(const QColor& color)
{
    const QColor previous = m_textColor;
    m_textColor = color;
    return previous;
}

int CDC::SetTextCharacterExtra(int extra)
{
    const int previous = m_charExtra;
    m_charExtra = extra;
    return previous;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT previous = m_textAlign;
    m_textAlign = align;
    return previous;
}

QPointF CDC::ToPainter(int x, int y) const { return m_mapMode == MM_LOMETRIC ? QPointF(x, -y) : QPointF(x, y); }

// Turning y over, or corners given in reverse, can put bottom above top; normalized() swaps them
// back, so width and height are not negative.
QRectF CDC::ToPainter(int left, int top, int right, int bottom) const
{
    return QRectF(ToPainter(left, top), ToPainter(right, bottom)).normalized();
}

BOOL CDC::TextOut(int x, int y, const QString& text)
{
    if (!m_painter)
        return TRUE;
    const QPointF at = ToPainter(x, y);
    // The spacing goes into a copy, so m_font stays as selected, and the metrics below count it
    // when centring.
    QFont font = m_font;
    if (m_charExtra)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_charExtra);
    const QFontMetricsF metrics(font);
    qreal left = at.x();
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8),
    // so the wider values are compared whole and first.
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        left -= metrics.horizontalAdvance(text) / 2;
    else if (m_textAlign & TA_RIGHT)
        left -= metrics.horizontalAdvance(text);
    // drawText places the baseline. With y 100, ascent 12 and descent 3 it lies at 112 for top, 97
    // for bottom and 100 for baseline alignment.
    qreal baseline = at.y() + metrics.ascent();
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        baseline = at.y();
    else if (m_textAlign & TA_BOTTOM)
        baseline = at.y() - metrics.descent();
    m_painter->save();
    m_painter->setFont(font);
    m_painter->setPen(m_textColor);
    m_painter->drawText(QPointF(left, baseline), text);
    m_painter->restore();
    return TRUE;
}

QPoint CDC::MoveTo(int x, int y)
{
    const QPoint previous = m_current;
    m_current = QPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    if (m_painter) {
        m_painter->save();
        m_painter->setPen(m_pen);
        m_painter->drawLine(ToPainter(m_current.x(), m_current.y()), ToPainter(x, y));
        m_painter->restore();
    }
    // The position is kept in logical units and moves even without a painter, so chained LineTo
    // calls go on from here.
    m_current = QPoint(x, y);
    return TRUE;
}

namespace {
// A pen of width w outlines a shape inside its rectangle, as GDI does.
QRectF InsideOutline(const QRectF& rect, const QPen& pen)
{
    // A pen is drawn centred on its path, so the path moves in by half its width: 0 to 10 with a
    // pen of 4 becomes 2 to 8. A cosmetic width of 0 counts as 1.
    const qreal half = pen.style() == Qt::NoPen ? 0.5 : qMax<qreal>(1, pen.widthF()) / 2;
    return rect.adjusted(half, half, -half, -half);
}
} // namespace

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    DrawShape(ToPainter(left, top, right, bottom), false);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    DrawShape(ToPainter(left, top, right, bottom), true);
    return TRUE;
}

void CDC::DrawShape(const QRectF& rect, bool ellipse)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    const QRectF inside = InsideOutline(rect, m_pen);
    if (ellipse)
        m_painter->drawEllipse(inside);
    else
        m_painter->drawRect(inside);
    m_painter->restore();
}

void CDC::FillSolidRect(int x, int y, int width, int height, const QColor& color)
{
    if (m_painter)
        m_painter->fillRect(ToPainter(x, y, x + width, y + height), color);
}
