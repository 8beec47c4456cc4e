#include "common/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace {
constexpr const char* kCodePage = "GBK";
}

QByteArray ToCodePage(const QString& text, bool* ok)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = encoder.isValid() && !encoder.hasError();
    return bytes;
}

QString FromCodePage(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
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
