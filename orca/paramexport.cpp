#include "orca/paramexport.h"

#include "ladder/setvalues.h"
#include "orca/drivetables.h"
#include "orca/orcadoc.h"
#include "orca/programunit.h"
#include "orca/projectfile.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/messagebox.h"

namespace orca {

namespace {

// A text the entry can hold: it fits a project file and, for the
// parameters of groups 00-22, means a value of that parameter, a frequency
// in the unit of the table's 00-31 (the file's, else the project's).
bool IsValueText(const ParamTable& imported, int group, int entry, const QString& text)
{
    if (!FitsValueField(text))
        return false;
    const QString code = imported[size_t(group)].entries[size_t(entry)].description.left(5);
    bool groupOk = false;
    bool parameterOk = false;
    const int codeGroup = code.left(2).toInt(&groupOk);
    const int parameter = code.mid(3).toInt(&parameterOk);
    if (!groupOk || !parameterOk || code[2] != u'-' || FormatOf(codeGroup, parameter) == ValueFormat::Skipped)
        return true;
    int value = 0;
    return ParameterTextToRegister(codeGroup, parameter, text, ProjectFreqResolution(imported), &value);
}

BOOL Imported(COrcaDoc& doc, BOOL ok, bool changed)
{
    if (changed)
        doc.SetModifiedFlag(TRUE);
    return ok;
}

// The program follows the imported values: its blocks hold group 14 (a
// value a block's record cannot hold is refused), its F blocks an imported
// 00-31 of another unit, when they can and the user agrees to what it
// rounds.
ImportAgreement ProgramFollows(const COrcaDoc& doc)
{
    return [&doc](const ParamTable& imported) {
        LadderProgram blocks;
        CopyDriveParts(doc, blocks);
        if (QString why; !TakeSetValues(SetValueTexts(imported), blocks, &why)) {
            AfxMessageBox(why, MB_OK);
            return false;
        }
        return AgreeToFrequencyMove(doc.m_FBlocks, doc.FreqResolution(), ProjectFreqResolution(imported));
    };
}

void ProgramTakesImport(COrcaDoc& doc, int from)
{
    TakeSetValues(SetValueTexts(doc.m_Params), doc);
    MoveFrequencies(&doc.m_FBlocks, from, doc.FreqResolution());
}

} // namespace

const ParamFileTool& OrcaParamFiles()
{
    static const ParamFileTool tool {
        .modelLabel = IDS_PANE_MODEL,
        .descriptionHead = IDS_PARAM_DESCRIPTION,
        .valueHead = IDS_CURRENT_VALUE,
        .dateLabel = IDS_PRINT_DATE,
        .timeLabel = IDS_PRINT_TIME,
        .openFailed = IDS_EXPORT_OPEN_FAILED,
        .saveFailed = IDS_CANT_SAVE_FILE,
        .exportSuccess = IDS_EXPORT_SUCCESS,
        .importSuccess = IDS_IMPORT_SUCCESS,
        .badLine = IDS_IMPORT_BAD_LINE,
        .databaseError = IDS_IMPORT_DATABASE_ERROR,
        .noColumns = IDS_WORKBOOK_NO_COLUMNS,
        .otherModel = IDS_IMPORT_OTHER_MODEL,
        .noParameters = IDS_IMPORT_NO_PARAMETERS,
        .isValueText = &IsValueText,
        .factoryText = &ShownFactoryText,
    };
    return tool;
}

std::vector<QString> ParamCsvLines(const ParamTable& params, int modelIndex, const QDateTime& time)
{
    return ::ParamCsvLines(params, ModelNameFromIndex(modelIndex), OrcaParamFiles(), time);
}

BOOL ExportParamsCsv(const COrcaDoc& doc, int modelIndex, const QString& path, const QDateTime& time)
{
    return ::ExportParamsCsv(doc.m_Params, ModelNameFromIndex(modelIndex), OrcaParamFiles(), path, time);
}

BOOL ExportParamsWorkbook(const COrcaDoc& doc, const QString& path)
{
    return ::ExportParamsWorkbook(doc.m_Params, OrcaParamFiles(), path);
}

BOOL ImportParamsCsv(COrcaDoc& doc, int modelIndex, const QString& path, const ImportedValueCheck& check)
{
    bool changed = false;
    const int unit = doc.FreqResolution();
    const BOOL ok = ::ImportParamsCsv(doc.m_Params, ModelNameFromIndex(modelIndex), OrcaParamFiles(), path, &changed,
                                      check, ProgramFollows(doc));
    ProgramTakesImport(doc, unit);
    return Imported(doc, ok, changed);
}

BOOL ImportParamsWorkbook(COrcaDoc& doc, const QString& path, const ImportedValueCheck& check)
{
    bool changed = false;
    const int unit = doc.FreqResolution();
    const BOOL ok = ::ImportParamsWorkbook(doc.m_Params, OrcaParamFiles(), path, &changed, check, ProgramFollows(doc));
    ProgramTakesImport(doc, unit);
    return Imported(doc, ok, changed);
}

} // namespace orca
