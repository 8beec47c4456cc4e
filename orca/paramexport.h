#pragma once
// Export and import of the project's parameter table as a CSV file or a
// spreadsheet workbook. Each function shows its outcome in one message box
// (success or the error) and returns TRUE on success. An import checks the
// whole file before it changes anything: a bad file leaves the project as it
// was; a good one marks it modified.
#include "orca/paramtable.h"
#include "platform/wintypes.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace orca {

class COrcaDoc;

// Which import reads a file, by its extension in any letter case.
enum class ParamFileKind { Unknown, Csv, Workbook };
ParamFileKind ParamFileKindOf(const QString& path);

// The lines of a parameter CSV file: the model, the heading, the export time,
// then "description,value" for every entry of every group.
std::vector<QString> ParamCsvLines(const ParamTable& params, int modelIndex, const QDateTime& time);

// Writes the CSV file; 61865 when it cannot be created, 61687 when a write
// fails, else 61873.
BOOL ExportParamsCsv(const COrcaDoc& doc, int modelIndex, const QString& path,
                     const QDateTime& time = QDateTime::currentDateTime());
// Writes an .xlsx workbook with one sheet "GroupN" per group: the column
// names in row 2, entry k in row k + 3 (description, factory, value as text).
// 61687 when it cannot be written, else 61873.
BOOL ExportParamsWorkbook(const COrcaDoc& doc, const QString& path);

// Reads the current values of a CSV file written by ExportParamsCsv. The
// first bad line is shown with 61864 (its 0-based index and its text).
BOOL ImportParamsCsv(COrcaDoc& doc, const QString& path);
// Reads factory texts and current values of an .xlsx or .xls workbook: sheet
// "GroupN" for group N, its columns found by the names Factory_Setting and
// Current_Value in a row above row 3, entry k in row k + 3. A workbook that
// cannot be read or lacks a sheet or column shows 61871 with the reason; a
// bad row shows 61864 with its row number and cells.
BOOL ImportParamsWorkbook(COrcaDoc& doc, const QString& path);

} // namespace orca
