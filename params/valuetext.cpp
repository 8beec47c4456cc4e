#include "params/valuetext.h"
#include "common/typingrule.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>
#include <charconv>

namespace {
// Where the number that C's strtod (decimal) or strtol reads from position i
// ends: [sign] digits [. digits] [e [sign] digits]; -1 when there is none.
qsizetype NumberEnd(const QString& text, qsizetype i, bool decimal)
{
    const auto digit = [&](qsizetype at) { return at < text.size() && text[at] >= u'0' && text[at] <= u'9'; };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (digit(i))
        ++i;
    bool any = i > digitsStart;
    if (decimal && i < text.size() && text[i] == u'.') {
        qsizetype j = i + 1;
        while (digit(j))
            ++j;
        if (j > i + 1 || any) {
            any = true;
            i = j;
        }
    }
    if (!any)
        return -1;
    if (decimal && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    return i;
}

qsizetype SkipBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}
} // namespace

bool IsNumberText(const QString& text)
{
    // The typing rule's form of any sign and decimals, and a digit in it.
    NumberForm anyNumber;
    anyNumber.decimals = INT_MAX;
    anyNumber.negatives = true;
    const QString number = text.trimmed();
    return IsNumberOfForm(number, anyNumber) && std::any_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int FractionDigits(const QString& text)
{
    const QString number = WithoutSurplusZeros(text.trimmed(), 0);
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? 0 : int(number.size() - point - 1);
}

QString CutToDecimals(const QString& text, int decimals)
{
    const QString number = text.trimmed();
    const qsizetype point = number.indexOf(u'.');
    return point < 0 ? number : number.left(point + (decimals > 0 ? 1 + decimals : 0));
}

QString WithoutSurplusZeros(const QString& text, int decimals)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    qsizetype end = text.size();
    while (end > point + 1 + decimals && text[end - 1] == u'0')
        --end;
    return text.left(end);
}

QString StepText(int decimals) { return FormatFixed(std::pow(10.0, -decimals), decimals); }

int CAtoi(const QString& text)
{
    const qsizetype start = SkipBlanks(text);
    const qsizetype end = NumberEnd(text, start, false);
    if (end < 0)
        return 0;
    bool ok = false;
    const qlonglong value = text.mid(start, end - start).toLongLong(&ok);
    if (!ok) // more digits than a long long holds
        return text[start] == u'-' ? INT_MIN : INT_MAX;
    return int(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

double CAtof(const QString& text)
{
    const qsizetype start = SkipBlanks(text);
    const qsizetype end = NumberEnd(text, start, true);
    if (end < 0)
        return 0.0;
    return QLocale::c().toDouble(text.mid(start, end - start));
}

QString FormatFixed(double v, int decimals)
{
    if (decimals <= 0)
        return QString::number(int(v));
    // C's own printf: Qt's formatter rounds a tie of the binary value up
    // (0.125 to "0.13"), C's to even ("0.12"), as the drive's tools show it.
    // std::to_chars is that rule without the process's locale.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, end.ec == std::errc() ? end.ptr - buffer : 0);
}

bool InRange(double v, double min, double max, double tolerance)
{
    return min - tolerance < v && v < max + tolerance;
}
