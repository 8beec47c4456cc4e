#include "orca/paramexport.h"

#include "common/csvfile.h"
#include "common/workbookerrors.h"
#include "orca/drivetables.h"
#include "orca/orcadoc.h"
#include "orca/projectfile.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/messagebox.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QFileInfo>

#include <optional>

namespace orca {

namespace {

// The CSV file's data lines start after the model, heading and time lines.
constexpr int kFirstCsvDataLine = 3;
// Entry k of a group sheet stands in row k + 3; the column names above it.
constexpr int kFirstEntryRow = 3;
constexpr int kHeaderRow = 2;
const QString kDescriptionColumn = QStringLiteral("Parameter_Description");
const QString kFactoryColumn = QStringLiteral("Factory_Setting");
const QString kValueColumn = QStringLiteral("Current_Value");
// The columns a sheet's names and values are looked for in (A to BL).
constexpr int kLastImportColumn = 64;

QString SheetName(int group)
{
    return QStringLiteral("Group%1").arg(group);
}

// The parameter code "GG-NN" heads every description.
bool SameCode(const QString& text, const ParamEntry& entry)
{
    return text.size() >= 5 && text.left(5) == entry.description.left(5);
}

// A text the entry's parameter can hold: it fits a project file and, for the
// parameters of groups 00-22, means a value of that parameter.
bool IsValueText(const ParamEntry& entry, const QString& text)
{
    if (!FitsValueField(text))
        return false;
    const QString code = entry.description.left(5);
    bool groupOk = false;
    bool parameterOk = false;
    const int group = code.left(2).toInt(&groupOk);
    const int parameter = code.mid(3).toInt(&parameterOk);
    if (!groupOk || !parameterOk || code[2] != u'-' || FormatOf(group, parameter) == ValueFormat::Skipped)
        return true;
    // A frequency may be in either resolution; tenths take the wider range.
    int value = 0;
    return ParameterTextToRegister(group, parameter, text, 1, &value);
}

// One entry's texts from the file, applied only once the whole file passed.
struct ImportedEntry {
    int group;
    int entry;
    QString value;
    std::optional<QString> factory;
};

void Apply(COrcaDoc& doc, const std::vector<ImportedEntry>& imported)
{
    for (const ImportedEntry& item : imported) {
        if (item.factory)
            doc.m_Params[item.group].entries[item.entry].factory = *item.factory;
        doc.SetParamValue(item.group, item.entry, item.value);
    }
    if (!imported.empty())
        doc.SetModifiedFlag(TRUE);
}

BOOL ReportBadLine(int index, const QString& text)
{
    AfxMessageBox(FormatString(IDS_IMPORT_BAD_LINE, index, text.toUtf8().constData()));
    return FALSE;
}

BOOL ReportDatabaseError(const QString& reason)
{
    AfxMessageBox(LoadString(IDS_IMPORT_DATABASE_ERROR) + reason);
    return FALSE;
}

// A line read back ends with the NUL its writer put there.
QString LineText(const QString& line)
{
    const qsizetype nul = line.indexOf(QChar(0));
    return nul < 0 ? line : line.left(nul);
}

struct SheetColumns {
    int description = 0; // 0: the sheet has none, codes go unchecked
    int factory = 0;
    int value = 0;
};

// The columns by their names in a row above the first entry row.
std::optional<SheetColumns> FindColumns(const Worksheet& sheet)
{
    for (int row = 1; row < kFirstEntryRow; ++row) {
        SheetColumns found;
        for (int column = 1; column <= sheet.LastColumn(row); ++column) {
            const QString name = sheet.Cell(row, column).trimmed();
            if (name == kDescriptionColumn)
                found.description = column;
            else if (name == kFactoryColumn)
                found.factory = column;
            else if (name == kValueColumn)
                found.value = column;
        }
        if (found.factory && found.value)
            return found;
    }
    return std::nullopt;
}

QString RowText(const Worksheet& sheet, int row)
{
    QStringList cells;
    for (int column = 1; column <= sheet.LastColumn(row); ++column)
        cells.append(sheet.Cell(row, column));
    return sheet.Name() + QStringLiteral(": ") + cells.join(u',');
}

} // namespace

ParamFileKind ParamFileKindOf(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == u"CSV")
        return ParamFileKind::Csv;
    if (extension == u"XLS" || extension == u"XLSX")
        return ParamFileKind::Workbook;
    return ParamFileKind::Unknown;
}

std::vector<QString> ParamCsvLines(const ParamTable& params, int modelIndex, const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    std::vector<QString> lines{
        LoadString(IDS_PANE_MODEL) + ModelNameFromIndex(modelIndex),
        CCsvFile::JoinFields({LoadString(IDS_PARAM_DESCRIPTION), LoadString(IDS_CURRENT_VALUE)}),
        CCsvFile::JoinFields({
            LoadString(IDS_PRINT_DATE) + QString::asprintf(": %02d-%02d-%d", date.month(), date.day(), date.year()),
            LoadString(IDS_PRINT_TIME) + QString::asprintf(": %02d:%02d:%02d", clock.hour(), clock.minute(), clock.second()),
        }),
    };
    for (const ParamGroup& group : params)
        for (const ParamEntry& entry : group.entries)
            lines.push_back(CCsvFile::JoinFields({entry.description, entry.value}));
    return lines;
}

BOOL ExportParamsCsv(const COrcaDoc& doc, int modelIndex, const QString& path, const QDateTime& time)
{
    switch (SafeSave(path, CCsvFile::LinesBytes(ParamCsvLines(doc.m_Params, modelIndex, time)))) {
    case SaveResult::CannotCreate:
        AfxMessageBox(IDS_EXPORT_OPEN_FAILED);
        return FALSE;
    case SaveResult::WriteFailed:
        AfxMessageBox(IDS_CANT_SAVE_FILE);
        return FALSE;
    case SaveResult::Saved:
        break;
    }
    AfxMessageBox(IDS_EXPORT_SUCCESS);
    return TRUE;
}

BOOL ExportParamsWorkbook(const COrcaDoc& doc, const QString& path)
{
    WorkbookWriter book;
    for (std::size_t g = 0; g < doc.m_Params.size(); ++g) {
        book.AddSheet(SheetName(int(g)));
        book.SetText(kHeaderRow, 1, kDescriptionColumn);
        book.SetText(kHeaderRow, 2, kFactoryColumn);
        book.SetText(kHeaderRow, 3, kValueColumn);
        const auto& entries = doc.m_Params[g].entries;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const int row = kFirstEntryRow + int(k);
            book.SetText(row, 1, entries[k].description);
            book.SetText(row, 2, entries[k].factory);
            book.SetText(row, 3, entries[k].value);
        }
    }
    if (!book.Save(path)) {
        AfxMessageBox(IDS_CANT_SAVE_FILE);
        return FALSE;
    }
    AfxMessageBox(IDS_EXPORT_SUCCESS);
    return TRUE;
}

BOOL ImportParamsCsv(COrcaDoc& doc, const QString& path)
{
    CCsvFile file(path);
    std::vector<QString> lines;
    if (!file.open(QIODevice::ReadOnly) || !file.ReadLines(lines)) {
        AfxMessageBox(IDS_EXPORT_OPEN_FAILED);
        return FALSE;
    }
    file.close();

    // Lines follow the entries of every group in table order.
    const ParamTable& params = doc.m_Params;
    std::vector<ImportedEntry> imported;
    std::size_t g = 0;
    std::size_t k = 0;
    for (std::size_t i = kFirstCsvDataLine; i < lines.size(); ++i) {
        std::vector<QString> fields;
        CCsvFile::SplitFields(lines[i], fields);
        while (g < params.size() && k >= params[g].entries.size()) {
            ++g;
            k = 0;
        }
        if (fields.size() != 2 || g == params.size() || !SameCode(fields[0], params[g].entries[k])
            || !IsValueText(params[g].entries[k], fields[1]))
            return ReportBadLine(int(i), LineText(lines[i]));
        imported.push_back({int(g), int(k), fields[1], std::nullopt});
        ++k;
    }
    Apply(doc, imported);
    AfxMessageBox(IDS_IMPORT_SUCCESS);
    return TRUE;
}

BOOL ImportParamsWorkbook(COrcaDoc& doc, const QString& path)
{
    // Only what the import looks at is read: the group sheets, their
    // columns, and their rows up to one past the longest group (a row too
    // many is refused, not dropped).
    Workbook::Limits limits;
    limits.columns = kLastImportColumn;
    std::size_t longest = 0;
    for (std::size_t g = 0; g < doc.m_Params.size(); ++g) {
        limits.sheets.append(SheetName(int(g)));
        longest = std::max(longest, doc.m_Params[g].entries.size());
    }
    limits.rows = kFirstEntryRow + int(longest);
    Workbook book;
    if (!book.Read(path, limits))
        return ReportDatabaseError(WorkbookErrorText(book.LastError()));

    std::vector<ImportedEntry> imported;
    for (std::size_t g = 0; g < doc.m_Params.size(); ++g) {
        const QString name = SheetName(int(g));
        const Worksheet* sheet = book.FindSheet(name);
        if (!sheet)
            return ReportDatabaseError(WorkbookNoSheetText(name));
        const std::optional<SheetColumns> columns = FindColumns(*sheet);
        if (!columns)
            return ReportDatabaseError(FormatString(IDS_WORKBOOK_NO_COLUMNS, name.toUtf8().constData()));
        const auto& entries = doc.m_Params[g].entries;
        // Fewer rows than entries leave the later entries as they are.
        for (int row = kFirstEntryRow; row <= sheet->LastRow(); ++row) {
            const std::size_t k = std::size_t(row - kFirstEntryRow);
            const QString factory = sheet->Cell(row, columns->factory);
            const QString value = sheet->Cell(row, columns->value);
            if (k >= entries.size()
                || (columns->description && !SameCode(sheet->Cell(row, columns->description), entries[k]))
                || !IsValueText(entries[k], factory) || !IsValueText(entries[k], value))
                return ReportBadLine(row, RowText(*sheet, row));
            imported.push_back({int(g), int(k), value, factory});
        }
    }
    Apply(doc, imported);
    AfxMessageBox(IDS_IMPORT_SUCCESS);
    return TRUE;
}

} // namespace orca
