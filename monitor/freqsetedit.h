#pragma once
// The keypad's FREQ.SET box: Enter, or leaving it for another control of
// the keypad after typing, writes the typed frequency to the drive's
// frequency command once the drive takes it from the link and it is a
// frequency within the limits. What the program shows in it (the drive's
// frequency command, the knob's frequency) is never sent back by a focus
// change.
#include "platform/wintypes.h"

#include <QLineEdit>

class CKeyPadDlg;

class CFreqSetEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFreqSetEdit(CKeyPadDlg& keypad);

    // Whether the text taken from the box may be sent: a frequency within
    // the drive's limits; otherwise refused with the beep and range or the
    // tool's range message.
    BOOL CheckRange();
    // The drive's frequency command as text; "" after a failed read (its
    // message shown).
    QString ReadCurrent();
    // Whether the user changed the text since the program last set it or
    // since it was sent.
    bool IsTyped() const { return isModified(); }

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
    long m_nChecked = 0; // the wire value CheckRange passed
};
