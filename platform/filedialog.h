#pragma once
// The open and save file dialog, answerable by the modal hook like every
// dialog (template ids IDD_FILEOPEN and IDD_FILESAVE).
#include "platform/wintypes.h"

#include <QString>

#include <functional>

class QFileDialog;
class QObject;
class QWidget;

enum : int {
    IDD_FILEOPEN = -1,
    IDD_FILESAVE = -2,
};

// The dialog's own questions and refusals (%1 the path), in the tool's
// language where its string table has them.
enum : unsigned {
    IDS_FILE_REPLACE = 62940,
    IDS_FILE_NOT_FOUND = 62941,
    IDS_PATH_NOT_FOUND = 62942,
};

enum : DWORD {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
};

class CFileDialog {
public:
    // filter: "Project File(*.ocp)|*.ocp||" pairs of name and patterns
    // (several patterns separated by ';'); defaultExt: "ocp" or "*.ocp".
    CFileDialog(BOOL openFileDialog, const QString& defaultExt = QString(), const QString& fileName = QString(),
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const QString& filter = QString(),
                QWidget* parent = nullptr);

    // IDOK with a path chosen, else IDCANCEL. A missing file (must-exist)
    // or an existing one the user does not want replaced asks again.
    int DoModal();
    QString GetPathName() const { return m_path; }
    QString GetFileName() const;

    // The filter in the form Qt's file dialog takes.
    static QString QtFilter(const QString& filter);

    // The dialogs open in the folder of the open project, else in the last
    // folder a file was saved or opened in, else in the user's documents
    // folder. The tool's main window tells where its project is, for as long
    // as it lives.
    static void SetProjectPathSource(QObject* owner, std::function<QString()> projectPath);
    static QString StartFolder(const QString& projectPath, const QString& lastFolder);
    // Called once a file was saved or opened: a folder only chosen, where
    // the save or open failed, is never where the next dialog starts.
    static void RememberFolderOf(const QString& path);

private:
    bool Accept(QString path);

    BOOL m_open;
    QString m_defaultExt;
    QString m_fileName;
    DWORD m_flags;
    QString m_filter;
    QWidget* m_parent;
    QString m_path;
};
