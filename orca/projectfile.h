#pragma once
// The Orca project file (.ocp): header, ladder block, parameter values and
// the print title, little-endian, texts in code page 936.
#include "ladder/ladderprogram.h"
#include "ladder/printtitle.h"
#include "orca/paramtable.h"

#include <QByteArray>

namespace orca {

struct ModelEntry;

// The project's contents a file supplies.
struct ProjectContents {
    LadderProgram ladder;
    ParamTable params;
    PrintTitle printTitle;
    int modelIndex = 0;
};

// Model code of a ModelTable row: the class digit followed by the rating code
// with at least two digits (rating 005 of class 2 is 205, 125 of class 4 is 4125).
int ModelCodeOfRow(const ModelEntry& row);
// Model index of the row holding the code; -1 when none does.
int ModelIndexFromCode(int code);

// The longest value text a project file holds (in bytes of code page 936).
constexpr int kMaxValueBytes = 9;
// Whether a value is a text a project file holds (common/projecttext.h).
bool FitsValueField(const QString& value);

// A version-4 file. False when a value or symbol text does not fit its field
// (the file is then not written at all), with error (when given) naming the
// parameter or symbol.
bool EncodeProjectFile(const LadderProgram& ladder, const ParamTable& params, const PrintTitle& printTitle,
                       int modelIndex, QByteArray* file, QString* error = nullptr);
// Why a file was not read.
enum class ProjectFileError {
    None,
    Damaged,     // cut short, a count or length beyond the data, a value text that does
                 // not fit, or no layout it could be
    BeyondTable, // sound, with values for more groups or entries than the data file has
};

// Reads a file over contents, which holds the reading document's table and
// model index: the file's values replace the values of their entries, its
// ladder block and print title replace the whole of those. An error, with
// contents left half-read, when the file is damaged or holds more values
// than the table.
ProjectFileError DecodeProjectFile(const QByteArray& file, ProjectContents* contents);

} // namespace orca
