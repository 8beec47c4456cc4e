#pragma once
// The keypad's picture, a widget of its own under the window's controls:
// it paints the picture, its display, lamps and knob, and takes the clicks
// and the knob's drag in the picture's coordinates, so that a scroll pane
// (FitToScreen) moves it with the controls it lies under.
#include "platform/stopinput.h"

#include <QWidget>

class CKeyPadDlg;

class CKeyPadPicture : public QWidget, public StopAreas {
public:
    explicit CKeyPadPicture(CKeyPadDlg& keypad);

    bool IsStopAt(const QPoint& point) const override;
    QRegion StopRegion() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CKeyPadDlg& m_keypad;
};
