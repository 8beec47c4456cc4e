#include "common/paramexport.h"

#include "common/csvfile.h"
#include "common/workbookerrors.h"
#include "platform/atoi.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"
#include "platform/workbook.h"
#include "platform/workbookwriter.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The CSV file's data lines start after the model, heading and time lines.
constexpr int kModelLine = 0;
constexpr int kFirstCsvDataLine = 3;
// Entry k of a group sheet stands in row k + 3; the column names above it.
constexpr int kFirstEntryRow = 3;
constexpr int kHeaderRow = 2;
const QString kDescriptionColumn = QStringLiteral("Parameter_Description");
const QString kFactoryColumn = QStringLiteral("Factory_Setting");
const QString kValueColumn = QStringLiteral("Current_Value");
// The columns a sheet's names and values are looked for in (A to BL).
constexpr int kLastImportColumn = 64;
// The longest texts an import takes: a description (the data files' are
// some 60 characters), a value; a file with a longer one is refused.
constexpr qsizetype kMaxDescriptionChars = 255;
// A parameter CSV file is some 30 KB; a larger one is not read.
constexpr qint64 kMaxCsvBytes = qint64(4) << 20;

QString SheetName(int group)
{
    return QStringLiteral("Group%1").arg(group);
}

// The parameter code "GG-NN" heads every description.
bool SameCode(const QString& text, const ParamEntry& entry)
{
    return text.size() >= 5 && text.left(5) == entry.description.left(5);
}

// One entry's texts from the file, applied only once the whole file passed,
// and where they stand in it.
struct ImportedEntry {
    int group;
    int entry;
    QString value;
    std::optional<QString> factory;
    int line;         // the file's line (1-based) or the sheet's row
    QString lineText; // as a refusal names it
};

// *changed: whether a text differs from the one it replaces.
void Apply(ParamTable& params, const std::vector<ImportedEntry>& imported, bool* changed)
{
    *changed = false;
    const auto take = [changed](QString& text, const QString& imported) {
        if (text != imported) {
            text = imported;
            *changed = true;
        }
    };
    for (const ImportedEntry& item : imported) {
        ParamEntry& entry = params[size_t(item.group)].entries[size_t(item.entry)];
        // A factory text is shown, never saved with the project (the list
        // shows it in its own format): it modifies nothing.
        if (item.factory)
            entry.factory = *item.factory;
        take(entry.value, item.value);
    }
}

BOOL ReportBadLine(const ParamFileTool& tool, int index, const QString& text)
{
    AfxMessageBox(FormatString(tool.badLine, index, CCsvFile::ShownLine(text).toUtf8().constData()));
    return FALSE;
}

// A description and values of the lengths an import takes.
bool TextsFit(const QString& description, const QString& value, const QString& factory = QString())
{
    return description.size() <= kMaxDescriptionChars && value.size() <= kMaxNumberChars
           && factory.size() <= kMaxNumberChars;
}

bool Agreed(const ParamTable& params, const std::vector<ImportedEntry>& imported, const ImportAgreement& agree)
{
    if (!agree)
        return true;
    ParamTable after = params;
    bool changed = false;
    Apply(after, imported, &changed);
    return agree(after);
}

bool IsValueText(const ParamFileTool& tool, const ParamTable& imported, const ImportedEntry& item, const QString& text)
{
    return !tool.isValueText || tool.isValueText(imported, item.group, item.entry, text);
}

// The first imported text that is no value of its parameter in the table
// the whole file makes: its own settings (a unit, which may stand after the
// values it judges) and limits keyed by the project take the file's values.
const ImportedEntry* FirstRefused(const ParamTable& params, const std::vector<ImportedEntry>& imported,
                                  const ParamFileTool& tool, const ImportedValueCheck& check)
{
    ParamTable after = params;
    bool changed = false;
    Apply(after, imported, &changed);
    for (const ImportedEntry& item : imported)
        if ((item.factory && !IsValueText(tool, after, item, *item.factory)) || !IsValueText(tool, after, item, item.value)
            || (check && !check(after, item.group, item.entry)))
            return &item;
    return nullptr;
}

BOOL ReportDatabaseError(const ParamFileTool& tool, const QString& reason)
{
    AfxMessageBox(LoadString(tool.databaseError) + reason);
    return FALSE;
}

// The fields of a line, none when it has more than a data line may (a
// comma after its value) or a longer one: it is split no further.
std::vector<QString> LineFields(const QString& line)
{
    std::vector<QString> fields;
    if (!CCsvFile::SplitFields(line, fields, 3, kMaxDescriptionChars))
        fields.clear();
    return fields;
}

// The fields of a data line, "description,value": a spreadsheet program
// may end it with one comma after the value.
std::vector<QString> DataFields(const QString& line)
{
    std::vector<QString> fields = LineFields(line);
    if (fields.size() == 3 && fields[2].isEmpty() && CCsvFile::LineText(line).endsWith(u','))
        fields.pop_back();
    return fields;
}

// The model a model line names ("Model:" and the name); none when the line
// is no model line. A spreadsheet program may pad it with empty fields.
std::optional<QString> ModelOfLine(const ParamFileTool& tool, const QString& line)
{
    const std::vector<QString> fields = LineFields(line);
    const QString label = LoadString(tool.modelLabel);
    if (fields.empty() || !fields[0].startsWith(label)
        || std::any_of(fields.begin() + 1, fields.end(), [](const QString& field) { return !field.isEmpty(); }))
        return std::nullopt;
    return fields[0].mid(label.size());
}

// A file of the project's model with data lines; else the refusal shown.
bool IsParameterFileOf(const QString& model, const ParamFileTool& tool, const std::vector<QString>& lines)
{
    if (lines.size() > kModelLine) {
        const std::optional<QString> fileModel = ModelOfLine(tool, lines[kModelLine]);
        if (!fileModel)
            return ReportBadLine(tool, kModelLine + 1, lines[kModelLine]);
        if (*fileModel != model) {
            AfxMessageBox(FormatString(tool.otherModel, CCsvFile::ShownLine(*fileModel).toUtf8().constData(),
                                       model.toUtf8().constData()));
            return false;
        }
    }
    if (lines.size() <= kFirstCsvDataLine) {
        AfxMessageBox(tool.noParameters);
        return false;
    }
    return true;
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

QString AskParamExportPath(ParamFileKind kind, unsigned filterId, const QString& fileName, QWidget* parent)
{
    const char* pattern = kind == ParamFileKind::Csv ? "*.csv" : "*.xlsx";
    CFileDialog dlg(FALSE, QString::fromLatin1(pattern), fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    FormatString(filterId, pattern, pattern), parent);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

QString AskParamImportPath(QWidget* parent)
{
    CFileDialog dlg(TRUE, QStringLiteral("xls"), QString(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                    QStringLiteral("Import File(*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|"
                                   "Import File(*.xls;*.xlsx)|*.xls;*.xlsx|Import File(*.csv)|*.csv||"), parent);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

std::vector<QString> ParamCsvLines(const ParamTable& params, const QString& model, const ParamFileTool& tool,
                                   const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // "Date: ..." whether the tool's label carries its colon or not.
    const auto label = [](unsigned id) {
        QString text = LoadString(id);
        if (text.endsWith(u':'))
            text.chop(1);
        return text + QStringLiteral(": ");
    };
    std::vector<QString> lines {
        LoadString(tool.modelLabel) + model,
        CCsvFile::JoinFields({LoadString(tool.descriptionHead), LoadString(tool.valueHead)}),
        CCsvFile::JoinFields({
            label(tool.dateLabel) + QString::asprintf("%02d-%02d-%d", date.month(), date.day(), date.year()),
            label(tool.timeLabel) + QString::asprintf("%02d:%02d:%02d", clock.hour(), clock.minute(), clock.second()),
        }),
    };
    for (const ParamGroup& group : params)
        for (const ParamEntry& entry : group.entries)
            lines.push_back(CCsvFile::JoinFields({entry.description, entry.value}));
    return lines;
}

BOOL ExportParamsCsv(const ParamTable& params, const QString& model, const ParamFileTool& tool, const QString& path,
                     const QDateTime& time)
{
    QString reason;
    switch (SafeSave(path, CCsvFile::LinesBytes(ParamCsvLines(params, model, tool, time)), &reason)) {
    case SaveResult::CannotCreate:
        AfxMessageBox(WithReason(LoadString(tool.openFailed), reason));
        return FALSE;
    case SaveResult::WriteFailed:
        AfxMessageBox(WithReason(LoadString(tool.saveFailed), reason));
        return FALSE;
    case SaveResult::Saved:
        break;
    }
    CFileDialog::RememberFolderOf(path);
    AfxMessageBox(tool.exportSuccess);
    return TRUE;
}

BOOL ExportParamsWorkbook(const ParamTable& params, const ParamFileTool& tool, const QString& path)
{
    WorkbookWriter book(path);
    for (std::size_t g = 0; g < params.size(); ++g) {
        book.AddSheet(SheetName(int(g)));
        book.SetText(kHeaderRow, 1, kDescriptionColumn);
        book.SetText(kHeaderRow, 2, kFactoryColumn);
        book.SetText(kHeaderRow, 3, kValueColumn);
        const auto& entries = params[g].entries;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const int row = kFirstEntryRow + int(k);
            book.SetText(row, 1, entries[k].description);
            book.SetText(row, 2, tool.factoryText ? tool.factoryText(params, int(g), int(k)) : entries[k].factory);
            book.SetText(row, 3, entries[k].value);
        }
    }
    QString reason;
    if (!book.Save(&reason)) {
        AfxMessageBox(WithReason(LoadString(tool.saveFailed), reason));
        return FALSE;
    }
    CFileDialog::RememberFolderOf(path);
    AfxMessageBox(tool.exportSuccess);
    return TRUE;
}

BOOL ImportParamsCsv(ParamTable& params, const QString& model, const ParamFileTool& tool, const QString& path,
                     bool* changed, const ImportedValueCheck& check, const ImportAgreement& agree)
{
    *changed = false;
    QByteArray bytes;
    if (ReadRegularFile(path, kMaxCsvBytes, &bytes) != FileRead::Read) {
        AfxMessageBox(tool.openFailed);
        return FALSE;
    }
    std::vector<QString> lines;
    CCsvFile::ForEachLine(bytes, [&lines](const QString& line) { lines.push_back(line); });
    if (!IsParameterFileOf(model, tool, lines))
        return FALSE;

    // Lines follow the entries of every group in table order.
    std::vector<ImportedEntry> imported;
    std::size_t g = 0;
    std::size_t k = 0;
    for (std::size_t i = kFirstCsvDataLine; i < lines.size(); ++i) {
        const std::vector<QString> fields = DataFields(lines[i]);
        while (g < params.size() && k >= params[g].entries.size()) {
            ++g;
            k = 0;
        }
        // Lines are named as an editor counts them, from 1.
        const int line = int(i) + 1;
        if (fields.size() != 2 || !TextsFit(fields[0], fields[1]) || g == params.size()
            || !SameCode(fields[0], params[g].entries[k]))
            return ReportBadLine(tool, line, lines[i]);
        imported.push_back({int(g), int(k), fields[1], std::nullopt, line, lines[i]});
        ++k;
    }
    if (const ImportedEntry* refused = FirstRefused(params, imported, tool, check))
        return ReportBadLine(tool, refused->line, refused->lineText);
    if (!Agreed(params, imported, agree))
        return FALSE;
    Apply(params, imported, changed);
    CFileDialog::RememberFolderOf(path);
    AfxMessageBox(tool.importSuccess);
    return TRUE;
}

BOOL ImportParamsWorkbook(ParamTable& params, const ParamFileTool& tool, const QString& path, bool* changed,
                          const ImportedValueCheck& check, const ImportAgreement& agree)
{
    *changed = false;
    // Only what the import looks at is read: the group sheets, their
    // columns, and their rows up to one past the longest group (a row too
    // many is refused, not dropped).
    Workbook::Limits limits;
    limits.columns = kLastImportColumn;
    std::size_t longest = 0;
    for (std::size_t g = 0; g < params.size(); ++g) {
        limits.sheets.append(SheetName(int(g)));
        longest = std::max(longest, params[g].entries.size());
    }
    limits.rows = kFirstEntryRow + int(longest);
    // No text it takes is longer: a longer one is cut where it is read and
    // refused as too long.
    limits.keepChars = kMaxDescriptionChars;
    Workbook book;
    if (!book.Read(path, limits))
        return ReportDatabaseError(tool, WorkbookErrorText(book, path));

    std::vector<ImportedEntry> imported;
    for (std::size_t g = 0; g < params.size(); ++g) {
        const QString name = SheetName(int(g));
        const Worksheet* sheet = book.FindSheet(name);
        if (!sheet)
            return ReportDatabaseError(tool, WorkbookNoSheetText(name));
        const std::optional<SheetColumns> columns = FindColumns(*sheet);
        if (!columns)
            return ReportDatabaseError(tool, FormatString(tool.noColumns, name.toUtf8().constData()));
        const auto& entries = params[g].entries;
        // Fewer rows than entries leave the later entries as they are.
        for (int row = kFirstEntryRow; row <= sheet->LastRow(); ++row) {
            const std::size_t k = std::size_t(row - kFirstEntryRow);
            const QString factory = sheet->Cell(row, columns->factory);
            const QString value = sheet->Cell(row, columns->value);
            const QString description = columns->description ? sheet->Cell(row, columns->description) : QString();
            if (k >= entries.size() || !TextsFit(description, value, factory)
                || (columns->description && !SameCode(description, entries[k])))
                return ReportBadLine(tool, row, RowText(*sheet, row));
            imported.push_back({int(g), int(k), value, factory, row, RowText(*sheet, row)});
        }
    }
    if (const ImportedEntry* refused = FirstRefused(params, imported, tool, check))
        return ReportBadLine(tool, refused->line, refused->lineText);
    if (!Agreed(params, imported, agree))
        return FALSE;
    Apply(params, imported, changed);
    CFileDialog::RememberFolderOf(path);
    AfxMessageBox(tool.importSuccess);
    return TRUE;
}

