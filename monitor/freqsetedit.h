#pragma once
// The keypad's FREQ.SET box: Enter, or leaving it for another control of
// the keypad, writes the typed frequency to the drive's frequency command
// once the drive takes it from the link and it lies within the limits.
#include "platform/wintypes.h"

#include <QLineEdit>

class CKeyPadDlg;

class CFreqSetEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFreqSetEdit(CKeyPadDlg& keypad);

    // Whether the typed frequency may be sent: within the drive's limits and
    // a 16-bit word; otherwise shows the tool's range message.
    BOOL CheckRange();
    // The drive's present output frequency as text; "" after a failed read
    // (its message shown).
    QString ReadCurrent();

    QString m_strText;          // the text last taken from the box
    int m_bIgnoreKillFocus = 0; // the next focus loss is the message box's
    int m_bWritten = 0;         // a typed frequency was sent: the knob follows

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Takes the text, checks it and writes it.
    void WriteTyped();

    CKeyPadDlg& m_keypad;
};
