#include "orca/projectfile.h"

#include "common/codepage.h"
#include "common/projecttext.h"
#include "ladder/elemnote.h"
#include "orca/drivetables.h"
#include "orca/strings.h"
#include "platform/binarystream.h"
#include "platform/stringtable.h"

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

ProjectFileError ReadValues(BinaryReader& in, int version, ParamTable* params)
{
    const std::int32_t groups = in.ReadInt32();
    if (!in.CheckCount(groups, 4))
        return ProjectFileError::Damaged;
    for (int g = 0; g < groups; ++g) {
        const std::int32_t entries = in.ReadInt32();
        if (!in.CheckCount(entries, 4))
            return ProjectFileError::Damaged;
        for (int i = 0; i < entries; ++i) {
            QString value;
            if (!ReadProjectText(in, kMaxValueBytes, &value))
                return ProjectFileError::Damaged;
            if (IsDropped(version, g, i))
                continue;
            // A value must have its entry in the reading document's table.
            if (g >= int(params->size()) || i >= int((*params)[g].entries.size()))
                return ProjectFileError::BeyondTable;
            (*params)[g].entries[i].value = std::move(value);
        }
    }
    return ProjectFileError::None;
}

void ReadPrintTitle(BinaryReader& in, PrintTitle* title)
{
    for (PrintTitle::Field f : kFileOrder)
        in.ReadBytes(title->FieldData(f), PrintTitle::FieldSize(f));
}

// The first symbol or value text the file cannot hold, named; "" when all fit.
QString UnstorableText(const LadderProgram& ladder, const ParamTable& params)
{
    for (const auto& list : ladder.m_pElemNote->Lists()) {
        for (const SymbolEntry& symbol : list->Entries()) {
            bool ok = false;
            if (ToCodePage(symbol.text, &ok).size() < CElemNote::kTextField && ok)
                continue;
            const QString name = CElemNote::TypeLetters(list->type) + QString::asprintf("%02X", unsigned(symbol.number + 1));
            return FormatString(IDS_SYMBOL_NOT_STORABLE, name.toUtf8().constData(), symbol.text.toUtf8().constData());
        }
    }
    for (const ParamGroup& group : params) {
        for (const ParamEntry& entry : group.entries) {
            if (!FitsValueField(entry.value))
                return FormatString(IDS_VALUE_NOT_STORABLE, entry.description.left(5).toUtf8().constData(),
                                    entry.value.toUtf8().constData());
        }
    }
    return QString();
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
    return FitsProjectText(value, kMaxValueBytes);
}

bool EncodeProjectFile(const LadderProgram& ladder, const ParamTable& params, const PrintTitle& printTitle,
                       int modelIndex, QByteArray* file, QString* error)
{
    if (const QString unstorable = UnstorableText(ladder, params); !unstorable.isEmpty()) {
        if (error)
            *error = unstorable;
        return false;
    }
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
            if (!WriteProjectText(out, entry.value, kMaxValueBytes))
                return false;
        }
    }
    for (PrintTitle::Field f : kFileOrder)
        out.WriteBytes(printTitle.FieldData(f), PrintTitle::FieldSize(f));
    *file = out.Data();
    return true;
}

namespace {

// The file's body after its 4-byte header, in either layout.
ProjectFileError DecodeLayout(const QByteArray& file, bool versioned, ProjectContents* contents)
{
    BinaryReader in(file);
    const std::uint32_t header = in.ReadUInt32();
    if (in.Failed())
        return ProjectFileError::Damaged;
    // Files without a version byte (a model code in the header) are read
    // as version 4, whatever was read before them.
    int version = kCurrentVersion;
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

    if (!contents->ladder.Load(in))
        return ProjectFileError::Damaged;
    if (const ProjectFileError error = ReadValues(in, version, &contents->params); error != ProjectFileError::None)
        return error;
    if (version < kCurrentVersion)
        return ProjectFileError::None;
    // Files without a version byte may end before the print title, and
    // end where it does: their length is all that tells them.
    if (!versioned && in.AtEnd())
        return ProjectFileError::None;
    ReadPrintTitle(in, &contents->printTitle);
    return in.Failed() || (!versioned && !in.AtEnd()) ? ProjectFileError::Damaged : ProjectFileError::None;
}

} // namespace

ProjectFileError DecodeProjectFile(const QByteArray& file, ProjectContents* contents)
{
    if (file.size() < 4)
        return ProjectFileError::Damaged;
    // The layout is told by what the file holds: a header whose low half is
    // 512 or more is a zero byte and a format version when that version is
    // one the tool knows and the rest reads as such a file.
    const auto header = qFromLittleEndian<std::uint32_t>(file.constData());
    const bool versionedHeader = (header & 0xFFFF) >= 512;
    const int version = int((header >> 8) & 0xFF);
    const bool triedNew = versionedHeader && version <= kCurrentVersion;
    ProjectFileError error = ProjectFileError::Damaged;
    if (triedNew) {
        ProjectContents attempt;
        attempt.params = contents->params;
        attempt.modelIndex = contents->modelIndex;
        error = DecodeLayout(file, true, &attempt);
        if (error == ProjectFileError::None) {
            *contents = std::move(attempt);
            return error;
        }
    }
    // Otherwise it is an old file only when its header is an old file's
    // model code: below 512, or a code of the model table (2100 to 4375 have
    // a low half of 512 or more too). A new file cut short or of a version
    // to come is none.
    if (versionedHeader && ModelIndexFromCode(int(std::int32_t(header))) < 0)
        return error;
    const ProjectFileError old = DecodeLayout(file, false, contents);
    return old != ProjectFileError::None && triedNew ? error : old;
}

} // namespace orca
