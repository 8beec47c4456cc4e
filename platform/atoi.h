#pragma once
#include <QString>

// C's atoi over text: leading blanks, an optional sign, then decimal digits
// up to the first other character; no digits gives 0. A run of digits too
// long for an int gives the int's limit instead of overflowing.
int Atoi(const QString& text);

// C's atof over text in the "C" locale whatever the user's locale: leading
// blanks, then the longest prefix that reads as a decimal number (sign,
// digits, point, exponent); none gives 0.
double Atof(QStringView text);

// The longest text a reader takes as a number (or a value of a parameter):
// a few dozen characters.
constexpr qsizetype kMaxNumberChars = 40;
