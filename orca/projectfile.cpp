#include "orca/projectfile.h"

#include "common/codepage.h"
#include "orca/drivetables.h"
#include "platform/binarystream.h"

#include <QtEndian>

namespace orca {

namespace {

constexpr int kCurrentVersion = 4;

// Print-title fields in the order the file holds them.
constexpr PrintTitle::Field kFileOrder[] = {
    PrintTitle::Title, PrintTitle::Version, PrintTitle::Company, PrintTitle::Author,
    PrintTitle::Date, PrintTitle::Note1, PrintTitle::Note2, PrintTitle::Note3,
};

// Entries a version-3 file holds beyond the current groups, read and dropped.
int Version3EntryLimit(int group)
{
    switch (group) {
    case 0: return 28;
    case 2: return 25;
    case 7: return 21;
    case 8: return 22;
    case 11: return 49;
    case 12: return 59;
    case 13: return 9;
    case 22: return 11;
    default: return -1;
    }
}

bool IsDropped(int version, int group, int entry)
{
    if (version <= 2)
        return group > 22;
    if (version == 3) {
        const int limit = Version3EntryLimit(group);
        return limit >= 0 && entry >= limit;
    }
    return false;
}

bool ReadValues(BinaryReader& in, int version, ParamTable* params)
{
    const std::int32_t groups = in.ReadInt32();
    if (!in.CheckCount(groups, 4))
        return false;
    for (int g = 0; g < groups; ++g) {
        const std::int32_t entries = in.ReadInt32();
        if (!in.CheckCount(entries, 4))
            return false;
        for (int i = 0; i < entries; ++i) {
            const std::int32_t length = in.ReadInt32();
            if (length < 0 || length > kMaxValueBytes)
                return false;
            char text[kMaxValueBytes];
            in.ReadBytes(text, length);
            if (in.Failed())
                return false;
            if (IsDropped(version, g, i))
                continue;
            // A value must have its entry in the reading document's table.
            if (g >= int(params->size()) || i >= int((*params)[g].entries.size()))
                return false;
            (*params)[g].entries[i].value = FromCodePage(QByteArrayView(text, length));
        }
    }
    return true;
}

void ReadPrintTitle(BinaryReader& in, PrintTitle* title)
{
    for (PrintTitle::Field f : kFileOrder)
        in.ReadBytes(title->FieldData(f), PrintTitle::FieldSize(f));
}

} // namespace

int ModelCodeOfRow(const ModelEntry& row)
{
    const QString name = QString::fromLatin1(row.name);
    const int classDigit = name.mid(5, 1).toInt();
    const int rating = name.mid(6, 3).toInt();
    return classDigit * (rating < 100 ? 100 : 1000) + rating;
}

int ModelIndexFromCode(int code)
{
    for (const ModelEntry& row : ModelTable)
        if (ModelCodeOfRow(row) == code)
            return row.index;
    return -1;
}

bool FitsValueField(const QString& value)
{
    bool ok = false;
    const QByteArray bytes = ToCodePage(value, &ok);
    return ok && bytes.size() <= kMaxValueBytes;
}

bool EncodeProjectFile(const LadderProgram& ladder, const ParamTable& params, const PrintTitle& printTitle,
                       int modelIndex, QByteArray* file)
{
    BinaryWriter out;
    out.WriteByte(0);
    out.WriteByte(kCurrentVersion);
    out.WriteUInt16(std::uint16_t(modelIndex));
    if (!ladder.Save(out))
        return false;
    out.WriteInt32(std::int32_t(params.size()));
    for (const ParamGroup& group : params) {
        out.WriteInt32(std::int32_t(group.entries.size()));
        for (const ParamEntry& entry : group.entries) {
            if (!FitsValueField(entry.value))
                return false;
            const QByteArray value = ToCodePage(entry.value);
            out.WriteInt32(std::int32_t(value.size()));
            out.WriteBytes(value.constData(), value.size());
        }
    }
    for (PrintTitle::Field f : kFileOrder)
        out.WriteBytes(printTitle.FieldData(f), PrintTitle::FieldSize(f));
    *file = out.Data();
    return true;
}

bool DecodeProjectFile(const QByteArray& file, ProjectContents* contents)
{
    BinaryReader in(file);
    const std::uint32_t header = in.ReadUInt32();
    if (in.Failed())
        return false;
    // Files without a version byte (a model code in the header) are read
    // as version 4, whatever was read before them.
    int version = kCurrentVersion;
    const bool versioned = (header & 0xFFFF) >= 512;
    int model = int(std::int32_t(header));
    if (versioned) {
        version = int((header >> 8) & 0xFF);
        model = int(header >> 16);
        contents->modelIndex = model;
    }
    if (model > 200) {
        const int index = ModelIndexFromCode(model);
        if (index >= 0)
            contents->modelIndex = index;
    }

    if (!contents->ladder.Load(in) || !ReadValues(in, version, &contents->params))
        return false;
    if (version < kCurrentVersion)
        return true;
    // Files without a version byte may end before the print title.
    if (!versioned && in.AtEnd())
        return true;
    ReadPrintTitle(in, &contents->printTitle);
    return !in.Failed();
}

} // namespace orca
