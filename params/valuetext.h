#pragma once
// The number rules of the parameter pages: value texts read as C's atoi and
// atof read them (the leading number, 0 when there is none, whatever the
// locale), printf formats, and the range test with its small tolerance.
#include <QString>

// Whether the text is a number as a whole: an optional '-', digits with at
// most one point among or after them, at least one digit, blanks around it.
// A text that is no number ("", "-", ".", "-.", "5x") is no value of any
// parameter: it is never read as the number it begins with.
bool IsNumberText(const QString& text);

// The digits after the point of a number text that tell its value (zeros
// at the end change nothing); 0 without a point.
int FractionDigits(const QString& text);
// The number text without the zeros at the end of its fraction beyond the
// given decimals ("6.00" with one decimal is "6.0", with none "6."): the
// same value, in no more decimals than it needs.
QString WithoutSurplusZeros(const QString& text, int decimals);

// The number text with the digits after its point beyond the decimals left
// off ("12.34" with one decimal is "12.3", with none "12").
QString CutToDecimals(const QString& text, int decimals);

// The step of a number in these decimals: "0.01" for two, "1" for none.
QString StepText(int decimals);

// Whole number at the start of the text; 0 when there is none.
int CAtoi(const QString& text);
// Decimal number at the start of the text; 0 when there is none.
double CAtof(const QString& text);

// "%.nf" of v for n > 0 as C's printf rounds it (a tie to even: 0.125 is
// "0.12"), "%d" of (int)v for n = 0.
QString FormatFixed(double v, int decimals);

// min - tolerance < v < max + tolerance: the bounds themselves pass.
bool InRange(double v, double min, double max, double tolerance = 0.000001);
