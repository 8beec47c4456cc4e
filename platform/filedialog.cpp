#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/stringtable.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
struct ProjectPathSource {
    QPointer<QObject> owner;
    std::function<QString()> path;
};
ProjectPathSource g_projectPath;
QString g_lastFolder;

class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    using QFileIconProvider::icon;
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = m_mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_mimes;
};

QString SpaceSeparated(const QString& patterns) { return QString(patterns).replace(u';', u' ').simplified(); }
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const QString& defaultExt, const QString& fileName, DWORD flags,
                         const QString& filter, QWidget* parent)
    : m_open(openFileDialog)
    , m_defaultExt(QString(defaultExt).remove(QStringLiteral("*.")).remove(u'.'))
    , m_fileName(fileName)
    , m_flags(flags)
    , m_filter(filter)
    , m_parent(parent)
{
}

QString CFileDialog::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        const QString patterns = SpaceSeparated(parts[i + 1]);
        // "Export File(*.csv)" already shows its patterns, where Qt reads
        // them (separated by spaces): once is enough.
        static const QRegularExpression trailingPatterns(QStringLiteral("\\(([^()]*)\\)$"));
        const QRegularExpressionMatch shown = trailingPatterns.match(parts[i]);
        if (shown.hasMatch() && SpaceSeparated(shown.captured(1)) == patterns)
            filters << parts[i].left(shown.capturedStart(1)) + patterns + u')';
        else
            filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

void CFileDialog::SetProjectPathSource(QObject* owner, std::function<QString()> projectPath)
{
    g_projectPath = {owner, std::move(projectPath)};
}

QString CFileDialog::StartFolder(const QString& projectPath, const QString& lastFolder)
{
    if (!projectPath.isEmpty() && QFileInfo(projectPath).absoluteDir().exists())
        return QFileInfo(projectPath).absolutePath();
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists())
        return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void CFileDialog::RememberFolderOf(const QString& path) { g_lastFolder = QFileInfo(path).absolutePath(); }

QString CFileDialog::GetFileName() const { return QFileInfo(m_path).fileName(); }

bool CFileDialog::Accept(QString path)
{
    if (path.isEmpty())
        return false;
    if (!m_defaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + m_defaultExt;
    const QFileInfo info(path);
    if (m_open && (m_flags & OFN_FILEMUSTEXIST) && !info.exists()) {
        AfxMessageBox(ToolText(IDS_FILE_NOT_FOUND, "%1\nFile not found.\nPlease verify the correct file name was given.")
                          .arg(path),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if ((m_flags & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
        AfxMessageBox(ToolText(IDS_PATH_NOT_FOUND, "%1\nPath does not exist.\nPlease verify the correct path was given.")
                          .arg(path),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_open && (m_flags & OFN_OVERWRITEPROMPT) && info.exists()
        && AfxMessageBox(ToolText(IDS_FILE_REPLACE, "%1 already exists.\nDo you want to replace it?").arg(path),
                         MB_YESNO | MB_ICONEXCLAMATION)
            != IDYES)
        return false;
    m_path = info.absoluteFilePath();
    return true;
}

int CFileDialog::DoModal()
{
    // Each refused choice asks again, as the system's dialog stays open; a
    // script that keeps giving a refused path is let go after a few rounds.
    constexpr int kScriptedRounds = 8;
    for (int round = 0;; ++round) {
        // Icons and types by name only: the list never reads a file (a
        // device or a /proc file can block a read for ever).
        NameOnlyIconProvider icons;
        // Made in its start folder: no other folder is listed first.
        const QString project = g_projectPath.owner && g_projectPath.path ? g_projectPath.path() : QString();
        QFileDialog dialog(m_parent, QString(), StartFolder(project, g_lastFolder));
        // Qt's own dialog, a window of ours: a platform theme's native one
        // (GTK's) has no parent, and minimised it would never come back
        // while the tool waits for it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setIconProvider(&icons);
        dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The checks after the choice are ours, so that scripts meet them too.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!m_filter.isEmpty())
            dialog.setNameFilter(QtFilter(m_filter));
        if (!m_defaultExt.isEmpty())
            dialog.setDefaultSuffix(m_defaultExt);
        if (!m_fileName.isEmpty())
            dialog.selectFile(m_fileName);

        int result = IDCANCEL;
        std::optional<int> answer;
        if (ModalHook* hook = CurrentModalHook())
            answer = hook->Dialog(&dialog, m_open ? IDD_FILEOPEN : IDD_FILESAVE);
        if (answer)
            result = *answer;
        else
            result = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        if (result != IDOK)
            return IDCANCEL;
        const QStringList chosen = dialog.selectedFiles();
        if (!chosen.isEmpty() && Accept(chosen.first()))
            return IDOK;
        if (answer && round + 1 == kScriptedRounds)
            return IDCANCEL;
    }
}
