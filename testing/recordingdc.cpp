#include "testing/recordingdc.h"

RecordingDC::RecordingDC(int widthMM, int heightMM)
    : m_widthMM(widthMM)
    , m_heightMM(heightMM)
{
}

int RecordingDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZSIZE:
        return m_widthMM;
    case VERTSIZE:
        return m_heightMM;
    default:
        return CDC::GetDeviceCaps(index);
    }
}

BOOL RecordingDC::TextOut(int x, int y, const QString& text)
{
    m_texts.push_back({x, y, text, m_textAlign, m_font});
    return TRUE;
}

BOOL RecordingDC::LineTo(int x, int y)
{
    m_lines.emplace_back(m_current, QPoint(x, y));
    m_current = QPoint(x, y);
    return TRUE;
}

const RecordingDC::Text* RecordingDC::Find(const QString& text) const
{
    for (const Text& t : m_texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

void RecordingDC::Clear()
{
    m_texts.clear();
    m_lines.clear();
}
