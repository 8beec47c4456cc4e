#include "common/exportformatdlg.h"
#include "orca/commandids.h"
#include "platform/filedialog.h"
#include "support/parameterframefixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using ViewCommands = ParameterFrameFixture;
using ExportCommands = ParameterFrameFixture;

TEST_F(ViewCommands, ExportImportAndCopyModuleNeedTheParameterView)
{
    const UINT ids[] = {orca::ID_FILE_IMPORT_PARAMETER, orca::ID_FILE_EXPORT_PARAMETER, orca::ID_COPY_MODULE_WRITE,
                        orca::ID_COPY_MODULE_READ};
    for (UINT id : ids)
        EXPECT_TRUE(frame.Commands().IsEnabled(id)) << id;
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
        script.Clear();
        ASSERT_TRUE(doc.SetParamValue(0, 10, "12.5"));
        ASSERT_TRUE(doc.SetParamValue(1, 0, "C"));
        script.AnswerDialog(5779, IDOK, {{c.format, true}});
        script.AnswerFileDialog(IDD_FILESAVE, dir.filePath(c.typed));
        ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_EXPORT_PARAMETER));
        const QString path = dir.filePath(c.written);
        ASSERT_TRUE(QFile::exists(path));

        ASSERT_TRUE(doc.SetParamValue(0, 10, "30.0"));
        ASSERT_TRUE(doc.SetParamValue(1, 0, "0"));
        doc.SetModifiedFlag(FALSE);
        script.AnswerFileDialog(IDD_FILEOPEN, path);
        ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_IMPORT_PARAMETER));
        EXPECT_EQ(doc.m_Params[0].entries[10].value, "12.5");
        EXPECT_EQ(doc.m_Params[1].entries[0].value, "C");
        EXPECT_EQ(ListValue(0, 10), "12.5"); // the list is rebuilt
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(script.Messages(), QStringList({"Export parameter success.", "Import parameter success."}));
        EXPECT_EQ(script.Dialogs(), (std::vector<int> {5779, IDD_FILESAVE, IDD_FILEOPEN}));
        ExpectNothingUnexpected();
    }
}

// While linked the list shows "--" for 13-01; the project keeps its value,
// so its own export imports again.
TEST_F(ExportCommands, CsvRoundTripWhileLinkedKeeps1301)
{
    frame.m_bLinked = 1;
    View().FillList();
    ASSERT_EQ(ListValue(13, 1), "--");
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

TEST_F(ExportCommands, CancelledChoicesAndOtherFilesChangeNothing)
{
    QTemporaryDir dir;
    script.AnswerDialog(5779, IDCANCEL);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_EXPORT_PARAMETER));
    EXPECT_EQ(script.Dialogs(), std::vector<int> {5779});

    // A file that is neither CSV nor a workbook is not read.
    const QString other = dir.filePath(QStringLiteral("params.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Model:\r\n");
    file.close();
    View().m_wndList.SetItemText(1, 2, QStringLiteral("marker"));
    script.AnswerFileDialog(IDD_FILEOPEN, other);
    ASSERT_TRUE(frame.RunCommand(orca::ID_FILE_IMPORT_PARAMETER));
    EXPECT_EQ(ListValue(0, 0), "marker");
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"params.txt"});
    ExpectNothingUnexpected();
}

} // namespace
