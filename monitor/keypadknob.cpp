/*
 * Turns a mouse point into a pointer triangle and a frequency, and a fraction of the travel back
 * into a point, with no state kept between calls. Both directions share one scale: level left is
 * one sixth of the travel, straight up one half, level right five sixths. Screen y grows
 * downwards, so a negative dy lies above the centre.
 */
#include "monitor/keypadknob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSide = 10.0; // the pointer is an equilateral triangle
const double kHalfSide = kSide / 2;
const double kHeight = kSide * std::sqrt(3.0) / 2;
// Right of the centre the knob turns down to 35.3 degrees only.
const double kRightStop = std::sqrt(2.0) / 2;

// Rounds as the knob always has: add one half and cut.
int Round(double v) { return int(v + 0.5); }

} // namespace

std::optional<KnobPointer> KnobDrag(const KeypadKnob& knob, const QPoint& point, std::uint16_t lower,
                                    std::uint16_t upper)
{
    const int cx = knob.centre.x();
    const int cy = knob.centre.y();
    const int r = knob.tipRadius;
    const int dx = point.x() - cx;
    const int dy = point.y() - cy;
    if (dx == 0) {
        if (dy >= 0)
            return std::nullopt;
        return KnobPointer {{QPoint(cx, cy - r), QPoint(cx - 5, cy - r + 9), QPoint(cx + 5, cy - r + 9)}, std::nullopt};
    }
    if (dy > knob.maxBelow)
        return std::nullopt;
    // Only the size of the slope; sx and sy carry the quadrant. Below the centre it is capped, at
    // 45 degrees on the left and 35.3 on the right, which makes the stops.
    double s = std::abs(double(dy) / dx);
    if (dy > 0)
        s = std::min(s, dx < 0 ? 1.0 : kRightStop);
    const double theta = std::atan(s);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);

    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy >= 0 ? 1 : -1;
    const int a = Round(r * cosT);
    const int b = Round(r * sinT);
    // c and d lead to the middle of the base, one triangle height back from the tip.
    const int c = Round(a - kHeight * cosT);
    const int d = Round((r - kHeight) * sinT);
    const double e = cx + sx * c;
    const double g = cy + sy * d;
    KnobPointer pointer;
    pointer.points[0] = QPoint(cx + sx * a, cy + sy * b);
    // The base lies square to the line from the centre, so its slant flips with the quadrant.
    if (sx == sy) {
        pointer.points[1] = QPoint(Round(e + kHalfSide * sinT), Round(g - kHalfSide * cosT));
        pointer.points[2] = QPoint(Round(e - kHalfSide * sinT), Round(g + kHalfSide * cosT));
    } else {
        pointer.points[1] = QPoint(Round(e + kHalfSide * sinT), Round(g + kHalfSide * cosT));
        pointer.points[2] = QPoint(Round(e - kHalfSide * sinT), Round(g - kHalfSide * cosT));
    }

    const double l = lower;
    const double span = std::uint16_t(upper - lower);
    const double turn = theta * 2 / (3 * kPi); // of the span per radian of the upper half
    // With limits 0 and 6000, level left gives 1000 and level right 5000. The lower right fits the
    // last sixth into 35.3 degrees, reaching 6000 at its stop.
    if (dx > 0)
        pointer.frequency = dy >= 0 ? l + 5 * span / 6 + span * theta / (6 * std::atan(kRightStop))
                                    : l + 5 * span / 6 - span * turn;
    else
        pointer.frequency = dy >= 0 ? l + std::abs(span / 6 - span * turn) : l + span * (1.0 / 6 + turn);
    return pointer;
}

QPoint KnobPlacement(const KeypadKnob& knob, float r)
{
    // Beyond the stops (or an empty span) the pointer stands at the
    // nearest stop.
    if (!(r >= 0.0f))
        r = 0.0f;
    r = std::min(r, 1.0f);
    // The travel is 270 degrees, starting 45 degrees clockwise from straight down: 0.5 gives 180
    // degrees, straight up.
    const double phi = r * 4.712389 + 0.7853981;
    // Folds phi into the acute angle from the vertical; the branches below choose the signs.
    const double alpha = std::atan(std::abs(std::tan(phi)));
    const double across = knob.placeRadius * std::sin(alpha);
    const double down = knob.placeRadius * std::cos(alpha);
    const int cx = knob.centre.x();
    const int cy = knob.centre.y();
    if (r <= 1.0f / 6)
        return QPoint(int(cx - across), int(cy + down));
    if (r <= 1.0f / 2)
        return QPoint(int(cx - across), int(cy - down));
    if (r <= 5.0f / 6)
        return QPoint(int(cx + across), int(cy - down));
    return QPoint(int(cx + across), int(cy + down));
}

bool KnobContains(const KeypadKnob& knob, const QPoint& point)
{
    const QRectF area(knob.area);
    const double rx = area.width() / 2;
    const double ry = area.height() / 2;
    // An empty area holds no point, and the divisions below need radii above zero.
    if (rx <= 0 || ry <= 0)
        return false;
    const double x = (point.x() - area.center().x()) / rx;
    const double y = (point.y() - area.center().y()) / ry;
    return x * x + y * y <= 1.0;
}
