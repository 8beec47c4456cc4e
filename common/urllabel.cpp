/*
 * Shows a label as a link and opens its address on a left click. PreSubclassWindow has to run
 * after the text or address is set, as it makes the fonts, fits the geometry and turns on mouse
 * tracking, without which moves arrive only while a button is held. mouseMoveEvent enters the
 * hover state and starts a timer; timerEvent polls the pointer and leaves the state again. The
 * text colour is derived from the hover and visited flags, so a change of either must be followed
 * by ApplyColour.
 */
#include "common/urllabel.h"
#include "platform/desktop.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimerEvent>

namespace {
constexpr int kHoverCheckMs = 100;
// What the desktop handler's failure is called; it reports no finer reason.
constexpr int kNoAssociation = 31;
// OnClicked takes anything above 32 as success, so this must stay above that.
constexpr int kOpened = 33;

struct OpenError {
    int code;
    const char* text;
};
// Rows are found by code, not by position, and a code without a row gets the "Unknown Error" text.
const OpenError kOpenErrors[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};
} // namespace

CUrlLabel::CUrlLabel(QWidget* parent)
    : QLabel(parent)
{
    ApplyColour();
}

void CUrlLabel::PreSubclassWindow()
{
    // Text and address each fill in for the other when empty. When both are set they stay apart,
    // so the caption may differ from the address.
    if (m_address.isEmpty())
        m_address = text();
    if (text().isEmpty())
        setText(m_address);
    // Both fonts are copies of the label's font at this moment, so a font meant for the label must
    // be set before this call.
    m_plainFont = font();
    m_plainFont.setUnderline(false);
    m_underlinedFont = m_plainFont;
    m_underlinedFont.setUnderline(true);
    FitToText();
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    const int mode = m_underlineMode;
    m_underlineMode = -2; // so that the mode is applied
    SetUnderlineMode(mode);
    setToolTip(m_address);
}

void CUrlLabel::SetUnderlineMode(int mode)
{
    if (mode == m_underlineMode)
        return;
    m_underlineMode = mode;
    // Modes 0 and -1 both begin with the plain font; mouseMoveEvent underlines for -1 alone.
    setFont(mode == 1 ? m_underlinedFont : m_plainFont);
    update();
}

void CUrlLabel::SetVisitedState(bool visited)
{
    m_visited = visited;
    ApplyColour();
}

QColor CUrlLabel::TextColor() const
{
    return m_hovering ? m_hoverColour : m_visited ? m_visitedColour : m_linkColour;
}

void CUrlLabel::ApplyColour()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColor());
    setPalette(colours);
    update();
}

void CUrlLabel::FitToText()
{
    if (!m_fitToText)
        return;
    const QFontMetrics metrics(m_underlinedFont);
    const QRect frame = geometry();
    // The difference between the widget and its contents rectangle adds the frame and margins back
    // to the text's width.
    const int wantedW = metrics.horizontalAdvance(text()) + (width() - contentsRect().width());
    const int wantedH = metrics.height() + (height() - contentsRect().height());
    QRect fitted = frame;
    // setTop moves just the upper edge, so setHeight has to follow. With top 10, height 30 and a
    // wanted height of 20, the top becomes 15 and the middle stays put.
    if (alignment() & Qt::AlignVCenter)
        fitted.setTop(frame.top() + (frame.height() - wantedH) / 2);
    fitted.setHeight(wantedH);
    if (alignment() & Qt::AlignHCenter) {
        fitted.setLeft(frame.left() + (frame.width() - wantedW) / 2);
        fitted.setWidth(wantedW);
    } else if (alignment() & Qt::AlignRight) {
        // QRect::right() is left + width - 1, hence the + 1. A frame at left 10 and 100 wide has
        // right 109; a wanted width of 40 gives left 70, and the right edge stays.
        fitted.setLeft(frame.right() + 1 - wantedW);
    } else {
        fitted.setWidth(wantedW);
    }
    setGeometry(fitted);
}

void CUrlLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Only the first move of a hover changes the look and starts the timer; later moves would
    // otherwise keep restarting it.
    if (!m_hovering) {
        m_hovering = true;
        if (m_underlineMode == -1)
            setFont(m_underlinedFont);
        ApplyColour();
        m_hoverTimer.start(kHoverCheckMs, this);
    }
    QLabel::mouseMoveEvent(event);
}

void CUrlLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_hoverTimer.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
        m_hovering = false;
        m_hoverTimer.stop();
        // Mode 1 keeps its underline when the pointer leaves.
        if (m_underlineMode != 1)
            setFont(m_plainFont);
        ApplyColour();
    }
}

void CUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClicked();
    QLabel::mouseReleaseEvent(event);
}

void CUrlLabel::OnClicked()
{
    // Cleared before the colour is worked out again, as the hover colour would otherwise hide the
    // visited one. The next mouse move over the label starts a new hover.
    m_hovering = false;
    const int result = OpenUrl(m_address);
    if (result > 32) {
        SetVisitedState(true);
    } else {
        ApplyColour();
        QApplication::beep();
        ShowOpenError(result);
    }
}

int CUrlLabel::OpenUrl(const QString& address)
{
    return OpenWithDesktop(QUrl::fromUserInput(address)) ? kOpened : kNoAssociation;
}

QString CUrlLabel::OpenErrorText(int code)
{
    QString reason = QStringLiteral("Unknown Error (%1) occurred.").arg(code);
    for (const OpenError& error : kOpenErrors) {
        if (error.code == code)
            reason = QString::fromUtf8(error.text);
    }
    return QStringLiteral("Unable to open hyperlink:\n\n") + reason;
}

void CUrlLabel::ShowOpenError(int code) { AfxMessageBox(OpenErrorText(code), MB_ICONEXCLAMATION); }
