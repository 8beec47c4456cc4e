#pragma once
// A device context that draws nothing and records what a printout draws:
// every text with its position, alignment and font, and every line.
#include "platform/dc.h"

#include <QLine>
#include <vector>

class RecordingDC : public CDC {
public:
    struct Text {
        int x;
        int y;
        QString text;
        UINT align;
        QFont font;
    };

    // The printable area the device reports, in mm.
    RecordingDC(int widthMM, int heightMM);

    int GetDeviceCaps(int index) const override;
    BOOL TextOut(int x, int y, const QString& text) override;
    BOOL LineTo(int x, int y) override;

    // The first text recorded at that exact string; null when none.
    const Text* Find(const QString& text) const;
    void Clear();

    std::vector<Text> m_texts;
    std::vector<QLine> m_lines;

private:
    int m_widthMM;
    int m_heightMM;
};
