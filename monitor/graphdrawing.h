#pragma once
// Small drawing helpers of the graph monitor's windows, in the terms their
// layout is given in: colours as 0x00BBGGRR values and rectangles by their
// edges, right and bottom edges outside.
#include <QColor>
#include <QRect>

class QFont;
class QPainter;

QColor ColorRef(unsigned bgr);
QRect GdiRect(int left, int top, int right, int bottom);
inline int GdiRight(const QRect& r) { return r.x() + r.width(); }
inline int GdiBottom(const QRect& r) { return r.y() + r.height(); }
// Lines along the left and top edges in one colour and along the right and
// bottom edges in the other: raised with a light first colour, sunken with a
// dark one.
void DrawBevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);
// The two-pixel sunken edge of a box.
void DrawSunkenEdge(QPainter& painter, const QRect& rect);
// The fixed-pitch system font of the names, value boxes and extremes: a
// bitmap font of 8 by 15 pixels where the tools were born.
QFont GraphFixedFont();
// That font made smaller where the text would not fit the width otherwise.
QFont GraphFixedFontFitting(const QString& text, int width);
