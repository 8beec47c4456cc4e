#pragma once
// A device context that draws nothing and records what a view or a printout
// draws: every text with its position, alignment, font and colour, every
// line with its pen, and every rectangle and ellipse with pen and brush.
#include "platform/dc.h"

#include <QLine>
#include <QRect>
#include <vector>

class RecordingDC : public CDC {
public:
    struct Text {
        int x;
        int y;
        QString text;
        UINT align;
        QFont font;
        QColor color;
    };
    struct Line : QLine {
        Line(const QPoint& from, const QPoint& to, const QPen& pen) : QLine(from, to), pen(pen) {}
        QPen pen;
    };
    struct Shape {
        enum Kind { Rect, Ellipse, Fill } kind;
        QRect rect; // right and bottom outside, as given
        QPen pen;
        QBrush brush;
    };

    // The printable area the device reports, in mm, and in device pixels
    // (none by default).
    RecordingDC(int widthMM, int heightMM, int widthPixels = 0, int heightPixels = 0);

    int GetDeviceCaps(int index) const override;
    BOOL TextOut(int x, int y, const QString& text) override;
    BOOL LineTo(int x, int y) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    void FillSolidRect(int x, int y, int width, int height, const QColor& color) override;

    // The first text recorded at that exact string; null when none.
    const Text* Find(const QString& text) const;
    // The texts drawn with their top-left corner at (x, y).
    std::vector<QString> TextsAt(int x, int y) const;
    // The lines from one point to the other, in either direction.
    std::vector<const Line*> LinesBetween(const QPoint& a, const QPoint& b) const;
    void Clear();

    std::vector<Text> m_texts;
    std::vector<Line> m_lines;
    std::vector<Shape> m_shapes;

private:
    int m_widthMM;
    int m_heightMM;
    int m_widthPixels;
    int m_heightPixels;
};
