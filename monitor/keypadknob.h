#pragma once
// The geometry of the keypad's rotary frequency knob: where its pointer
// stands for a mouse position and which frequency that gives, and where the
// poll drags it for a frequency.
#include "monitor/panelsettings.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <optional>

struct KnobPointer {
    std::array<QPoint, 3> points; // tip, base corner, base corner
    // In hundredths of a hertz; none when the pointer points straight up
    // from a move exactly above the centre.
    std::optional<double> frequency;
};

// The pointer for a drag to point between the limits (hundredths of a
// hertz); none where the move changes nothing (straight below the centre,
// or further below it than the knob turns).
std::optional<KnobPointer> KnobDrag(const KeypadKnob& knob, const QPoint& point, std::uint16_t lower,
                                    std::uint16_t upper);
// The point at the fraction r of the knob's travel (clamped to its stops).
QPoint KnobPlacement(const KeypadKnob& knob, float r);
// Whether a point lies in the knob's ellipse.
bool KnobContains(const KeypadKnob& knob, const QPoint& point);
