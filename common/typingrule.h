#pragma once
// The one rule of typing into a box that holds a number, and the form a
// value of the box is judged by. Typing refuses a key only for a character
// that is never part of a number, so a refused key never changes what the
// following keys build and the box holds exactly what was typed. The form
// (decimals, sign, places) and the range are judged once, where the value
// is taken: OK, a write button, a writer.
#include <QString>

#include <optional>

class QLineEdit;

// How a box writes its numbers.
struct NumberForm {
    int decimals = 0; // digits a value may have after the point
    int places = -1;  // digits before the point at most, leading zeros aside; -1: any
    int base = 10; // 16: upper-case hexadecimal digits, no point
    bool negatives = false; // a leading '-' has a place (the range holds negative values)
    bool field = false; // places is a field's width (it keeps the text): leading zeros take places too
};

// The form of a box that holds one 16-bit register at the given decimals:
// as many places as the register's largest magnitude has ("655.35" has 3).
NumberForm RegisterForm(int decimals, bool negatives);

// '0'-'9', '.' and '-': the characters of a decimal number, whatever the
// box's decimals and sign (those are judged with the value).
bool IsNumberChar(QChar c);
// '0'-'9' and 'A'-'F' (a hex box takes lower case as upper case first).
bool IsHexDigitChar(QChar c);
// The typing rule: whether every character of the text can be part of a
// number of the base.
bool IsNumberCharacters(QStringView text, int base = 10);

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

// Whether the text is a number of the form, whole or on its way: a '-' first
// where the form has a place for it, digits of the form's base, one point
// where it has decimals, no more places or decimals than it has. Leading
// zeros change no value and take no place (but in a field); no number text
// is longer than kMaxNumberChars, however many zeros it has. The empty
// text, a lone sign or point are on their way; a judge asks for a digit too.
bool IsNumberOfForm(const QString& text, const NumberForm& form);

// The value of a decimal text in units of the form's last decimal ("1.5"
// at two decimals is 150), when the text is a number of the form with a
// digit in it. Leading zeros and zeros beyond the decimals change no value
// ("0025.50" at two places and one decimal is 255); a point where the form
// has no decimals, a decimal more than it keeps, a sign where it has none,
// a place too many or a second point make none.
std::optional<qlonglong> FormUnits(const QString& text, const NumberForm& form);

// Whether a mask is one of a number: '#' places with at most one '.'
// between them ("#####", "###.##").
bool IsNumberMask(const QString& mask);
// The form of a masked edit's mask ("###.##", "#####"): the places before
// its point and the decimals after it.
NumberForm MaskForm(const QString& mask);
