#pragma once
// A list of recently used files kept in the profile and shown as menu items
// with consecutive command ids.
#include "platform/wintypes.h"

#include <QString>
#include <QStringList>

class CCmdUI;

class CRecentFileList {
public:
    // entryFormat holds one %d (the 1-based entry number).
    CRecentFileList(UINT firstId, const QString& section, const QString& entryFormat, int size, int maxDisplayLength);

    int GetSize() const { return m_size; }
    int Count() const { return int(m_files.size()); }
    const QString& operator[](int index) const { return m_files[index]; }

    // Puts the path first; an entry already there moves up; the list keeps
    // its size.
    void Add(const QString& path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;

    // The menu name: the path shortened to the display length with "..."
    // in place of leading folders; the file name is always kept whole.
    QString GetDisplayName(int index) const;
    // Puts the entries in place of the update's menu item (or shows it
    // disabled when the list is empty).
    void UpdateMenu(CCmdUI* cmdUI) const;

private:
    UINT m_firstId;
    QString m_section;
    QString m_entryFormat;
    int m_size;
    int m_maxDisplayLength;
    QStringList m_files;
};
