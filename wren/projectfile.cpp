/*
 * Converts a project to bytes and back in one field order: version, model, group count, then a
 * value count and the texts of each group. Both directions work on a local object and hand it over
 * at the end, so a failure leaves the caller's file or bytes as they were. The decoder does not
 * compare the version or the counts with a parameter table.
 */
#include "wren/projectfile.h"

#include "common/projecttext.h"
#include "platform/binarystream.h"

namespace wren {

namespace {
// The least space one counted item takes, so 40 remaining bytes can hold at most 10 items.
constexpr qsizetype kCountBytes = 4;
constexpr int kMaxText = WrenProjectFile::kMaxTextBytes;
} // namespace

bool DecodeProjectFile(QByteArrayView bytes, WrenProjectFile* file)
{
    BinaryReader in(bytes);
    WrenProjectFile read;
    read.version = in.ReadInt32();
    if (in.Failed() || !ReadProjectText(in, kMaxText, &read.model))
        return false;
    const std::int32_t groups = in.ReadInt32();
    // The count is tested before the resize, as a damaged one could otherwise demand a huge
    // allocation, and a negative one would turn into a huge size_t.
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
            if (!ReadProjectText(in, kMaxText, &value))
                return false;
        }
        // The added value goes last in its group: nine stored values become ten, and the new one
        // is entry 9, which is 07-09.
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
    if (!WriteProjectText(out, model, kMaxText)) {
        error->model = true;
        return false;
    }
    out.WriteInt32(std::int32_t(table.size()));
    for (size_t g = 0; g < table.size(); ++g) {
        const auto& entries = table[g].entries;
        out.WriteInt32(std::int32_t(entries.size()));
        // The first text that does not fit ends the work, and *error then names its group and
        // entry by index, not by parameter number.
        for (size_t e = 0; e < entries.size(); ++e) {
            if (!WriteProjectText(out, entries[e].value, kMaxText)) {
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
