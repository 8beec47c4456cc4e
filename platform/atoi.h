#pragma once
#include <QString>

// C's atoi over text: leading blanks, an optional sign, then decimal digits
// up to the first other character; no digits gives 0. A run of digits too
// long for an int gives the int's limit instead of overflowing.
int Atoi(const QString& text);
