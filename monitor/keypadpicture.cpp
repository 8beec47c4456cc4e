/*
 * Gives the keypad window a surface for painting and mouse input that passes its work on to
 * CKeyPadDlg, with points in this widget's own coordinates.
 */
#include "monitor/keypadpicture.h"

#include "monitor/keypaddlg.h"

#include <QMouseEvent>
#include <QPainter>

CKeyPadPicture::CKeyPadPicture(CKeyPadDlg& keypad)
    : QWidget(&keypad)
    , m_keypad(keypad)
{
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must fill the whole widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CKeyPadPicture::IsStopAt(const QPoint& point) const { return m_keypad.IsStopAt(point); }

QRegion CKeyPadPicture::StopRegion() const { return m_keypad.StopRegion(); }

void CKeyPadPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    m_keypad.OnPaint(painter);
}

void CKeyPadPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_keypad.OnLButtonDown(event->position().toPoint());
}

// Once, as a click: the base would press again.
void CKeyPadPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_keypad.OnLButtonDown(event->position().toPoint());
}

void CKeyPadPicture::mouseMoveEvent(QMouseEvent* event)
{
    m_keypad.OnMouseMove(event->buttons(), event->position().toPoint());
}
