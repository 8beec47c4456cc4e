/*
 * Keeps file paths newest first, loads and stores them through AppProfile, and shows them as
 * numbered menu entries. ReadList and WriteList are the only links to the profile, so a change
 * made by Add or Remove lasts only once WriteList runs. UpdateMenu rebuilds the entries from the
 * list in memory, using a placeholder action as the fixed point they are inserted before.
 */
#include "platform/recentfilelist.h"
#include "platform/command.h"
#include "platform/profile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {
// Dynamic property that marks the inserted actions with their list's first id, so that a list
// removes only its own.
const char* kEntryOf = "recentEntryOf";

// Drops leading folders until the text fits: "/home/me/docs/a.txt" at 15 characters first tries
// "/.../me/docs/a.txt" (18), then returns "/.../docs/a.txt" (15). If no folder can be kept and
// "..." still does not fit, the bare file name is returned, even when longer than maxLength.
QString Abbreviate(const QString& path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString fileName = path.mid(slash + 1);
    const QString root = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    QStringList folders = path.left(slash).mid(root.size()).split(u'/', Qt::SkipEmptyParts);
    while (!folders.isEmpty()) {
        folders.removeFirst();
        QString candidate = root + QStringLiteral("...");
        for (const QString& folder : folders)
            candidate += u'/' + folder;
        candidate += u'/' + fileName;
        if (candidate.size() <= maxLength)
            return candidate;
    }
    return fileName;
}
} // namespace

CRecentFileList::CRecentFileList(UINT firstId, const QString& section, const QString& entryFormat, int size,
                                 int maxDisplayLength)
    : m_firstId(firstId)
    , m_section(section)
    , m_entryFormat(entryFormat)
    , m_size(size)
    , m_maxDisplayLength(maxDisplayLength)
{
}

void CRecentFileList::Add(const QString& path)
{
    // Made absolute before comparing, so a relative and a full path to one file count as one
    // entry.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 1; i <= m_size; ++i) {
        const QString path = AppProfile::GetProfileString(m_section, QString::asprintf(qPrintable(m_entryFormat), i));
        // Gaps and duplicates in the profile are skipped, so later entries move up.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files << path;
    }
}

void CRecentFileList::WriteList() const
{
    // Clears higher numbers left by a longer list: going from four files to two would otherwise
    // keep entries 3 and 4. The section must therefore hold nothing else.
    AppProfile::RemoveSection(m_section);
    for (int i = 0; i < m_files.size(); ++i)
        AppProfile::WriteProfileString(m_section, QString::asprintf(qPrintable(m_entryFormat), i + 1), m_files[i]);
}

QString CRecentFileList::GetDisplayName(int index) const
{
    if (index < 0 || index >= m_files.size())
        return QString();
    return Abbreviate(m_files[index], m_maxDisplayLength);
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) const
{
    QAction* placeholder = cmdUI->m_pAction;
    // The entries themselves, once in the menu, are plain commands.
    if (!placeholder || placeholder->property(kEntryOf).isValid() || !cmdUI->m_pCommands)
        return;
    for (QObject* object : placeholder->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (!menu)
            continue;
        for (QAction* old : menu->actions()) {
            // An action without the property reads as 0, so m_firstId must not be 0, or ordinary
            // items would be removed too.
            if (old->property(kEntryOf).toUInt() == m_firstId) {
                menu->removeAction(old);
                old->deleteLater();
            }
        }
        for (int i = 0; i < m_files.size(); ++i) {
            QString name = GetDisplayName(i);
            // A single & would be taken as a shortcut mark; doubled, "R&D.txt" shows as written.
            name.replace(u'&', QStringLiteral("&&"));
            auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), menu);
            entry->setProperty(kEntryOf, m_firstId);
            menu->insertAction(placeholder, entry);
            // Ids follow list positions: the third file gets m_firstId + 2.
            cmdUI->m_pCommands->Bind(entry, m_firstId + UINT(i), CommandRegistry::Refresh::WhenMenuOpens);
        }
    }
    // Hidden rather than removed, because the next update needs it to find the menu and the place
    // for the entries.
    placeholder->setVisible(m_files.isEmpty());
    cmdUI->Enable(FALSE);
}
