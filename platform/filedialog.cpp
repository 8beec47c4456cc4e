#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modalhook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        // "Export File(*.csv)" already shows its patterns, as Qt reads them
        // from a filter: once is enough.
        static const QRegularExpression trailingPatterns(QStringLiteral("\\(([^()]*)\\)$"));
        const QRegularExpressionMatch shown = trailingPatterns.match(parts[i]);
        if (shown.hasMatch() && shown.captured(1).simplified() == patterns)
            filters << parts[i];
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

QString CFileDialog::GetFileName() const { return QFileInfo(m_path).fileName(); }

bool CFileDialog::Accept(QString path)
{
    if (path.isEmpty())
        return false;
    if (!m_defaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + m_defaultExt;
    const QFileInfo info(path);
    if (m_open && (m_flags & OFN_FILEMUSTEXIST) && !info.exists()) {
        AfxMessageBox(QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given.").arg(path),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if ((m_flags & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
        AfxMessageBox(QStringLiteral("%1\nPath does not exist.\nPlease verify the correct path was given.").arg(path),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_open && (m_flags & OFN_OVERWRITEPROMPT) && info.exists()
        && AfxMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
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
        QFileDialog dialog(m_parent);
        dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The checks after the choice are ours, so that scripts meet them too.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!m_filter.isEmpty())
            dialog.setNameFilter(QtFilter(m_filter));
        if (!m_defaultExt.isEmpty())
            dialog.setDefaultSuffix(m_defaultExt);
        const QString project = g_projectPath.owner && g_projectPath.path ? g_projectPath.path() : QString();
        dialog.setDirectory(StartFolder(project, g_lastFolder));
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
        if (!chosen.isEmpty() && Accept(chosen.first())) {
            g_lastFolder = QFileInfo(m_path).absolutePath();
            return IDOK;
        }
        if (answer && round + 1 == kScriptedRounds)
            return IDCANCEL;
    }
}
