// Every writer of the tool on a full disk: the save fails with its message
// and the system's reason, and the old file stays byte for byte.
#include "common/handover.h"
#include "orca/orcadoc.h"
#include "orca/paramexport.h"
#include "orca/strings.h"
#include "platform/stringtable.h"
#include "support/filesizelimit.h"
#include "testing/modalscript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace orca;

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened reads as empty, which differs from the old content, so a
    // deleted file fails the comparison too.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FullDisk, EveryWriterKeepsTheOldFile)
{
    const QString cantSave = LoadString(IDS_CANT_SAVE_FILE);
    // The size limit stands in for the full disk, so the system's reason is the one for EFBIG.
    const QString tooLarge = QStringLiteral(": ") + qt_error_string(EFBIG);
    const struct {
        const char* name;
        // Returns true when the save succeeded. The hand-over writer ignores the path and finds
        // its folder through the environment.
        std::function<bool(COrcaDoc&, const QString& path)> save;
        bool message; // the hand-over file shows none
    } writers[] = {
        {"project.ocp", [](COrcaDoc& doc, const QString& path) { return doc.WriteProjectFile(path, 36); }, true},
        {"params.csv", [](COrcaDoc& doc, const QString& path) { return ExportParamsCsv(doc, 36, path); }, true},
        {"params.xlsx", [](COrcaDoc& doc, const QString& path) { return ExportParamsWorkbook(doc, path); }, true},
        {"curfile.ini", // a project path longer than the room left
         [](COrcaDoc&, const QString&) { return WriteHandOverFile("curfile.ini", {"1", QString(5000, u'p')}); },
         false},
    };
    COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    doc.OnNewDocument();
    for (const auto& writer : writers) {
        // With no room the first byte already fails; with 4096 bytes a writer can get part of its
        // data out before it fails. The 5000 characters of the hand-over path are there to exceed
        // that room.
        for (const rlim_t room : {rlim_t(0), rlim_t(4096)}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(writer.name);
            const QByteArray old = "the old file";
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            file.close();

            EXPECT_TRUE(RunWithFileSizeLimit(room, [&] {
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path())); // the hand-over folder
                ModalScript script;
                // A save that claims success under the limit is the failure this test looks for.
                if (writer.save(doc, path))
                    return false;
                if (!writer.message)
                    return script.Messages().isEmpty();
                // Exactly one message: the general text, a line break, then the path and the
                // reason.
                return script.Messages() == QStringList {cantSave + u'\n' + path + tooLarge};
            })) << writer.name << " with room for " << room;
            EXPECT_EQ(ReadAll(path), old) << writer.name << " with room for " << room;
            // The old file must be alone in its folder. Hidden files are counted too, so a
            // temporary file left behind is noticed.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << writer.name;
        }
    }
}

} // namespace
