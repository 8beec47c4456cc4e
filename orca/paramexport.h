#pragma once
// The Orca tool's parameter export and import: the shared CSV and workbook
// files (common/paramexport.h) in the tool's texts, with its value rule. An
// import that changes a value marks the project modified.
#include "common/paramexport.h"
#include "orca/paramtable.h"

namespace orca {

class COrcaDoc;

// The tool's texts and the value rule of its parameters.
const ParamFileTool& OrcaParamFiles();

std::vector<QString> ParamCsvLines(const ParamTable& params, int modelIndex, const QDateTime& time);

// 61865 when the file cannot be created, 61687 when a write fails, else 61873.
BOOL ExportParamsCsv(const COrcaDoc& doc, int modelIndex, const QString& path,
                     const QDateTime& time = QDateTime::currentDateTime());
// 61687 when it cannot be written, else 61873.
BOOL ExportParamsWorkbook(const COrcaDoc& doc, const QString& path);

// The first bad line is shown with 61864 (its number and its text); with a
// check, a value outside what its parameter's page takes is a bad line. A
// frequency is read in the unit of the file's 00-31 (the project's where
// the file has none), so a file the tool wrote imports as it was. A
// file of another model than the project's (modelIndex) is refused. A 00-31
// of another unit takes the program's F blocks with it, the user asked
// before one is rounded; a Cancel leaves the project as it was.
BOOL ImportParamsCsv(COrcaDoc& doc, int modelIndex, const QString& path, const ImportedValueCheck& check = {});
// A workbook that cannot be read or lacks a sheet or column shows 61871
// with the reason; a bad row shows 61864 with its row number and cells.
BOOL ImportParamsWorkbook(COrcaDoc& doc, const QString& path, const ImportedValueCheck& check = {});

} // namespace orca
