/*
 * Stands in for a drawing surface by appending each drawing call to a list, together with the pen,
 * brush, font or colour that applies to it. The search methods then compare texts and points in
 * those lists exactly, without any tolerance.
 */
#include "testing/recordingdc.h"

RecordingDC::RecordingDC(int widthMM, int heightMM, int widthPixels, int heightPixels)
    : m_widthMM(widthMM)
    , m_heightMM(heightMM)
    , m_widthPixels(widthPixels)
    , m_heightPixels(heightPixels)
{
}

int RecordingDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZSIZE:
        return m_widthMM;
    case VERTSIZE:
        return m_heightMM;
    case HORZRES:
        return m_widthPixels;
    case VERTRES:
        return m_heightPixels;
    default:
        return CDC::GetDeviceCaps(index);
    }
}

BOOL RecordingDC::TextOut(int x, int y, const QString& text)
{
    m_texts.push_back({x, y, text, m_textAlign, m_font, m_textColor});
    return TRUE;
}

BOOL RecordingDC::LineTo(int x, int y)
{
    // The line starts at the current point, so it must be recorded before that point moves to the
    // line's end.
    m_lines.emplace_back(m_current, QPoint(x, y), m_pen);
    m_current = QPoint(x, y);
    return TRUE;
}

BOOL RecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    // Built from two corners, a QRect counts both as inside: drawn from 0 to 10, right() gives
    // back 10 but width() is 11.
    m_shapes.push_back({Shape::Rect, QRect(QPoint(left, top), QPoint(right, bottom)), m_pen, m_brush});
    return TRUE;
}

BOOL RecordingDC::Ellipse(int left, int top, int right, int bottom)
{
    m_shapes.push_back({Shape::Ellipse, QRect(QPoint(left, top), QPoint(right, bottom)), m_pen, m_brush});
    return TRUE;
}

void RecordingDC::FillSolidRect(int x, int y, int width, int height, const QColor& color)
{
    // An x of 10 with a width of 30 is stored with right() 40, the same edge convention as the
    // other shapes.
    m_shapes.push_back({Shape::Fill, QRect(QPoint(x, y), QPoint(x + width, y + height)), QPen(Qt::NoPen), QBrush(color)});
}

const RecordingDC::Text* RecordingDC::Find(const QString& text) const
{
    // The pointer returned leads into m_texts, so it holds only until the next TextOut or Clear().
    for (const Text& t : m_texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

std::vector<QString> RecordingDC::TextsAt(int x, int y) const
{
    std::vector<QString> found;
    for (const Text& t : m_texts)
        if (t.x == x && t.y == y)
            found.push_back(t.text);
    return found;
}

std::vector<const RecordingDC::Line*> RecordingDC::LinesBetween(const QPoint& a, const QPoint& b) const
{
    std::vector<const Line*> found;
    for (const Line& line : m_lines)
        if ((line.p1() == a && line.p2() == b) || (line.p1() == b && line.p2() == a))
            found.push_back(&line);
    return found;
}

void RecordingDC::Clear()
{
    m_texts.clear();
    m_lines.clear();
    m_shapes.clear();
}
