// The Wren parameter export and import: CSV bytes, round trips through the
// File commands in both formats, and the files an import refuses whole.
#include "common/csvfile.h"
#include "common/exportformatdlg.h"
#include "platform/filedialog.h"
#include "params/wren/wrengroupdlg.h"
#include "platform/workbookwriter.h"
#include "support/wrenappfixture.h"
#include "testing/spreadsheetresave.h"
#include "wren/commandids.h"
#include "wren/modelselectdlg.h"
#include "wren/paramfiles.h"

#include <QDateTime>
#include <QFileDialog>

#include <algorithm>

namespace {

class WrenParamFiles : public WrenFixture {
protected:
    void SetUp() override
    {
        WrenFixture::SetUp();
        Start();
        script.AnswerDialog(131, IDOK, {{wren::CModelSelectDlg::kModelCombo, 3}}); // Wren-2P2-H
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
        Doc()->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        EXPECT_EQ(script.Unexpected(), QStringList {});
        WrenFixture::TearDown();
    }
    ParamEntry& Entry(int group, int entry) { return Doc()->m_Groups[size_t(group)].entries[size_t(entry)]; }
    // Values of every form away from the factory's.
    void ChangeValues()
    {
        Entry(0, 0).value = "1";      // 00-01, a whole number
        Entry(0, 10).value = "45.67"; // 00-11, hundredths
        Entry(0, 13).value = "12.5";  // 00-14, tenths
        Entry(3, 8).value = "01101";  // 03-09, bits
        Entry(12, 0).value = "00123"; // 12-00, octal digits
        Entry(13, 0).value = "X9";    // 13-00, a rating text
    }
    void Import(const QString& path)
    {
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_IMPORT_PARAMETER));
    }
};

TEST_F(WrenParamFiles, CsvBytesAsTheFileHoldsThem)
{
    const ParamTable table {
        {"Basic", {{"00-01 Motor Direction", "0", "1", ""}, {"00-14 Acceleration Time 1", "10.0", "12.5", ""}}},
        {"V/F", {{"01-00 V/F Pattern", "0", "2", ""}}},
    };
    const QByteArray bytes = CCsvFile::LinesBytes(ParamCsvLines(
        table, "Wren-2P2-H", wren::WrenParamFiles(), QDateTime(QDate(2006, 3, 7), QTime(9, 5, 0))));
    EXPECT_EQ(bytes, QByteArray("Model:Wren-2P2-H\r\n"
                                "Parameter Description,Current Value\r\n"
                                "Date: 03-07-2006,Time: 09:05:00\r\n"
                                "00-01 Motor Direction,1\r\n"
                                "00-14 Acceleration Time 1,12.5\r\n"
                                "01-00 V/F Pattern,2\r\n"));
}

// Import offers first one filter of every kind it reads, each pattern shown
// once (as Qt reads them), so that a file just exported is listed at once.
TEST_F(WrenParamFiles, ImportOffersEveryKindItReadsFirst)
{
    QStringList filters;
    script.AnswerDialog(IDD_FILEOPEN, [&filters](QWidget* dialog) {
        filters = qobject_cast<QFileDialog*>(dialog)->nameFilters();
        return int(IDCANCEL);
    });
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_IMPORT_PARAMETER));
    EXPECT_EQ(filters, QStringList({"Import File(*.xls *.xlsx *.csv)", "Import File(*.xls *.xlsx)",
                                    "Import File(*.csv)"}));
}

TEST_F(WrenParamFiles, ExportThenImportGivesBackTheProjectInEachFormat)
{
    const struct {
        int format;          // the radio button checked
        const char* written; // the file the export makes
        bool resaved = false; // imported as a spreadsheet program saves it again
    } cases[] = {
        {CExportFormatDlg::IDC_CSV_FORMAT, "params.csv"},
        {CExportFormatDlg::IDC_EXCEL_FORMAT, "params.xlsx"},
        {CExportFormatDlg::IDC_EXCEL_FORMAT, "saved.xlsx", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        script.Clear();
        ChangeValues();
        const ParamTable exported = Doc()->m_Groups;
        script.AnswerDialog(5779, IDOK, {{c.format, true}});
        script.AnswerFileDialog(IDD_FILESAVE, Path(c.written));
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_EXPORT_PARAMETER));

        for (ParamGroup& group : Doc()->m_Groups)
            for (ParamEntry& entry : group.entries)
                entry.value = entry.factory;
        Doc()->SetModifiedFlag(FALSE);
        QString imported = Path(c.written);
        if (c.resaved) {
            QFile file(imported);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            imported = Path("resaved.xlsx");
            ASSERT_TRUE(WriteZipParts(imported, ResavedBySpreadsheet(file.readAll())));
        }
        Import(imported);
        EXPECT_EQ(Doc()->m_Groups, exported);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(View()->m_wndList.GetItemText(14, 0).contains(u"12.5")); // the list is rebuilt
        EXPECT_EQ(script.Messages(), QStringList({"Export success.", "Import success."}));
    }
}

// An export saved again with LF line ends imports its change; the file of
// another model, or one without parameters, is refused and changes nothing.
TEST_F(WrenParamFiles, ACsvFileOfTheProjectsModelImportsWhateverEndsItsLines)
{
    ChangeValues();
    const ParamTable changed = Doc()->m_Groups;
    const QByteArray lf =
        CCsvFile::LinesBytes(ParamCsvLines(changed, "Wren-2P2-H", wren::WrenParamFiles(), {})).replace("\r\n", "\n");
    for (ParamGroup& group : Doc()->m_Groups)
        for (ParamEntry& entry : group.entries)
            entry.value = entry.factory;
    const ParamTable project = Doc()->m_Groups;
    const struct {
        QByteArray bytes;
        QString message;
    } refused[] = {
        {QByteArray(lf).replace("Model:Wren-2P2-H", "Model:Orca-4005-H3"),
         "The import file holds the parameters of model \"Orca-4005-H3\", not of this project's model \"Wren-2P2-H\"."},
        {lf.left(lf.indexOf("00-01")),
         "The import file holds no parameters: a parameter file lists them from line 4 on."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message.toStdString());
        script.Clear();
        WriteFile(Path("other.csv"), c.bytes);
        Import(Path("other.csv"));
        EXPECT_EQ(Doc()->m_Groups, project);
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(script.Messages(), QStringList {c.message});
    }
    script.Clear();
    WriteFile(Path("lf.csv"), lf);
    Import(Path("lf.csv"));
    EXPECT_EQ(Doc()->m_Groups, changed);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(script.Messages(), QStringList {"Import success."});
}

// A file with one bad line changes nothing and names that line (its index
// from 0 and its text). The file's other lines carry values the project
// does not hold (00-01 before every bad line), so that taking the lines
// before the bad one would show.
TEST_F(WrenParamFiles, AnImportRefusesTheWholeFileAtItsFirstBadLine)
{
    wren::InstallWrenGroupEditor(*frame); // the pages' rule of the values, as the tool installs it
    const ParamTable project = Doc()->m_Groups;
    ChangeValues();
    const std::vector<QString> good = ParamCsvLines(Doc()->m_Groups, "Wren-2P2-H", wren::WrenParamFiles(), {});
    Doc()->m_Groups = project;
    ASSERT_NE(Entry(0, 0).value, "1");
    const struct {
        const char* at; // the code of the line replaced; null: a line appended
        const char* text;
    } cases[] = {
        {"00-02", "00-02 Run Command Source,2,3"},        // three fields
        {"00-02", "00-02 Run Command Source,2,,"},        // three fields, two commas after the value
        {"00-02", "00-02 Run Command Source,"},           // no value
        {"00-02", "00-0,2"},                              // no code
        {"00-02", "00-03 Run Command Source,2"},          // another parameter's code
        {"00-02", "00-02 Run Command Source,two"},        // not a number
        {"00-02", "00-02 Run Command Source,65536"},      // beyond 16 bits
        {"00-02", "00-02 Run Command Source,-1"},         // below zero
        {"00-14", "00-14 Acceleration Time 1,12.55"},     // more decimals than the drive keeps
        {"03-09", "03-09 Input Contact Type,00201"},      // a digit that is no bit
        {"12-00", "12-00 Display Items,00812"},           // no octal digit
        {"00-03", ""},                                    // an empty line: no fields
        {"13-00", "13-00 Drive Rating,ABCDEFGHIJKLMNO"},  // longer than a project keeps
        {"00-01", "00-01 Motor Direction,9"},             // beyond its list (0, 1)
        {"00-01", "00-01 Motor Direction,5"},
        {"08-01", "08-01 Stall Prevention Level,40"},     // its page takes 50~200
        {nullptr, "13-09 Beyond the table,1"},            // more lines than parameters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        std::vector<QString> lines = good;
        size_t index = lines.size();
        if (c.at) {
            index = size_t(std::find_if(lines.begin(), lines.end(),
                                        [&c](const QString& line) { return line.startsWith(QLatin1String(c.at)); })
                           - lines.begin());
            ASSERT_LT(index, lines.size());
            lines[index] = QString::fromLatin1(c.text);
        } else {
            lines.push_back(QString::fromLatin1(c.text));
        }
        WriteFile(Path("bad.csv"), CCsvFile::LinesBytes(lines));
        Import(Path("bad.csv"));
        EXPECT_EQ(Doc()->m_Groups, project);
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(script.Messages(),
                  QStringList {QStringLiteral("Line %1(%2) of the import ffile is error.").arg(index + 1).arg(c.text)});
    }
}

// Only the code of a description counts, a comma may follow the value (as
// spreadsheet programs write it), and a short file leaves the later entries.
// With its pages installed the tool imports only what they take: a row
// beyond a list refuses the whole workbook at its row.
TEST_F(WrenParamFiles, AWorkbookRowItsPageRefusesChangesNothing)
{
    wren::InstallWrenGroupEditor(*frame);
    const ParamTable project = Doc()->m_Groups;
    WorkbookWriter bad(Path("bad.xlsx"));
    for (int g = 0; g < 14; ++g) {
        bad.AddSheet(QStringLiteral("Group%1").arg(g));
        bad.SetText(1, 2, QStringLiteral("Factory_Setting"));
        bad.SetText(1, 3, QStringLiteral("Current_Value"));
        if (g == 0) {
            bad.SetText(3, 2, QStringLiteral("0")); // 00-01
            bad.SetText(3, 3, QStringLiteral("9"));
        }
    }
    ASSERT_TRUE(bad.Save());
    script.Clear();
    View()->ImportParameterExcel(Path("bad.xlsx"));
    EXPECT_EQ(Doc()->m_Groups, project);
    EXPECT_EQ(script.Messages(), QStringList {"Line 3(Group0: ,0,9) of the import ffile is error."});
}

TEST_F(WrenParamFiles, ACsvFileMayNameOtherDescriptionsAndEndEarly)
{
    std::vector<QString> lines = ParamCsvLines(Doc()->m_Groups, "Wren-2P2-H", wren::WrenParamFiles(), {});
    lines.resize(5);
    lines[3] = "00-01 Direction of the motor,1";
    lines[4] = "00-02,2,";
    WriteFile(Path("short.csv"), CCsvFile::LinesBytes(lines));
    const QString third = Entry(0, 2).value;
    Import(Path("short.csv"));
    EXPECT_EQ(Entry(0, 0).value, "1");
    EXPECT_EQ(Entry(0, 1).value, "2");
    EXPECT_EQ(Entry(0, 2).value, third);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(script.Messages(), QStringList {"Import success."});
}

// A workbook's rows 3 on are the entries; fewer rows leave the later
// entries, and the factory settings are taken with the values.
TEST_F(WrenParamFiles, AWorkbookTakesFactorySettingsAndValuesOfItsRows)
{
    WorkbookWriter rows(Path("rows.xlsx"));
    for (int g = 0; g < 14; ++g) {
        rows.AddSheet(QStringLiteral("Group%1").arg(g));
        rows.SetText(1, 2, QStringLiteral("Factory_Setting"));
        rows.SetText(1, 3, QStringLiteral("Current_Value"));
        if (g == 0) {
            rows.SetText(3, 2, QStringLiteral("1"));
            rows.SetText(3, 3, QStringLiteral("1"));
            rows.SetText(4, 2, QStringLiteral("2"));
            rows.SetText(4, 3, QStringLiteral("2"));
        }
    }
    ASSERT_TRUE(rows.Save());
    const QString third = Entry(0, 2).value;
    View()->ImportParameterExcel(Path("rows.xlsx"));
    EXPECT_EQ(Entry(0, 0).factory, "1");
    EXPECT_EQ(Entry(0, 0).value, "1");
    EXPECT_EQ(Entry(0, 1).value, "2");
    EXPECT_EQ(Entry(0, 2).value, third);
    EXPECT_TRUE(Doc()->IsModified());

    // A row whose value is none of its parameter changes nothing.
    WorkbookWriter bad(Path("bad.xlsx"));
    for (int g = 0; g < 14; ++g) {
        bad.AddSheet(QStringLiteral("Group%1").arg(g));
        bad.SetText(1, 2, QStringLiteral("Factory_Setting"));
        bad.SetText(1, 3, QStringLiteral("Current_Value"));
        bad.SetText(3, 2, QStringLiteral("0"));
        bad.SetText(3, 3, g == 5 ? QStringLiteral("fast") : QStringLiteral("0"));
    }
    ASSERT_TRUE(bad.Save());
    Doc()->SetModifiedFlag(FALSE);
    const ParamTable before = Doc()->m_Groups;
    script.Clear();
    View()->ImportParameterExcel(Path("bad.xlsx"));
    EXPECT_EQ(Doc()->m_Groups, before);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(script.Messages(), QStringList {"Line 3(Group5: ,0,fast) of the import ffile is error."});
}

} // namespace
