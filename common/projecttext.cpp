/*
 * Stores a text as a byte count and code page bytes and reads it back, with one size limit and one
 * character test for both directions.
 */
#include "common/projecttext.h"

#include "common/codepage.h"
#include "platform/binarystream.h"

bool FitsProjectText(const QString& text, int maxBytes)
{
    bool ok = false;
    const QByteArray bytes = ToCodePage(text, &ok);
    return ok && bytes.size() <= maxBytes && IsCodePageText(bytes);
}

bool ReadProjectText(BinaryReader& in, int maxBytes, QString* text)
{
    const std::int32_t length = in.ReadInt32();
    // The count is held against the limit and the bytes left before the buffer is allocated, so a
    // damaged count cannot ask for a huge one.
    if (in.Failed() || length < 0 || length > maxBytes || length > in.Remaining())
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    in.ReadBytes(bytes.data(), length);
    if (in.Failed() || !IsCodePageText(bytes))
        return false;
    *text = FromCodePage(bytes);
    return true;
}

bool WriteProjectText(BinaryWriter& out, const QString& text, int maxBytes)
{
    if (!FitsProjectText(text, maxBytes))
        return false;
    const QByteArray bytes = ToCodePage(text);
    out.WriteInt32(std::int32_t(bytes.size()));
    out.WriteBytes(bytes.constData(), bytes.size());
    return true;
}
