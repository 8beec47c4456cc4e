#pragma once
// A device context over a painter: the drawing calls views and printouts
// are written in, with the metric mapping mode (0.1 mm, y upward), text
// alignment and colour, and the selected pen and brush. The calls are
// virtual so that a test can record what is drawn.
#include "platform/wintypes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QString>

class QPainter;
class QPaintDevice;

enum : int {
    MM_TEXT = 1,     // device pixels, y downward
    MM_LOMETRIC = 2, // 0.1 mm, y upward
};

enum : int {
    HORZSIZE = 4, // printable width in mm
    VERTSIZE = 6, // printable height in mm
    HORZRES = 8,  // printable width in device pixels
    VERTRES = 10, // printable height in device pixels
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};

enum : UINT {
    TA_LEFT = 0,
    TA_TOP = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// A font as the tools ask for one: height in logical units (negative: the
// character height), average character width (0: the font's own), weight
// 100-900.
QFont CreateFont(int height, int width, int weight, const QString& faceName);

class CDC {
public:
    // painter may be null for a context that only records.
    explicit CDC(QPainter* painter = nullptr);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    virtual int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    virtual int GetDeviceCaps(int index) const;

    // Each returns the object that was selected. Lines take the pen (a
    // cosmetic black one at first); shapes are outlined with the pen and
    // filled with the brush (none at first).
    virtual QFont SelectObject(const QFont& font);
    virtual QPen SelectObject(const QPen& pen);
    virtual QBrush SelectObject(const QBrush& brush);
    virtual UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }
    // Texts are drawn on a transparent background in this colour.
    virtual QColor SetTextColor(const QColor& color);
    // Extra space after each character, in logical units.
    virtual int SetTextCharacterExtra(int extra);
    virtual BOOL TextOut(int x, int y, const QString& text);
    virtual QPoint MoveTo(int x, int y);
    virtual BOOL LineTo(int x, int y);
    // Right and bottom are outside the shape, as for the Windows calls.
    virtual BOOL Rectangle(int left, int top, int right, int bottom);
    virtual BOOL Ellipse(int left, int top, int right, int bottom);
    virtual void FillSolidRect(int x, int y, int width, int height, const QColor& color);

protected:
    QFont m_font;
    QPen m_pen {Qt::black, 0};
    QBrush m_brush {Qt::NoBrush};
    QColor m_textColor {Qt::black};
    int m_charExtra = 0;
    UINT m_textAlign = TA_LEFT | TA_TOP;
    int m_mapMode = MM_TEXT;
    QPoint m_current;

private:
    QPointF ToPainter(int x, int y) const;
    QRectF ToPainter(int left, int top, int right, int bottom) const;
    // Outlined with the pen, filled with the brush.
    void DrawShape(const QRectF& rect, bool ellipse);
    QPainter* m_painter;
};
