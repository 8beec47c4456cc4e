#include "orca/orcadoc.h"
#include "orca/paramexport.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/stringtable.h"
#include "platform/workbookwriter.h"
#include "testing/modalscript.h"
#include "testing/spreadsheetresave.h"
#include "testing/zipparts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace orca;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Two groups of 2 and 1 entries, values away from their factory texts.
ParamTable SmallTable()
{
    return {
        {"Basic", {{"00-00 Control mode", "0", "2", "help"}, {"00-14 Acceleration time 1 (s)", "10.0", "12.5", ""}}},
        {"V/F", {{"01-00 V/F curve selection", "F", "A", ""}}},
    };
}

// A project without data files: the tests give it its table.
std::unique_ptr<COrcaDoc> SmallDoc(const QTemporaryDir& emptyDir, ParamTable table = SmallTable())
{
    auto doc = std::make_unique<COrcaDoc>(2, emptyDir.path());
    doc->m_Params = std::move(table);
    return doc;
}

// The project as the tool makes it from the shipped data files, with values
// of every form changed so that a round trip has something to carry.
std::unique_ptr<COrcaDoc> ShippedDoc()
{
    auto doc = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
    EXPECT_TRUE(doc->SetParamValue(0, 0, "3"));         // integer
    EXPECT_TRUE(doc->SetParamValue(0, 10, "12.5"));     // tenths
    EXPECT_TRUE(doc->SetParamValue(1, 0, "C"));         // hexadecimal
    EXPECT_TRUE(doc->SetParamValue(25, 0, "x-1"));      // a group without number forms
    EXPECT_TRUE(doc->SetParamValue(24, 0, ""));         // an empty value, last field of its line
    doc->m_Params[0].entries[1].factory = "1";
    return doc;
}

ParamTable ResetValues(ParamTable table)
{
    for (ParamGroup& group : table)
        for (ParamEntry& entry : group.entries)
            entry.value.clear();
    return table;
}

// The bytes of a literal, its NULs included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

const QDateTime kExportTime(QDate(2006, 3, 7), QTime(9, 5, 0));
// The project's model, Orca-4001-H3.
constexpr int kModel = 33;

QString BadLine(int index, const char* text)
{
    return FormatString(IDS_IMPORT_BAD_LINE, index, text);
}

TEST(ParamExport, CsvBytesAsWrittenAndReadBack)
{
    ParamTable quoted = SmallTable();
    quoted[0].entries[1].description = "00-14 Accel, \"time 1\"";
    const struct {
        ParamTable table;
        QByteArray bytes;
        bool older = false; // only imported
    } cases[] = {
        {SmallTable(), Bytes("Model:Orca-4001-H3\r\n"
                             "Parameter Description,Current Value\r\n"
                             "Date: 03-07-2006,Time: 09:05:00\r\n"
                             "00-00 Control mode,2\r\n"
                             "00-14 Acceleration time 1 (s),12.5\r\n"
                             "01-00 V/F curve selection,A\r\n")},
        // An older export: a NUL before each CR LF, none after the last line.
        {SmallTable(), Bytes("Model:Orca-4001-H3\0\r\n"
                             "Parameter Description,Current Value\0\r\n"
                             "Date: 03-07-2006,Time: 09:05:00\0\r\n"
                             "00-00 Control mode,2\0\r\n"
                             "00-14 Acceleration time 1 (s),12.5\0\r\n"
                             "01-00 V/F curve selection,A\0"),
         true},
        // A description holding a comma or quote is quoted.
        {quoted, Bytes("Model:Orca-4001-H3\r\n"
                       "Parameter Description,Current Value\r\n"
                       "Date: 03-07-2006,Time: 09:05:00\r\n"
                       "00-00 Control mode,2\r\n"
                       "\"00-14 Accel, \"\"time 1\"\"\",12.5\r\n"
                       "01-00 V/F curve selection,A\r\n")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.csv");
        ModalScript script;
        if (c.older) {
            WriteAll(path, c.bytes);
        } else {
            auto doc = SmallDoc(dir, c.table);
            ASSERT_TRUE(ExportParamsCsv(*doc, kModel, path, kExportTime));
            EXPECT_EQ(ReadAll(path), c.bytes);
            EXPECT_FALSE(ReadAll(path).contains('\0'));
            EXPECT_EQ(script.LastMessage(), LoadString(IDS_EXPORT_SUCCESS));
        }

        // Only the values come back; descriptions and factory texts stay.
        auto target = SmallDoc(dir, ResetValues(c.table));
        target->m_Params[1].entries[0].factory = "E";
        ParamTable expected = c.table;
        expected[1].entries[0].factory = "E";
        ASSERT_TRUE(ImportParamsCsv(*target, kModel, path));
        EXPECT_EQ(target->m_Params, expected);
        EXPECT_TRUE(target->IsModified());
        EXPECT_EQ(script.LastMessage(), LoadString(IDS_IMPORT_SUCCESS));
        EXPECT_TRUE(script.Unexpected().isEmpty());
    }
}

TEST(ParamExport, RoundTripsTheShippedProject)
{
    for (const QString name : {"p.csv", "p.xlsx"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const bool csv = ParamFileKindOf(path) == ParamFileKind::Csv;
        ModalScript script;
        auto source = ShippedDoc();
        ASSERT_TRUE(csv ? ExportParamsCsv(*source, kModel, path) : ExportParamsWorkbook(*source, path)) << name.toStdString();

        auto target = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
        ASSERT_NE(target->m_Params, source->m_Params);
        ASSERT_TRUE(csv ? ImportParamsCsv(*target, kModel, path) : ImportParamsWorkbook(*target, path))
            << name.toStdString() << ": " << script.LastMessage().toStdString();
        ParamTable expected = source->m_Params;
        if (csv) // a CSV file carries no factory texts
            expected[0].entries[1].factory = target->m_Params[0].entries[1].factory;
        EXPECT_EQ(target->m_Params, expected) << name.toStdString();
        EXPECT_TRUE(target->IsModified());
    }
}

// A frequency is read in the unit the file's own 00-31 names (the
// project's where the file has none): a file the tool wrote imports value
// for value, whatever unit the importing project had.
TEST(ParamExport, FrequenciesAreReadInTheUnitTheFileNames)
{
    const int e0008 = EntryOf(0, 8);
    const int e0018 = EntryOf(0, 18);
    const int e0031 = EntryOf(0, 31);
    const struct {
        const char* why;
        const char* name;
        const char* fileUnit; // the exporting project's 00-31
        const char* projectUnit;
        int keptLines;        // of a CSV file, 0: all (18: up to 00-18, without 00-31)
        int badLine;          // the line or row refused, 0: none
    } cases[] = {
        {"a 0.01 Hz CSV file", "p.csv", "0", "1", 0, 0},
        {"a 0.01 Hz workbook", "p.xlsx", "0", "1", 0, 0},
        {"43.21 in a 0.1 Hz CSV file", "p.csv", "1", "0", 0, 10},
        {"43.21 in a 0.1 Hz workbook", "p.xlsx", "1", "0", 0, 3 + e0008},
        {"no 00-31, a 0.01 Hz project", "p.csv", "1", "0", 18, 0},
        {"no 00-31, a 0.1 Hz project", "p.csv", "0", "1", 18, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.name);
        const bool csv = ParamFileKindOf(path) == ParamFileKind::Csv;
        ModalScript script;
        auto source = ShippedDoc();
        ASSERT_TRUE(source->SetParamValue(0, e0031, c.fileUnit));
        ASSERT_TRUE(source->SetParamValue(0, e0008, "43.21"));
        ASSERT_TRUE(source->SetParamValue(0, e0018, "6.05"));
        ASSERT_TRUE(csv ? ExportParamsCsv(*source, kModel, path) : ExportParamsWorkbook(*source, path));
        if (c.keptLines)
            WriteAll(path, ReadAll(path).split('\n').mid(0, c.keptLines).join('\n'));

        auto target = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
        ASSERT_TRUE(target->SetParamValue(0, e0031, c.projectUnit));
        const ParamTable before = target->m_Params;
        script.Clear();
        const BOOL imported = csv ? ImportParamsCsv(*target, kModel, path) : ImportParamsWorkbook(*target, path);
        if (c.badLine) {
            EXPECT_FALSE(imported);
            EXPECT_EQ(target->m_Params, before);
            const ParamEntry& bad = source->m_Params[0].entries[size_t(e0008)];
            const QString shown = csv ? bad.description + ",43.21"
                                      : "Group0: " + bad.description + u',' + ShownFactoryText(source->m_Params, 0, e0008)
                                            + ",43.21";
            EXPECT_EQ(script.Messages(), QStringList {BadLine(c.badLine, shown.toUtf8().constData())});
            continue;
        }
        ASSERT_TRUE(imported) << script.LastMessage().toStdString();
        const auto value = [&target](int entry) { return target->m_Params[0].entries[size_t(entry)].value; };
        EXPECT_EQ(value(e0008), "43.21");
        EXPECT_EQ(value(e0018), "6.05");
        int sent = 0;
        EXPECT_TRUE(TableValue(target->m_Params, 0, 8, target->FreqResolution(), &sent));
        EXPECT_EQ(sent, 4321) << "the project's unit is the file's";
        if (!c.keptLines) {
            ParamTable expected = source->m_Params;
            if (csv) // a CSV file carries no factory texts
                for (size_t g = 0; g < expected.size(); ++g)
                    for (size_t k = 0; k < expected[g].entries.size(); ++k)
                        expected[g].entries[k].factory = target->m_Params[g].entries[k].factory;
            EXPECT_EQ(target->m_Params, expected);
        }
    }
}

// Workbooks of SmallTable() written by another program: the workbook
// ExportParamsWorkbook wrote, converted by LibreOffice (--convert-to xls),
// and that .xls converted again to .xlsx, and that again with formula
// columns beside the data and a sheet added.
TEST(ParamExport, ImportsWorkbooksOfASpreadsheetProgram)
{
    for (const char* name : {"params.xls", "params-office.xlsx", "params-columns.xlsx"}) {
        QTemporaryDir dir;
        ModalScript script;
        ParamTable table = ResetValues(SmallTable());
        for (ParamGroup& group : table)
            for (ParamEntry& entry : group.entries)
                entry.factory = "1";
        auto doc = SmallDoc(dir, table);
        ASSERT_TRUE(ImportParamsWorkbook(*doc, QStringLiteral(TEST_SOURCE_DIR "/data/") + name))
            << name << ": " << script.LastMessage().toStdString();
        EXPECT_EQ(doc->m_Params, SmallTable()) << name;
        EXPECT_EQ(script.LastMessage(), LoadString(IDS_IMPORT_SUCCESS));
    }
}

// The shipped project's export saved again by a spreadsheet program, with
// formula columns beside every group's entries, styles and another sheet,
// imports the same values.
TEST(ParamExport, ImportsItsExportSavedAgainByASpreadsheetProgram)
{
    QTemporaryDir dir;
    const QString exported = dir.filePath("p.xlsx");
    ModalScript script;
    auto source = ShippedDoc();
    ASSERT_TRUE(ExportParamsWorkbook(*source, exported));
    const QString path = dir.filePath("saved.xlsx");
    ASSERT_TRUE(WriteZipParts(path, ResavedBySpreadsheet(ReadAll(exported))));

    auto target = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
    ASSERT_TRUE(ImportParamsWorkbook(*target, path)) << script.LastMessage().toStdString();
    EXPECT_EQ(target->m_Params, source->m_Params);
    EXPECT_EQ(script.LastMessage(), LoadString(IDS_IMPORT_SUCCESS));
}

// A workbook made from a template names its columns in row 1, in an order
// of its own, without a description column; the entries still start in row 3.
TEST(ParamExport, FindsWorkbookColumnsByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("template.xlsx");
    WorkbookWriter writer(path);
    const ParamTable table = SmallTable();
    for (std::size_t g = 0; g < table.size(); ++g) {
        const ParamGroup& group = table[g];
        writer.AddSheet(QStringLiteral("Group%1").arg(g));
        writer.SetText(1, 2, "Current_Value");
        writer.SetText(1, 4, "Factory_Setting");
        writer.SetText(2, 2, "ignored");
        for (std::size_t k = 0; k < group.entries.size(); ++k) {
            writer.SetText(int(k) + 3, 2, group.entries[k].value);
            writer.SetText(int(k) + 3, 4, group.entries[k].factory);
        }
    }
    ASSERT_TRUE(writer.Save());
    ModalScript script;
    auto doc = SmallDoc(dir, ResetValues(SmallTable()));
    ASSERT_TRUE(ImportParamsWorkbook(*doc, path)) << script.LastMessage().toStdString();
    EXPECT_EQ(doc->m_Params, SmallTable());
}

TEST(ParamExport, BadCsvLineChangesNothing)
{
    const QByteArray head = Bytes("Model:Orca-4001-H3\0\r\nParameter Description,Current Value\0\r\n"
                             "Date: 03-07-2006,Time: 09:05:00\0\r\n00-00 Control mode,1\0\r\n");
    const QByteArray tail = Bytes("\r\n01-00 V/F curve selection,B\0");
    // A description longer than any a data file has: the message shows
    // the line's start.
    const QByteArray longLine = "00-14 Acceleration time 1 (s)" + QByteArray(227, 'x') + ",1.5";
    const QByteArray commas = "00-14 Acceleration time 1 (s),1.5" + QByteArray(1 << 20, ',');
    const struct {
        QByteArray line; // the file's line 5, between two good ones
        const char* why;
        QByteArray shown = {}; // the line as the message shows it, when not whole
    } cases[] = {
        {"00-14 Accel, time,1.5", "three fields"},
        {"00-14 Acceleration time 1 (s),", "an empty value of a number"},
        {"00-15 Deceleration time 1 (s),1.5", "another parameter's code"},
        {"00-1,1.5", "a code of four characters"},
        {"00-14 Acceleration time 1 (s),fast", "not a number"},
        {"00-14 Acceleration time 1 (s),1234567.5", "longer than a project holds"},
        {"00-14 Acceleration time 1 (s),9999.9", "beyond a register"},
        {longLine, "a description of 256 characters", longLine.left(200) + "..."},
        {commas, "a megabyte of commas", commas.left(200) + "..."},
        {"", "an empty line before the last"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.csv");
        WriteAll(path, head + c.line + QByteArray(1, '\0') + tail);
        ModalScript script;
        auto doc = SmallDoc(dir);
        EXPECT_FALSE(ImportParamsCsv(*doc, kModel, path)) << c.why;
        EXPECT_EQ(doc->m_Params, SmallTable()) << c.why;
        EXPECT_FALSE(doc->IsModified()) << c.why;
        const QByteArray shown = c.shown.isEmpty() ? c.line : c.shown;
        EXPECT_EQ(script.Messages(), QStringList{BadLine(5, shown.constData())}) << c.why;
    }
}

// An export saved again by an editor or another program: its lines end with
// LF alone, CR alone, or a mix. It imports its values, and a bad line is
// named by the number an editor shows.
TEST(ParamExport, CsvLinesEndedAnyWayImport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.csv");
    ModalScript script;
    ASSERT_TRUE(ExportParamsCsv(*SmallDoc(dir), kModel, path, kExportTime));
    const QList<QByteArray> lines = ReadAll(path).replace("\r\n", "\n").chopped(1).split('\n');
    const auto joined = [&lines](const QList<QByteArray>& ends) {
        QByteArray bytes;
        for (qsizetype i = 0; i < lines.size(); ++i)
            bytes += lines[i] + ends[i % ends.size()];
        return bytes;
    };
    const QList<QByteArray> endings[] = {{"\n"}, {"\r"}, {"\r\n", "\n", "\r"}, {"\n", "\n", "\n", "\n", "\r\n"}};
    for (const auto& ends : endings) {
        SCOPED_TRACE(ends.join('|').toHex().toStdString());
        WriteAll(path, joined(ends));
        script.Clear();
        auto doc = SmallDoc(dir, ResetValues(SmallTable()));
        ASSERT_TRUE(ImportParamsCsv(*doc, kModel, path)) << script.LastMessage().toStdString();
        EXPECT_EQ(doc->m_Params, SmallTable());
        EXPECT_TRUE(doc->IsModified());

        WriteAll(path, joined(ends).replace("12.5", "fast"));
        script.Clear();
        doc = SmallDoc(dir, ResetValues(SmallTable()));
        EXPECT_FALSE(ImportParamsCsv(*doc, kModel, path));
        EXPECT_EQ(script.Messages(), QStringList {BadLine(5, "00-14 Acceleration time 1 (s),fast")});
        EXPECT_FALSE(doc->IsModified());
    }
    // The empty lines an editor leaves at the end are no lines.
    for (const QByteArray after : {"\r\n", "\n\n\n", "\r\n\r\n"}) {
        WriteAll(path, joined({"\r\n"}) + after);
        script.Clear();
        auto doc = SmallDoc(dir, ResetValues(SmallTable()));
        ASSERT_TRUE(ImportParamsCsv(*doc, kModel, path)) << script.LastMessage().toStdString();
        EXPECT_EQ(doc->m_Params, SmallTable());
    }
}

// A file that is no parameter file of the project's model is refused whole
// with what is wrong with it, never "success".
TEST(ParamExport, CsvOfAnotherModelOrWithoutParametersIsRefused)
{
    const QByteArray head = "Parameter Description,Current Value\r\nDate: 03-07-2006,Time: 09:05:00\r\n";
    const QByteArray data = "00-00 Control mode,1\r\n";
    const struct {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"Model:Wren-2P2-H\r\n" + head + data,
         FormatString(IDS_IMPORT_OTHER_MODEL, "Wren-2P2-H", "Orca-4001-H3")},
        {"Model:Orca-4005-H3,,\r\n" + head + data, // padded by a spreadsheet program
         FormatString(IDS_IMPORT_OTHER_MODEL, "Orca-4005-H3", "Orca-4001-H3")},
        {"Model:\r\n" + head + data, FormatString(IDS_IMPORT_OTHER_MODEL, "", "Orca-4001-H3")},
        {head + data + data, BadLine(1, "Parameter Description,Current Value")}, // no model line
        {"Model:Orca-4001-H3\r\n" + head, LoadString(IDS_IMPORT_NO_PARAMETERS)},
        {"Model:Orca-4001-H3\n" + QByteArray(head).replace("\r\n", "\n"), LoadString(IDS_IMPORT_NO_PARAMETERS)},
        {"Model:Orca-4001-H3", LoadString(IDS_IMPORT_NO_PARAMETERS)},
        {"", LoadString(IDS_IMPORT_NO_PARAMETERS)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath("p.csv");
        WriteAll(path, c.bytes);
        ModalScript script;
        auto doc = SmallDoc(dir);
        EXPECT_FALSE(ImportParamsCsv(*doc, kModel, path));
        EXPECT_EQ(doc->m_Params, SmallTable());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(script.Messages(), QStringList {c.message});
    }
}

// An import that finds every value as the project holds it succeeds and
// leaves the project unmodified, a CSV file and a workbook alike.
TEST(ParamExport, ImportOfTheSameValuesLeavesTheProjectUnmodified)
{
    for (const QString name : {"p.csv", "p.xlsx"}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const bool csv = ParamFileKindOf(path) == ParamFileKind::Csv;
        ModalScript script;
        auto doc = SmallDoc(dir);
        ASSERT_TRUE(csv ? ExportParamsCsv(*doc, kModel, path) : ExportParamsWorkbook(*doc, path));
        ASSERT_TRUE(csv ? ImportParamsCsv(*doc, kModel, path) : ImportParamsWorkbook(*doc, path));
        EXPECT_EQ(doc->m_Params, SmallTable());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(script.LastMessage(), LoadString(IDS_IMPORT_SUCCESS));
    }
}

TEST(ParamExport, CsvWithMoreLinesThanEntriesChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.csv");
    ModalScript script;
    auto doc = SmallDoc(dir);
    ASSERT_TRUE(ExportParamsCsv(*doc, kModel, path, kExportTime));
    WriteAll(path, ReadAll(path) + Bytes("01-01 Extra,1\r\n"));
    doc->m_Params = ResetValues(SmallTable());
    EXPECT_FALSE(ImportParamsCsv(*doc, kModel, path));
    EXPECT_EQ(doc->m_Params, ResetValues(SmallTable()));
    EXPECT_EQ(script.LastMessage(), BadLine(7, "01-01 Extra,1"));
}

TEST(ParamExport, BadWorkbookChangesNothing)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.xlsx");
    ModalScript script;
    auto doc = SmallDoc(dir);
    ASSERT_TRUE(ExportParamsWorkbook(*doc, good));
    const QByteArray bytes = ReadAll(good);
    // The good workbook with a byte of another encoding in a part.
    const auto latin1In = [&bytes, &dir](const QByteArray& part, const QByteArray& text) {
        ZipParts parts;
        for (auto [name, data] : ReadZipParts(bytes))
            parts.emplace_back(name, name == part ? data.replace(text, text + "\xE9") : data);
        const QString path = dir.filePath("edited.xlsx");
        EXPECT_TRUE(WriteZipParts(path, parts));
        return ReadAll(path);
    };
    const QString path = dir.filePath("bad.xlsx");
    // The tool's message, then the file and what is wrong with it.
    const auto refused = [&path](unsigned id, const QString& fault = {}) {
        return LoadString(IDS_IMPORT_DATABASE_ERROR) + LoadString(id) + u'\n' + path + fault;
    };

    const struct {
        ParamTable exported; // what the workbook holds
        QByteArray file;     // or the file's bytes when not empty
        QString message;
    } cases[] = {
        {[] { auto t = SmallTable(); t[0].entries[1].value = "slow"; return t; }(), {},
         BadLine(4, "Group0: 00-14 Acceleration time 1 (s),10.0,slow")},
        {[] { auto t = SmallTable(); t[0].entries[1].description = "00-15 Deceleration"; return t; }(), {},
         BadLine(4, "Group0: 00-15 Deceleration,10.0,12.5")},
        {[] { auto t = SmallTable(); t[1].entries.push_back({"01-01 Extra", "1", "1", ""}); return t; }(), {},
         BadLine(4, "Group1: 01-01 Extra,1,1")},
        {[] { auto t = SmallTable(); t[0].entries[1].description += QString(256, u'x'); return t; }(), {},
         BadLine(4, ("Group0: 00-14 Acceleration time 1 (s)" + QByteArray(163, 'x') + "...").constData())},
        {[] { auto t = SmallTable(); t.pop_back(); return t; }(), {},
         LoadString(IDS_IMPORT_DATABASE_ERROR) + FormatString(IDS_WORKBOOK_NO_SHEET, "Group1")},
        {{}, bytes.left(bytes.size() / 2),
         refused(IDS_WORKBOOK_DAMAGED, ": the zip archive ends without its central directory")},
        {{}, Bytes("Model:\0\r\n"), refused(IDS_WORKBOOK_NOT_WORKBOOK)},
        // The same damage is the same fault, in the package's part as in a sheet.
        {{}, latin1In("_rels/.rels", "rId1"), refused(IDS_WORKBOOK_DAMAGED, ": _rels/.rels: not UTF-8")},
        {{}, latin1In("xl/worksheets/sheet1.xml", "Parameter_Description"),
         refused(IDS_WORKBOOK_DAMAGED, ": xl/worksheets/sheet1.xml: not UTF-8")},
    };
    for (const auto& c : cases) {
        if (c.file.isEmpty()) {
            auto source = SmallDoc(dir, c.exported);
            ASSERT_TRUE(ExportParamsWorkbook(*source, path));
        } else {
            WriteAll(path, c.file);
        }
        script.Clear();
        auto target = SmallDoc(dir, ResetValues(SmallTable()));
        EXPECT_FALSE(ImportParamsWorkbook(*target, path));
        EXPECT_EQ(target->m_Params, ResetValues(SmallTable()));
        EXPECT_FALSE(target->IsModified());
        EXPECT_EQ(script.Messages(), QStringList{c.message});
    }
}

// A workbook may name one long text from every cell of its sheets: the text
// is cut where it is read, never copied whole for each cell, and the first
// row naming it is refused at once.
TEST(ParamExport, ALongTextNamedByEveryCellIsRefusedAtOnce)
{
    QByteArray rows = "<row r=\"2\">";
    for (const char* name : {"Parameter_Description", "Factory_Setting", "Current_Value"})
        rows += QByteArray("<c t=\"inlineStr\"><is><t>") + name + "</t></is></c>";
    rows += "</row>";
    for (int r = 3; r <= 64; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\">" + QByteArray("<c t=\"s\"><v>0</v></c>").repeated(64) + "</row>";
    ZipParts parts = WorkbookParts("<sheet name=\"Group0\" r:id=\"s\"/><sheet name=\"Group1\" r:id=\"s\"/>",
                                   WorkbookRelationship("s", "worksheet", "s.xml")
                                       + WorkbookRelationship("t", "sharedStrings", "t.xml"));
    parts.emplace_back("xl/t.xml", "<sst><si><t>" + QByteArray(2097083, '0') + "</t></si></sst>");
    parts.emplace_back("xl/s.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>");
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xlsx");
    ASSERT_TRUE(WriteZipParts(path, parts, ZIP_CM_STORE));

    ModalScript script;
    auto doc = SmallDoc(dir);
    const std::clock_t start = std::clock();
    EXPECT_FALSE(ImportParamsWorkbook(*doc, path));
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 2.0);
    EXPECT_EQ(doc->m_Params, SmallTable());
    EXPECT_EQ(script.Messages(), QStringList {BadLine(3, ("Group0: " + QByteArray(192, '0') + "...").constData())});
}

TEST(ParamExport, FileKindByExtension)
{
    EXPECT_EQ(ParamFileKindOf("/a/b.CsV"), ParamFileKind::Csv);
    EXPECT_EQ(ParamFileKindOf("b.xls"), ParamFileKind::Workbook);
    EXPECT_EQ(ParamFileKindOf("b.XLSX"), ParamFileKind::Workbook);
    EXPECT_EQ(ParamFileKindOf("b.txt"), ParamFileKind::Unknown);
    EXPECT_EQ(ParamFileKindOf("csv"), ParamFileKind::Unknown);
}

} // namespace
