#include "monitor/graphdrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QColor ColorRef(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QRect GdiRect(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

void DrawBevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    painter.save();
    painter.setPen(QPen(topLeft, 0));
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.setPen(QPen(bottomRight, 0));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.restore();
}

void DrawSunkenEdge(QPainter& painter, const QRect& rect)
{
    DrawBevel(painter, rect, QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF));
    DrawBevel(painter, rect.adjusted(1, 1, -1, -1), QColor(0x40, 0x40, 0x40), QColor(0xD4, 0xD0, 0xC8));
}

QFont GraphFixedFont()
{
    QFont font(QStringLiteral("FixedSys"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    return font;
}

QFont GraphFixedFontFitting(const QString& text, int width)
{
    // Below this a name no longer reads; it is clipped instead.
    constexpr int kSmallest = 7;
    QFont font = GraphFixedFont();
    // A text's width grows with the font's size: one measurement tells the
    // size that fits, a second one only mends the rounding of a size.
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= width)
        return font;
    const int fitting = int(qint64(font.pixelSize()) * std::max(width, 0) / advance);
    font.setPixelSize(std::max(kSmallest, fitting));
    if (fitting > kSmallest && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(fitting - 1);
    return font;
}
