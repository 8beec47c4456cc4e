#pragma once
// Export and import of a project's parameter table as a CSV file or a
// spreadsheet workbook (the Orca and Wren tools). Each function shows its
// outcome in one message box (success or the error, in the running tool's
// texts) and returns TRUE on success. An import checks the whole file before
// it changes anything: a bad file leaves the table as it was and names its
// first bad line.
#include "common/paramtable.h"
#include "platform/wintypes.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// Which import reads a file, by its extension in any letter case.
enum class ParamFileKind { Unknown, Csv, Workbook };
ParamFileKind ParamFileKindOf(const QString& path);

// The file an export writes (workbooks as .xlsx): the save dialog with the
// tool's filter text (string filterId, "...%s|%s||"); "" when cancelled.
QString AskParamExportPath(ParamFileKind kind, unsigned filterId, const QString& fileName, QWidget* parent);
// The file an import reads, workbooks (.xls, .xlsx) offered before CSV
// files; "" when cancelled.
QString AskParamImportPath(QWidget* parent);

// What differs between the tools: their string ids and what a value text
// may be for an entry.
struct ParamFileTool {
    unsigned modelLabel;      // line 1: the label before the model name
    unsigned descriptionHead; // line 2: "Parameter Description"
    unsigned valueHead;       // line 2: "Current Value"
    unsigned dateLabel;       // line 3: before ": MM-DD-YYYY"
    unsigned timeLabel;       // line 3: before ": hh:mm:ss"
    unsigned openFailed;      // a CSV file cannot be made or opened
    unsigned saveFailed;      // writing a file failed
    unsigned exportSuccess;
    unsigned importSuccess;
    unsigned badLine;       // "%d(%s)": the line (or row) and its text
    unsigned databaseError; // followed by the reason
    unsigned noColumns;     // "%s": a sheet without its named columns
    unsigned otherModel;    // "%s" the file's model, "%s" the project's
    unsigned noParameters;  // a CSV file without data lines
    // Whether the text can be the value (or factory setting) of entry k of
    // group GG in the table the whole file makes: a setting the file holds
    // (such as its unit) judges its other texts.
    std::function<bool(const ParamTable& imported, int group, int entry, const QString&)> isValueText;
    // The factory setting of an entry as the tool's list shows it; none:
    // the entry's text as it stands.
    std::function<QString(const ParamTable&, int group, int entry)> factoryText;
};

// The lines of a parameter CSV file: the model, the heading, the export time,
// then "description,value" for every entry of every group.
std::vector<QString> ParamCsvLines(const ParamTable& params, const QString& model, const ParamFileTool& tool,
                                   const QDateTime& time);

BOOL ExportParamsCsv(const ParamTable& params, const QString& model, const ParamFileTool& tool, const QString& path,
                     const QDateTime& time = QDateTime::currentDateTime());
// Writes an .xlsx workbook with one sheet "GroupN" per group: the column
// names in row 2, entry k in row k + 3 (description, factory, value as text).
BOOL ExportParamsWorkbook(const ParamTable& params, const ParamFileTool& tool, const QString& path);

// Whether the current value of an entry is a value of its parameter in the
// table an import would make (a limit that depends on the project takes the
// file's values): the rule of the parameter's page.
using ImportedValueCheck = std::function<bool(const ParamTable& imported, int group, int entry)>;
// The tool's last word on the table an import would make, asked once the
// whole file passed and before anything changes: false stops the import
// (the tool said why).
using ImportAgreement = std::function<bool(const ParamTable& imported)>;

// Reads the current values of a CSV file written by ExportParamsCsv for a
// project of the model: its model line names that model, the heading and
// time lines are not read, then one "description,value" line per entry in
// table order (a comma after the value allowed), the description starting
// with the entry's code. A file without data lines is refused.
// *changed tells whether a value differs from the table's. The first line
// out of form is named by its line number counted from 1; in a file of
// form, the first whose value the tool's rule or the check refuses.
BOOL ImportParamsCsv(ParamTable& params, const QString& model, const ParamFileTool& tool, const QString& path,
                     bool* changed, const ImportedValueCheck& check = {}, const ImportAgreement& agree = {});
// Reads factory texts and current values of an .xlsx or .xls workbook: sheet
// "GroupN" for group N, its columns found by the names Factory_Setting and
// Current_Value in a row above row 3, entry k in row k + 3. Fewer rows than
// entries leave the later entries as they are. A bad row is named by its
// row number; *changed as for the CSV import.
BOOL ImportParamsWorkbook(ParamTable& params, const ParamFileTool& tool, const QString& path, bool* changed,
                          const ImportedValueCheck& check = {}, const ImportAgreement& agree = {});
