// The keypad window's painting: picture, knob pointer, lamps, monitor lines
// and the five-digit display.
#include "monitor/keypaddlg.h"

#include "platform/uiresource.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace {
// Digits beyond this count are dropped from the left, so 123456 shows as 23456.
constexpr int kDigitCells = 5;
} // namespace

const MonitorRegister* CKeyPadDlg::ItemEntry(int item) const
{
    // An unselected combo gives -1, which ends here as null and leaves the text methods with an
    // empty string.
    if (item < 0 || size_t(item) >= m_tool.items.size())
        return nullptr;
    return &MonitorRegisterOf(*m_tool.registers, m_tool.items[size_t(item)]);
}

QString CKeyPadDlg::ItemText(int item) const
{
    const MonitorRegister* entry = ItemEntry(item);
    return entry ? QStringLiteral("%1: %2").arg(item + 1).arg(entry->Name()) : QString();
}

QString CKeyPadDlg::DisplayText(int item) const
{
    const MonitorRegister* entry = ItemEntry(item);
    return entry ? entry->NumberOfWord(Word(entry->reg)) : QString();
}

QString CKeyPadDlg::LineText(int item) const
{
    const MonitorRegister* entry = ItemEntry(item);
    return entry ? entry->WithUnitOfWord(Word(entry->reg)) : QString();
}

void CKeyPadDlg::OnPaint(QPainter& painter)
{
    // The picture goes first, since the rest is painted over it. UpdateMonitorLines must come
    // before DrawDisplay: it may set the display combo back to m_nDisplayItem, and DrawDisplay
    // then reads the combo.
    DrawPicture(painter);
    DrawKnobPointer(painter);
    DrawSourceLamps(painter);
    DrawIndicatorLamps(painter);
    UpdateMonitorLines();
    DrawDisplay(painter);
}

void CKeyPadDlg::DrawPicture(QPainter& painter)
{
    painter.drawPixmap(QRect(QPoint(0, 0), m_tool.picture), UiResource::LoadBitmap(m_tool.pictureBitmap));
}

void CKeyPadDlg::DrawKnobPointer(QPainter& painter)
{
    if (!m_tool.knob)
        return;
    const QColor color = m_bKnobDrag && m_bKnobActive ? Qt::black : QColor(255, 0, 0);
    painter.save();
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawPolygon(m_ptKnob.data(), int(m_ptKnob.size()));
    painter.restore();
}

void CKeyPadDlg::DrawSourceLamps(QPainter& painter)
{
    // The order must match m_tool.sourceLamps: run source first, frequency source second.
    const int flags[2] = {m_bRunSourceComm, m_bFreqSourceComm};
    for (size_t i = 0; i < 2; ++i)
        painter.drawPixmap(m_tool.sourceLamps[i],
                           UiResource::LoadBitmap(flags[i] ? m_tool.sourceLampOn : m_tool.sourceLampOff));
}

void CKeyPadDlg::DrawIndicatorLamps(QPainter& painter)
{
    const QPixmap lamp = UiResource::LoadBitmap(m_tool.lampBitmap);
    for (const KeypadLamp& row : m_tool.lamps) {
        bool lit = false;
        switch (row.when) {
        case LampWhen::RunSourceComm: lit = m_bRunSourceComm; break;
        case LampWhen::FreqSourceComm: lit = m_bFreqSourceComm; break;
        // Bit 1 alone decides the direction: 0x0003 lights Reverse, 0x0001 lights Forward. Forward
        // is the bit's absence, so a word of 0 lights it too.
        case LampWhen::Reverse: lit = m_wStatusWord & 0x0002; break;
        case LampWhen::Forward: lit = !(m_wStatusWord & 0x0002); break;
        case LampWhen::FrequencyShown: lit = m_nDisplayItem == 0 || m_nDisplayItem == 1; break;
        }
        if (lit)
            painter.drawPixmap(QRect(row.at, m_tool.lampSize), lamp);
    }
}

void CKeyPadDlg::UpdateMonitorLines()
{
    if (!m_bMonitorValid)
        return;
    for (int line = 0; line < 4; ++line) {
        const QString text = LineText(m_nLineItem[size_t(line)]);
        // This runs within painting, so a label is touched only when its text differs.
        if (m_stLine[size_t(line)]->text() != text)
            m_stLine[size_t(line)]->setText(text);
    }
    // Line 1 on item 0 puts the combos back to the members.
    if (m_tool.lineOneRestoresCombos && m_nLineItem[0] == 0) {
        DisplayCombo()->setCurrentIndex(m_nDisplayItem);
        for (size_t line = 0; line < 4; ++line)
            m_cbItem[3 - line]->setCurrentIndex(m_nLineItem[line]);
    }
}

void CKeyPadDlg::DrawDisplay(QPainter& painter)
{
    if (!m_bMonitorValid)
        return;
    // The combo is the source of the item shown; with nothing selected it gives -1, hence no text
    // and no digits.
    m_nDisplayItem = DisplayCombo()->currentIndex();
    DrawDisplayDigits(painter, DisplayText(m_nDisplayItem));
}

void CKeyPadDlg::DrawDisplayDigits(QPainter& painter, const QString& text)
{
    // From the last character to the first: digits fill the cells from the
    // right, a point stands at the lower right of the digit to its left.
    const KeypadDisplay& d = m_tool.display;
    // Counts the digits met so far. For "50.00" the two zeros fill cells 0 and 1, the point takes
    // pointX[1], then 0 and 5 fill cells 2 and 3.
    int cell = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'.') {
            // A point needs a digit on its right and a cell free for the one on its left; this
            // also keeps the index into pointX within 0 to 3.
            if (cell >= 1 && cell <= 4)
                painter.drawPixmap(QRect(QPoint(d.pointX[size_t(cell - 1)], d.pointY), d.pointSize),
                                   UiResource::LoadBitmap(d.pointBitmap));
            continue;
        }
        if (!c.isDigit())
            continue;
        if (cell < kDigitCells) {
            const int digit = c.digitValue();
            // The bitmaps for 1 to 9 must have consecutive ids: 7 is oneBitmap + 6. Zero has an id
            // of its own.
            const int bitmap = digit == 0 ? d.zeroBitmap : d.oneBitmap + digit - 1;
            painter.drawPixmap(QRect(QPoint(d.digitX[size_t(cell)], d.digitY), d.digitSize), UiResource::LoadBitmap(bitmap));
        }
        // Counts on past the last cell, so that a point further left fails its check.
        ++cell;
    }
}
