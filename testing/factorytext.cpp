#include "testing/factorytext.h"

#include <cmath>

bool PlainTextToRegister(const QString& text, int* value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        return false;
    const qsizetype point = trimmed.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(trimmed.size() - point - 1);
    const long long scaled = std::llround(number * std::pow(10.0, decimals));
    if (scaled < -32768 || scaled > 65535)
        return false;
    *value = int(scaled);
    return true;
}
