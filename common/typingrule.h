#pragma once
// The one rule of typing into a box that holds a number: a keystroke is
// refused only when the text it makes is no number of the box's form, so
// the box holds exactly what was typed. The range is judged where the value
// is taken: OK, a write button, a writer, leaving the box.
#include <QString>

// How a box writes its numbers.
struct NumberForm {
    int decimals = 0; // digits a value may have after the point
    int places = -1;  // digits before the point at most; -1: any
    int base = 10; // 16: upper-case hexadecimal digits, no point
    bool negatives = false; // a leading '-' has a place (the range holds negative values)
};

// The form of a box that holds one 16-bit register at the given decimals:
// as many places as the register's largest magnitude has ("655.35" has 3).
NumberForm RegisterForm(int decimals, bool negatives);

// Whether the text is a number of the form, whole or on its way: a '-' first
// where the form has a place for it, digits of the form's base, one point
// where it has decimals, no more places or decimals than it has. The empty
// text, a lone sign or point are on their way. The range plays no part:
// typing refuses a key only by this, and the value is judged where it is taken.
bool IsNumberOfForm(const QString& text, const NumberForm& form);

// The form of a masked edit's mask ("###.##", "#####"): the places before
// its point and the decimals after it.
NumberForm MaskForm(const QString& mask);
