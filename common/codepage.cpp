#include "common/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kCodePage = "GBK";

// A byte of no character of the code page stands for itself in the
// private-use characters U+F780..U+F7FF (0x80..0xFF; ASCII is always a
// character), which the code page never decodes to.
constexpr char16_t kRawByteBase = 0xF700;

bool IsRawByte(QChar c) { return c.unicode() >= kRawByteBase + 0x80 && c.unicode() <= kRawByteBase + 0xFF; }

// The characters of bytes when they are exactly a sequence of the code page
// that encodes back to the same bytes; null otherwise.
QString DecodeExactly(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
        return QString();
    QStringEncoder encoder(kCodePage);
    const QByteArray back = encoder.encode(text);
    if (encoder.hasError() || QByteArrayView(back) != bytes)
        return QString();
    return text;
}
} // namespace

QByteArray ToCodePage(const QString& text, bool* ok)
{
    QByteArray bytes;
    bool valid = true;
    qsizetype start = 0; // of the run of ordinary characters
    const auto flush = [&](qsizetype end) {
        if (end == start)
            return;
        QStringEncoder encoder(kCodePage);
        bytes += encoder.encode(QStringView(text).mid(start, end - start));
        valid = valid && encoder.isValid() && !encoder.hasError();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsRawByte(text[i]))
            continue;
        flush(i);
        bytes += char(text[i].unicode() - kRawByteBase);
        start = i + 1;
    }
    flush(text.size());
    if (ok)
        *ok = valid;
    return bytes;
}

QString FromCodePage(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (const QString whole = DecodeExactly(bytes); !whole.isNull())
        return whole;
    // Byte by byte: a character of one or two bytes where the code page has
    // one, else the byte kept as it is.
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            text += QChar(byte);
            ++i;
            continue;
        }
        if (i + 1 < bytes.size()) {
            if (const QString pair = DecodeExactly(bytes.sliced(i, 2)); !pair.isNull()) {
                text += pair;
                i += 2;
                continue;
            }
        }
        if (const QString single = DecodeExactly(bytes.sliced(i, 1)); !single.isNull())
            text += single;
        else
            text += QChar(char16_t(kRawByteBase + byte));
        ++i;
    }
    return text;
}

bool IsCodePageText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return true;
    // A byte the code page leaves undefined (0xFF, say) decodes to a
    // private-use character: no text anyone typed.
    const QString text = DecodeExactly(bytes);
    return !text.isNull() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_PrivateUse;
    });
}

QString FieldText(const char* field, qsizetype fieldSize)
{
    const void* nul = std::memchr(field, 0, size_t(fieldSize));
    const qsizetype length = nul ? static_cast<const char*>(nul) - field : fieldSize;
    return FromCodePage(QByteArrayView(field, length));
}

bool SetFieldText(char* field, qsizetype fieldSize, const QString& text)
{
    bool ok = false;
    const QByteArray bytes = ToCodePage(text, &ok);
    if (!ok || bytes.size() >= fieldSize || bytes.contains('\0'))
        return false;
    std::memset(field, 0, size_t(fieldSize));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}
