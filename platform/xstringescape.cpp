/*
 * Swaps characters that XML cannot carry for seven-character escapes and back again. Both
 * directions scan once from left to right and share one test for an escape's opening; escaping
 * acts on the opening alone, while unescaping also wants the closing underscore.
 */
#include "platform/xstringescape.h"

namespace {

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "_x" and four hexadecimal digits at i.
bool EscapeStartsAt(QStringView text, qsizetype i)
{
    // Only six characters have to fit, so the closing underscore may be absent or lie past the end
    // of the text.
    if (i + kXstringEscapeChars - 1 > text.size() || text[i] != u'_' || text[i + 1] != u'x')
        return false;
    for (qsizetype k = 2; k < kXstringEscapeChars - 1; ++k)
        if (!IsHexDigit(text[i + k]))
            return false;
    return true;
}

bool NeedsEscape(QChar c)
{
    return c.unicode() < 0x20 && c != u'\t' && c != u'\n';
}

QString EscapeOf(QChar c)
{
    // A carriage return is 13, "d" in hexadecimal, and becomes "_x000D_".
    return QStringLiteral("_x") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
}

} // namespace

QString EscapeXstring(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Also without its closing underscore: the escape of a control
        // character after it would close it.
        if (NeedsEscape(text[i]) || EscapeStartsAt(text, i))
            escaped += EscapeOf(text[i]);
        else
            escaped += text[i];
    }
    return escaped;
}

QString UnescapeXstring(QStringView text)
{
    if (!text.contains(u"_x"))
        return text.toString();
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (EscapeStartsAt(text, i) && i + kXstringEscapeChars <= text.size() && text[i + kXstringEscapeChars - 1] == u'_') {
            // The unit goes out without being scanned again, so "_x005F_x000D_" yields the literal
            // text "_x000D_".
            plain += QChar(char16_t(text.sliced(i + 2, 4).toUInt(nullptr, 16)));
            i += kXstringEscapeChars - 1;
        } else {
            plain += text[i];
        }
    }
    return plain;
}
