#include "wren/projectfile.h"

#include "common/codepage.h"
#include "platform/binarystream.h"

namespace wren {

namespace {
constexpr qsizetype kCountBytes = 4;

// A text as the writer writes it: a NUL, or any byte that is no text a
// page can hold, is damage (the format's reader would cut a text at its
// first NUL).
bool ReadText(BinaryReader& in, QString* text)
{
    const std::int32_t length = in.ReadInt32();
    if (in.Failed() || length < 0 || length > WrenProjectFile::kMaxTextBytes || length > in.Remaining())
        return false;
    char buffer[WrenProjectFile::kMaxTextBytes];
    in.ReadBytes(buffer, length);
    const QByteArrayView bytes(buffer, length);
    if (in.Failed() || !IsCodePageText(bytes))
        return false;
    *text = FromCodePage(bytes);
    return true;
}

bool WriteText(BinaryWriter& out, const QString& text)
{
    if (!FitsProjectText(text))
        return false;
    const QByteArray bytes = ToCodePage(text);
    out.WriteInt32(std::int32_t(bytes.size()));
    out.WriteBytes(bytes.constData(), bytes.size());
    return true;
}
} // namespace

bool FitsProjectText(const QString& text)
{
    bool ok = false;
    const QByteArray bytes = ToCodePage(text, &ok);
    return ok && bytes.size() <= WrenProjectFile::kMaxTextBytes && IsCodePageText(bytes);
}

bool DecodeProjectFile(QByteArrayView bytes, WrenProjectFile* file)
{
    BinaryReader in(bytes);
    WrenProjectFile read;
    read.version = in.ReadInt32();
    if (in.Failed() || !ReadText(in, &read.model))
        return false;
    const std::int32_t groups = in.ReadInt32();
    if (!in.CheckCount(groups, kCountBytes))
        return false;
    read.values.resize(size_t(groups));
    for (int g = 0; g < groups; ++g) {
        const std::int32_t stored = in.ReadInt32();
        if (!in.CheckCount(stored, kCountBytes))
            return false;
        std::vector<QString>& values = read.values[size_t(g)];
        values.resize(size_t(stored));
        for (QString& value : values) {
            if (!ReadText(in, &value))
                return false;
        }
        if (read.version <= 1 && g == WrenProjectFile::kShortGroup)
            values.push_back(QStringLiteral("0"));
    }
    // Nothing follows the last group: more (a file of NUL bytes, say) is damage.
    if (!in.AtEnd())
        return false;
    *file = std::move(read);
    return true;
}

bool EncodeProjectFile(const QString& model, const ParamTable& table, QByteArray* bytes, EncodeError* error)
{
    *error = EncodeError();
    BinaryWriter out;
    out.WriteInt32(WrenProjectFile::kVersion);
    if (!WriteText(out, model)) {
        error->model = true;
        return false;
    }
    out.WriteInt32(std::int32_t(table.size()));
    for (size_t g = 0; g < table.size(); ++g) {
        const auto& entries = table[g].entries;
        out.WriteInt32(std::int32_t(entries.size()));
        for (size_t e = 0; e < entries.size(); ++e) {
            if (!WriteText(out, entries[e].value)) {
                error->group = int(g);
                error->entry = int(e);
                return false;
            }
        }
    }
    *bytes = out.Data();
    return true;
}

} // namespace wren
