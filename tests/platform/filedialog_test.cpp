#include "platform/filedialog.h"
#include "testing/modalscript.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileDialog, ConvertsFiltersAndAddsTheDefaultExtension)
{
    // A name that shows its patterns keeps them once.
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("Project File(*.ocp)|*.ocp||")), "Project File(*.ocp)");
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("Text (*.csv *.txt)|*.csv;*.txt||")), "Text (*.csv *.txt)");
    EXPECT_EQ(CFileDialog::QtFilter(QStringLiteral("CSV(*.csv)|*.csv;*.txt|All|*.*||")),
              "CSV(*.csv) (*.csv *.txt);;All (*.*)");

    QTemporaryDir dir;
    ModalScript script;
    script.AnswerFileDialog(IDD_FILESAVE, dir.filePath(QStringLiteral("pump")));
    CFileDialog save(FALSE, QStringLiteral("*.ocp"), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     QStringLiteral("Project File(*.ocp)|*.ocp||"));
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), dir.filePath(QStringLiteral("pump.ocp")));
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST(FileDialog, AsksBeforeReplacingAndRefusesMissingFiles)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("pump.ocp"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ModalScript script;
    script.AnswerFileDialog(IDD_FILESAVE, existing);
    // Each No asks again; a script that keeps choosing the file is let go.
    for (int i = 0; i < 8; ++i)
        script.AnswerMessageBox(IDNO);
    CFileDialog save(FALSE, QStringLiteral("ocp"), QString(), OFN_OVERWRITEPROMPT);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Messages().first().endsWith(QStringLiteral("pump.ocp already exists.\nDo you want to replace it?")));

    script.Clear();
    script.AnswerMessageBox(IDYES);
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetFileName(), "pump.ocp");

    script.Clear();
    script.AnswerFileDialog(IDD_FILEOPEN, dir.filePath(QStringLiteral("missing.ocp")));
    CFileDialog open(TRUE, QStringLiteral("ocp"), QString(), OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Messages().first().contains(QStringLiteral("File not found.")));
    script.AnswerFileDialog(IDD_FILEOPEN, QString());
    EXPECT_EQ(open.DoModal(), IDCANCEL); // Cancel
}

} // namespace
