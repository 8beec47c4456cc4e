#include "monitor/freqsetedit.h"

#include "monitor/keypaddlg.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QKeyEvent>

CFreqSetEdit::CFreqSetEdit(CKeyPadDlg& keypad)
    : QLineEdit(&keypad)
    , m_keypad(keypad)
{
}

BOOL CFreqSetEdit::CheckRange()
{
    long lower = 0;
    long upper = 0;
    if (!m_keypad.ReadFreqLimits(lower, upper))
        return FALSE; // said
    const std::optional<long> value = m_keypad.FrequencyToSend(m_strText, lower, upper);
    if (!value)
        return FALSE;
    m_nChecked = *value;
    return TRUE;
}

QString CFreqSetEdit::ReadCurrent()
{
    PanelExchange exchange(m_keypad.Host().PanelPort(), m_keypad.m_nStation);
    if (exchange.Read(CKeyPadDlg::kFrequencyMonitor, 1))
        return QString::asprintf("%.2f", exchange.Word(0) * 0.01);
    SayFailure(exchange, exchange.FailureText(m_keypad.Tool().currentTexts));
    return QString();
}

void CFreqSetEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Enter writes and goes no further: it never presses a button of the
    // keypad or closes it.
    if (!m_keypad.m_bFreqSourceComm) {
        m_bIgnoreKillFocus = 1;
        AfxMessageBox(m_keypad.Tool().freqSourceError, MB_OK);
        return;
    }
    WriteTyped();
}

void CFreqSetEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_bIgnoreKillFocus) {
        m_bIgnoreKillFocus = 0;
        return;
    }
    // Only a move to another control of the keypad writes, and only what
    // the user typed.
    const QWidget* next = QApplication::focusWidget();
    if (!next || next == this || next->parentWidget() != parentWidget() || !IsTyped())
        return;
    if (!m_keypad.m_bFreqSourceComm) {
        AfxMessageBox(m_keypad.Tool().freqSourceError, MB_OK);
        return;
    }
    WriteTyped();
}

void CFreqSetEdit::WriteTyped()
{
    if (m_keypad.LettingInput())
        return; // dropped, as the poll's failure message would drop it
    m_strText = text();
    if (m_keypad.RefuseFinerThanSteps(m_strText) || !CheckRange())
        return;
    m_bWritten = 1;
    PanelExchange exchange(m_keypad.Host().PanelPort(), m_keypad.m_nStation);
    if (exchange.Write(CKeyPadDlg::kFrequencyRegister, int(m_nChecked), m_keypad.Tool().freqSend)) {
        setModified(false); // sent: leaving the box does not send it again
        return;
    }
    m_bIgnoreKillFocus = 1;
    m_keypad.FailFreqSet(exchange, m_keypad.Tool().setFreqFailed);
    m_bIgnoreKillFocus = 0;
}
