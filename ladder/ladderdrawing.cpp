/*
 * Makes the pens and the fixed-pitch fonts of the ladder picture.
 */
#include "ladder/ladderdrawing.h"
#include "platform/dc.h"

namespace LadderDrawing {

namespace {
constexpr int kThin = 100;

QFont FixedFont(int height, int width)
{
    QFont font = CreateFont(height, width, kThin, QStringLiteral("Courier New"));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
} // namespace

QPen ElementPen(bool on, bool monitoring, bool simulating)
{
    // Monitoring is tested first and wins when both flags are set; an element that is off gets the
    // thin pen in either mode.
    if (on && monitoring)
        return QPen(kMonitorOnColor, 2, Qt::SolidLine, Qt::FlatCap);
    if (on && simulating)
        return QPen(kSimulateOnColor, 2, Qt::SolidLine, Qt::FlatCap);
    return QPen(kElementColor, 1, Qt::SolidLine, Qt::FlatCap);
}

QFont LadderFont()
{
    // Made on the first call, then handed out as copies.
    static const QFont font = FixedFont(14, 7);
    return font;
}

QFont HeaderFont()
{
    static const QFont font = FixedFont(16, 8);
    return font;
}

} // namespace LadderDrawing
