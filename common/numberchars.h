#pragma once
// What typing into a box that holds a value refuses: only a character that
// is never part of a number. Digits, points and a sign always stand, so a
// refused key never changes what the next keys build; the box's form and
// range are judged where its value is taken.
#include <QString>

class QLineEdit;

// '0'-'9', '.' and '-'.
bool IsNumberChar(QChar c);
// '0'-'9' and 'A'-'F' (a hex box takes lower case as upper case first).
bool IsHexDigitChar(QChar c);

// The typing filter of a box, run on each change of its text: a text whose
// characters all pass allowed stands as typed (and becomes accepted); any
// other puts accepted back, the caret where the refused characters were
// typed, beeps and shows range (none when empty). True when the text stands.
bool KeepTypedChars(QLineEdit* edit, QString& accepted, bool (*allowed)(QChar), const QString& range);
// The same for a decimal box: number characters stand.
inline bool KeepNumberText(QLineEdit* edit, QString& accepted, const QString& range)
{
    return KeepTypedChars(edit, accepted, IsNumberChar, range);
}
