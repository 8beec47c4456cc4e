#include "platform/dc.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// At 254 dots per inch one device pixel is 0.1 mm, so the metric mapping
// puts logical (x, y) on pixel (x, -y).
TEST(DeviceContext, MetricMappingTurnsYUpwardAndKeepsTextUpright)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 40);
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 30);
    dc.MoveTo(10, -20);
    dc.LineTo(300, -20);
    dc.SelectObject(CreateFont(-40, 0, 400, QStringLiteral("DejaVu Sans")));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(50, -100, QStringLiteral("T"));
    painter.end();

    EXPECT_EQ(image.pixelColor(150, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(150, 40), QColor(Qt::white));
    // The T's bar lies just below its top-left point, not above it.
    int inkTop = -1;
    for (int y = 80; y < 160 && inkTop < 0; ++y)
        for (int x = 50; x < 90; ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                inkTop = y;
                break;
            }
    EXPECT_GE(inkTop, 100);
    EXPECT_LT(inkTop, 112);
}

TEST(DeviceContext, CreateFontSizesTheCharacterHeightAndWeight)
{
    const QFont font = CreateFont(-36, 0, 500, QStringLiteral("Arial"));
    EXPECT_EQ(font.pixelSize(), 36);
    EXPECT_EQ(font.weight(), QFont::Medium);
    // A wider average character stretches the font.
    EXPECT_GT(CreateFont(-48, 39, 400, QStringLiteral("Arial")).stretch(), 100);
}
