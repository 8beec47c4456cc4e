#pragma once
// The Lynx project file (.lxp): a 20-byte header, the model code and
// frequency base, the print title, the ladder block (lines, links, row
// kinds, block records, symbols, comments) and the parameter values;
// little-endian, every section found by its position, texts in code page
// 936.
#include "common/paramtable.h"
#include "ladder/ladderprogram.h"
#include "ladder/printtitle.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

namespace lynx {

struct ProjectFileHeader {
    static constexpr std::uint16_t kCurrentVersion = 2;
    static constexpr std::uint32_t kMarker = 1;
    static constexpr int kSize = 20;

    std::uint16_t version = kCurrentVersion;
    std::uint16_t reserved = 0;
    std::uint32_t marker = kMarker;
    std::array<char, 12> text {'L', 'Y', 'N', 'X'}; // not compared when read
};

// What a file holds; the values as it lists them, group by group.
struct ProjectContents {
    ProjectFileHeader header;
    int modelCode = 0;
    int freqBase = 0;
    PrintTitle printTitle;
    LadderProgram ladder;
    std::vector<std::vector<QString>> values;
};

enum class ProjectFileError {
    None,
    NotAProject, // shorter than a header, or a header without the marker
    TooNew,      // a format version above 2
    Damaged,     // a section cut short, a count or length the data cannot hold, or a
                 // value text that does not fit (common/projecttext.h)
};

// The longest value text a project holds (in bytes of code page 936).
constexpr int kMaxValueBytes = 9;

// Reads a whole file into contents (which should be fresh).
ProjectFileError DecodeProjectFile(const QByteArray& file, ProjectContents* contents);
// A version-2 file with field [2] of every entry. False when a value does
// not fit the format (its group and entry then in *badGroup and *badEntry)
// or a symbol text does not (both -1).
bool EncodeProjectFile(const LadderProgram& ladder, const PrintTitle& printTitle, int modelCode, int freqBase,
                       const ParamTable& params, QByteArray* file, int* badGroup, int* badEntry);

} // namespace lynx
