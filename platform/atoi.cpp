#include "platform/atoi.h"

#include <algorithm>
#include <climits>

int Atoi(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - '0'), 1LL << 40);
    return int(std::clamp(negative ? -value : value, (long long)INT_MIN, (long long)INT_MAX));
}
