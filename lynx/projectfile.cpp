/*
 * Converts a project between its parts in memory and the bytes of a file. Nothing in the file
 * names its sections, so EncodeProjectFile must write them in exactly the order and widths
 * DecodeProjectFile reads: header, model code, frequency base, print title, ladder, values.
 */
#include "lynx/projectfile.h"

#include "common/projecttext.h"
#include "platform/binarystream.h"

namespace lynx {

namespace {

// Writes 2 + 2 + 4 + 12 = 20 bytes, the header size.
void WriteHeader(BinaryWriter& out)
{
    const ProjectFileHeader header;
    out.WriteUInt16(header.version);
    out.WriteUInt16(header.reserved);
    out.WriteInt32(std::int32_t(header.marker));
    out.WriteBytes(header.text.data(), qsizetype(header.text.size()));
}

bool ReadValues(BinaryReader& in, std::vector<std::vector<QString>>* values)
{
    const std::uint32_t groups = in.ReadUInt32();
    // Each group takes at least the 4 bytes of its own entry count; checking before the resize
    // keeps a damaged count from causing a huge allocation.
    if (!in.CheckCount(groups, 4))
        return false;
    values->resize(groups);
    for (std::vector<QString>& group : *values) {
        const std::uint32_t entries = in.ReadUInt32();
        if (!in.CheckCount(entries, 4))
            return false;
        group.reserve(entries);
        for (std::uint32_t e = 0; e < entries; ++e) {
            QString value;
            if (!ReadProjectText(in, kMaxValueBytes, &value))
                return false;
            group.push_back(std::move(value));
        }
    }
    return true;
}

} // namespace

// Fills contents as it reads, so after an error they may be partly filled. Values are appended to
// the groups, which is why contents should start out fresh.
ProjectFileError DecodeProjectFile(const QByteArray& file, ProjectContents* contents)
{
    BinaryReader in(file);
    ProjectFileHeader& header = contents->header;
    header.version = in.ReadUInt16();
    header.reserved = in.ReadUInt16();
    header.marker = in.ReadUInt32();
    in.ReadBytes(header.text.data(), qsizetype(header.text.size()));
    if (in.Failed() || header.marker != ProjectFileHeader::kMarker)
        return ProjectFileError::NotAProject;
    // Judged before the sections are read, since a newer format may lay them out differently;
    // older versions pass.
    if (header.version > ProjectFileHeader::kCurrentVersion)
        return ProjectFileError::TooNew;

    contents->modelCode = int(in.ReadUInt32());
    contents->freqBase = int(in.ReadUInt32());
    // The print title is stored in its memory order.
    in.ReadBytes(contents->printTitle.FieldData(PrintTitle::Title), PrintTitle::kSize);
    if (in.Failed() || !contents->ladder.Load(in) || !ReadValues(in, &contents->values))
        return ProjectFileError::Damaged;
    return ProjectFileError::None;
}

// *file is assigned only after everything was written, so a failure leaves the caller's bytes
// unchanged.
bool EncodeProjectFile(const LadderProgram& ladder, const PrintTitle& printTitle, int modelCode, int freqBase,
                       const ParamTable& params, QByteArray* file, int* badGroup, int* badEntry)
{
    *badGroup = *badEntry = -1;
    BinaryWriter out;
    WriteHeader(out);
    out.WriteInt32(std::int32_t(modelCode));
    out.WriteInt32(std::int32_t(freqBase));
    out.WriteBytes(printTitle.FieldData(PrintTitle::Title), PrintTitle::kSize);
    if (!ladder.Save(out))
        return false;
    out.WriteInt32(std::int32_t(params.size()));
    for (size_t g = 0; g < params.size(); ++g) {
        const auto& entries = params[g].entries;
        out.WriteInt32(std::int32_t(entries.size()));
        for (size_t e = 0; e < entries.size(); ++e) {
            if (!WriteProjectText(out, entries[e].value, kMaxValueBytes)) {
                *badGroup = int(g);
                *badEntry = int(e);
                return false;
            }
        }
    }
    *file = out.Data();
    return true;
}

} // namespace lynx
