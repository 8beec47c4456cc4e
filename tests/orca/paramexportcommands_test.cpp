/*
 * Runs the parameter export and import commands through the frame and checks what they leave in
 * the project, the list, the messages and the files. Dialog answers are queued on the script
 * before RunCommand, because the command opens its dialogs while it runs and takes its answers
 * from there. An exported file is then imported again, as it is or with lines edited, so the two
 * commands are tested against each other and not against a stored sample. The files live in a
 * QTemporaryDir, which removes them when the test ends.
 */
#include "common/exportformatdlg.h"
#include "orca/commandids.h"
#include "orca/valueformat.h"
#include "params/orca/orcapages.h"
#include "platform/filedialog.h"
#include "support/parameterframefixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using ViewCommands = ParameterFrameFixture;
using ExportCommands = ParameterFrameFixture;

// The fixture starts with the parameter view open, so the first loop shows that the later refusal
// comes from closing it.
TEST_F(ViewCommands, ExportImportAndCopyModuleNeedTheParameterView)
{
    const UINT ids[] = {orca::ID_FILE_IMPORT_PARAMETER, orca::ID_FILE_EXPORT_PARAMETER, orca::ID_COPY_MODULE_WRITE,
                        orca::ID_COPY_MODULE_READ};
    for (UINT id : ids)
        EXPECT_TRUE(frame.Commands().IsEnabled(id)) << id;
    // The state is asked again right after the delete, with no event processing between, so the
    // frame must work it out from the view being gone.
    delete frame.m_pParamFrame;
    for (UINT id : ids)
        EXPECT_FALSE(frame.Commands().IsEnabled(id)) << id;
}

TEST_F(ExportCommands, ExportThenImportRestoresTheValuesInEachFormat)
{
    const struct {
        int format;           // the radio button checked
        const char* typed;    // the name given in the file dialog
        const char* written;  // the file the export makes
    } cases[] = {
        {CExportFormatDlg::IDC_CSV_FORMAT, "params.csv", "params.csv"},
        {CExportFormatDlg::IDC_EXCEL_FORMAT, "params", "params.xlsx"}, // workbooks get .xlsx
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Drops the messages and dialogs of the pass before; the checks at the end compare whole
        // lists, and the second pass would otherwise find four messages.
        script.Clear();
        ASSERT_TRUE(doc.SetParamValue(0, 10, "12.5"));
        ASSERT_TRUE(doc.SetParamValue(1, 0, "C"));
        script.AnswerDialog(5779, IDOK, {{c.format, true}});
        // The dialog returns the name as typed, so the second case hands over "params" and the
        // export itself must add the extension for the file to exist below.
        script.AnswerFileDialog(IDD_FILESAVE, dir.filePath(c.typed));
        ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_EXPORT_PARAMETER));
        const QString path = dir.filePath(c.written);
        ASSERT_TRUE(QFile::exists(path));

        // Both values are moved away from the exported ones, so finding 12.5 and C again can only
        // be the work of the import.
        ASSERT_TRUE(doc.SetParamValue(0, 10, "30.0"));
        ASSERT_TRUE(doc.SetParamValue(1, 0, "0"));
        // Cleared after the edits, so the modified flag seen below was set by the import.
        doc.SetModifiedFlag(FALSE);
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_IMPORT_PARAMETER));
        EXPECT_EQ(doc.m_Params[0].entries[10].value, "12.5");
        EXPECT_EQ(doc.m_Params[1].entries[0].value, "C");
        EXPECT_EQ(ListValue(0, 10), "12.5"); // the list is rebuilt
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(script.Messages(), QStringList({"Export parameter success.", "Import parameter success."}));
        // The format is asked before the file name, and the import asks for a file alone.
        EXPECT_EQ(script.Dialogs(), (std::vector<int> {5779, IDD_FILESAVE, IDD_FILEOPEN}));
        ExpectNothingUnexpected();
    }
}

// While linked the list shows "--" for 13-01; the project keeps its value,
// so its own export imports again.
TEST_F(ExportCommands, CsvRoundTripWhileLinkedKeeps1301)
{
    // Sets the linked state by hand; the list takes it up when it is filled again.
    frame.m_bLinked = 1;
    View().FillList();
    ASSERT_EQ(ListValue(13, 1), "--");
    // Taken from the project and not from the list. If it were "--" itself, the comparison after
    // the import could not tell a kept value from an overwritten one.
    const QString version = doc.m_Params[13].entries[1].value;
    ASSERT_NE(version, "--");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.csv"));
    script.AnswerDialog(5779, IDOK, {{CExportFormatDlg::IDC_CSV_FORMAT, true}});
    script.AnswerFileDialog(IDD_FILESAVE, path);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_EXPORT_PARAMETER));
    script.AnswerFileDialog(IDD_FILEOPEN, path);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_IMPORT_PARAMETER));
    EXPECT_EQ(script.Messages(), QStringList({"Export parameter success.", "Import parameter success."}));
    EXPECT_EQ(doc.m_Params[13].entries[1].value, version);
    EXPECT_EQ(ListValue(13, 1), "--");
    ExpectNothingUnexpected();
}

// A file's value outside its parameter's list or range, as the page gives
// it with the project's model and the file's own 00-31, refuses the whole
// file, naming its line as an editor counts it.
TEST_F(ExportCommands, ImportRefusesAValueItsPageRefusesNamingItsLine)
{
    frame.m_pValueRule = &orca::OrcaValueRule();
    frame.m_strModel = QStringLiteral("Orca-4005-H3");
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("p.csv"));
    script.AnswerDialog(5779, IDOK, {{CExportFormatDlg::IDC_CSV_FORMAT, true}});
    script.AnswerFileDialog(IDD_FILESAVE, exported);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_EXPORT_PARAMETER));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on the end of a line, so joining with
    // line feeds gives the untouched lines back byte for byte.
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // The file's line of a parameter (1-based) with a new value.
    const auto edited = [&lines](std::initializer_list<std::pair<const char*, const char*>> values) {
        // Works on a copy, so an edit of one case does not reach the next.
        QList<QByteArray> out = lines;
        // What follows the first comma is replaced by the value, a NUL and a carriage return. The
        // length 2 is needed because the NUL would otherwise end the literal at once.
        for (const auto& [code, value] : values)
            for (QByteArray& line : out)
                if (line.startsWith(code))
                    line = line.left(line.indexOf(',') + 1) + value + QByteArray("\0\r", 2);
        return out.join('\n');
    };
    // Searches the unedited lines; the numbers hold for the edited file too, since an edit
    // replaces text within a line and adds none.
    const auto lineOf = [&lines](const char* code) {
        return int(std::find_if(lines.begin(), lines.end(), [code](const QByteArray& l) { return l.startsWith(code); })
                   - lines.begin())
               + 1;
    };
    // The order matters, as an accepted file changes the project for the next case. The fifth
    // leaves 00-31 at 1, yet 43.21 is then accepted because its file says 0; that leaves 0, yet
    // 43.21 is refused because the last file says 1. So the file's unit decides, not the
    // project's.
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> values;
        const char* refused; // the code of the line named; nullptr: imported
    } cases[] = {
        {{{"00-01", "9"}}, "00-01"},                     // beyond its list
        {{{"00-00", "7"}}, "00-00"},
        {{{"07-01", "9000"}}, "07-01"},                  // beyond OK's range
        {{{"00-31", "0"}, {"06-01", "1000.0"}}, "06-01"}, // 0.01 Hz steps: up to 400.00
        {{{"00-31", "1"}, {"06-01", "1000.0"}}, nullptr}, // 0.1 Hz steps: up to 1200.0
        {{{"00-31", "0"}, {"00-08", "43.21"}}, nullptr},  // in the steps the file names
        {{{"00-31", "1"}, {"00-08", "43.21"}}, "00-08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused ? c.refused : "imported");
        // "06-01" gives group 6 and printed number 1; EntryOf turns the number into an index,
        // which can differ where a group skips numbers.
        const auto value = [this](const char* code) {
            const int group = QByteArray(code).left(2).toInt();
            const int entry = orca::EntryOf(group, QByteArray(code).mid(3).toInt());
            return doc.m_Params[size_t(group)].entries[size_t(entry)].value;
        };
        // Read anew in each pass, because accepted cases have changed the project.
        std::vector<QString> before;
        for (const auto& [code, text] : c.values)
            before.push_back(value(code));
        doc.SetModifiedFlag(FALSE);
        const QString path = dir.filePath(QStringLiteral("edited.csv"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(edited(c.values));
        // Closing flushes the buffered bytes, which the import must find on disk.
        out.close();
        script.Clear();
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_IMPORT_PARAMETER));
        // An ASSERT, since front() below needs a message to be there.
        ASSERT_EQ(script.Messages().size(), 1);
        if (c.refused) {
            EXPECT_TRUE(script.Messages().front().startsWith(QStringLiteral("Line %1 (%2").arg(lineOf(c.refused)).arg(c.refused)))
                << script.Messages().front().toStdString();
            std::vector<QString> after;
            for (const auto& [code, text] : c.values)
                after.push_back(value(code));
            // Covers the valid values too: 00-31 = 0 sent along with a bad 06-01 must not be
            // stored either.
            EXPECT_EQ(after, before);
            EXPECT_FALSE(doc.IsModified());
        } else {
            EXPECT_EQ(script.Messages().front(), "Import parameter success.");
        }
    }
    ExpectNothingUnexpected();
}

TEST_F(ExportCommands, CancelledChoicesAndOtherFilesChangeNothing)
{
    QTemporaryDir dir;
    script.AnswerDialog(5779, IDCANCEL);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_EXPORT_PARAMETER));
    // No file dialog follows the cancelled format choice, so no name is asked for.
    EXPECT_EQ(script.Dialogs(), std::vector<int> {5779});

    // A file that is neither CSV nor a workbook is not read.
    const QString other = dir.filePath(QStringLiteral("params.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Model:\r\n");
    file.close();
    // Item 0 is a group header, so item 1 is the first parameter. Filling the list again would
    // overwrite the marker; finding it below shows that the list was left alone.
    View().m_wndList.SetItemText(1, 2, QStringLiteral("marker"));
    script.AnswerFileDialog(IDD_FILEOPEN, other);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_IMPORT_PARAMETER));
    EXPECT_EQ(ListValue(0, 0), "marker");
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"params.txt"});
    ExpectNothingUnexpected();
}

} // namespace
