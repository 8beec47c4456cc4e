#pragma once
// The one rule of typing into a box that holds a number of a range: a
// keystroke is refused only when no value of the range can begin with the
// text it makes, so every value of the range can be typed key by key. The
// range itself is judged where the value is taken: OK, a write button, a
// writer, leaving the box.
#include <QString>

// How a box writes its numbers.
struct NumberForm {
    // What leading zeros of the whole part are.
    enum class Zeros {
        Dropped, // nothing: "05" begins 5, a lone "0" only 0 and 0.x
        Kept,    // places of the box: "0" may begin 0 to 9999 in five places
        Filled,  // the text starts a field whose places are all filled: its
                 // whole part has exactly `places` digits ("6" begins 60000 to 69999)
    };
    int decimals = 0; // digits a value may have after the point
    int places = -1;  // digits before the point at most; -1: any (Kept and Filled need a number)
    Zeros zeros = Zeros::Dropped;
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

// Whether a value of lo..hi (both included, in steps of the form's last
// decimal) has a text of the form that begins with text: an optional '-',
// digits and a point with digits after it. The empty text begins every
// value; a text with more decimals or places than the form's, or with any
// other character, begins none.
bool CanBecomeValue(const QString& text, double lo, double hi, const NumberForm& form);

// The part of a box's text that typing has made: the whole text, or in a
// full field of fixed length, where a digit types over the one at the
// caret, the text before the caret (the rest is still to be typed over).
QString TypedPart(const QString& text, int caret, int fieldLength);
