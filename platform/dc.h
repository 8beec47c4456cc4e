#pragma once
// A device context over a painter: the drawing calls printouts are written
// in, with the metric mapping mode (0.1 mm, y upward) and text alignment.
// The calls are virtual so that a test can record what a printout draws.
#include "platform/wintypes.h"

#include <QFont>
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

    // Returns the font that was selected.
    virtual QFont SelectObject(const QFont& font);
    virtual UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }
    virtual BOOL TextOut(int x, int y, const QString& text);
    virtual QPoint MoveTo(int x, int y);
    virtual BOOL LineTo(int x, int y);

protected:
    QFont m_font;
    UINT m_textAlign = TA_LEFT | TA_TOP;
    int m_mapMode = MM_TEXT;
    QPoint m_current;

private:
    QPointF ToPainter(int x, int y) const;
    QPainter* m_painter;
};
