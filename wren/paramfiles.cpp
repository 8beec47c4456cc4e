/*
 * Builds the single table of text ids and the value rule that the shared parameter file code uses
 * for this tool. The rule tests a text against the project file's limit first and then against the
 * format of its parameter.
 */
#include "wren/paramfiles.h"

#include "common/projecttext.h"
#include "wren/projectfile.h"
#include "wren/strings.h"
#include "wren/valueformat.h"

namespace wren {

namespace {
// A text the project file can hold and, for a drive parameter, a value of
// that parameter.
bool IsEntryValueText(int group, int entry, const QString& text)
{
    if (!FitsProjectText(text, WrenProjectFile::kMaxTextBytes))
        return false;
    const auto parameters = GroupParameters(group);
    // Entries beyond the drive parameters have no format and pass on size alone. Group 13 has nine
    // parameters, so entry 8 must be a Z5 number and entry 9 is not checked further. The entry
    // must not be negative, as it would pass the comparison and index outside the span.
    return entry >= int(parameters.size()) || IsValueText(parameters[size_t(entry)].format, text);
}
} // namespace

const ParamFileTool& WrenParamFiles()
{
    static const ParamFileTool tool {
        .modelLabel = IDS_PANE_MODEL,
        .descriptionHead = IDS_PARAM_DESCRIPTION,
        .valueHead = IDS_CURRENT_VALUE,
        .dateLabel = IDS_PRINT_DATE,
        .timeLabel = IDS_PRINT_TIME,
        .openFailed = IDS_FILE_OPEN_FAILED,
        .saveFailed = IDS_CANT_SAVE_FILE,
        .exportSuccess = IDS_EXPORT_SUCCESS,
        .importSuccess = IDS_IMPORT_SUCCESS,
        .badLine = IDS_IMPORT_BAD_LINE,
        .databaseError = IDS_IMPORT_DATABASE_ERROR,
        .noColumns = IDS_WORKBOOK_NO_COLUMNS,
        .otherModel = IDS_IMPORT_OTHER_MODEL,
        .noParameters = IDS_IMPORT_NO_PARAMETERS,
        .isValueText = [](const ParamTable&, int group, int entry, const QString& text) {
            return IsEntryValueText(group, entry, text);
        },
        .factoryText = {}, // as the entries hold them
    };
    return tool;
}

} // namespace wren
