#pragma once
// Colours, pens and fonts of the ladder picture.
#include <QColor>
#include <QFont>
#include <QPen>

namespace LadderDrawing {

inline const QColor kWhite {255, 255, 255};
inline const QColor kGridColor {200, 200, 200};
inline const QColor kElementColor {0, 0, 255};
inline const QColor kMonitorOnColor {255, 0, 255};
inline const QColor kSimulateOnColor {0, 255, 0};
inline const QColor kCommentColor {130, 115, 2};
inline const QColor kLabelColor {50, 150, 56};
inline const QColor kLabelColor2 {80, 150, 56};
inline const QColor kValueColor {0, 0, 255};
inline const QColor kOnColor {255, 0, 255}; // running values and on marks
inline const QColor kMarkColor {75, 125, 100};

// The pen of an element: blue, 1 pixel; when on, 2 pixels in magenta while
// monitoring and in green while simulating.
QPen ElementPen(bool on, bool monitoring, bool simulating);
// Courier New 14 x 7 for the ladder, 16 x 8 for the header and usage pane.
QFont LadderFont();
QFont HeaderFont();

} // namespace LadderDrawing
