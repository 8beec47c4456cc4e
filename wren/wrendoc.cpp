/*
 * Holds one project's parameter table and moves its values between memory and the project file.
 * The constructor fills the table from the data file; after that either OnNewDocument or
 * OnOpenDocument sets the starting state. Both save commands go through SaveToProjectPath, which
 * calls OnSaveDocument to encode and write. The main frame keeps the model and the path, so
 * opening and saving work on its fields as well.
 */
#include "wren/wrendoc.h"

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/stringtable.h"
#include "wren/mainframe.h"
#include "wren/projectfile.h"
#include "wren/strings.h"

namespace wren {

CWrenDoc::CWrenDoc(CMainFrame* mainFrame)
    : m_pMainFrame(mainFrame)
{
    // The two parts are joined as they stand, so the folder has to end in a separator.
    LoadParameterFile(mainFrame->m_strAppDir + QStringLiteral("PARAM.DAT"));
}

CWrenDoc::~CWrenDoc() = default;

BOOL CWrenDoc::LoadParameterFile(const QString& path)
{
    // Read into a local table first, so that a failed read adds no groups to the document.
    ParamTable groups;
    if (!ReadParamDataFile(path, &groups, HelpWithoutStar::Empty))
        return FALSE;
    for (ParamGroup& group : groups)
        m_Groups.push_back(std::move(group));
    return TRUE;
}

BOOL CWrenDoc::OnNewDocument()
{
    m_bModified = FALSE;
    // Stays set until the list's first fill has run and called FactoryValuesTaken.
    m_bTakeFactoryValues = true;
    m_pMainFrame->SetPaneText(CMainFrame::PaneFileName, LoadString(IDS_NEW_PROJECT));
    m_pMainFrame->SetPaneText(CMainFrame::PaneModel, m_pMainFrame->m_strModel);
    return TRUE;
}

BOOL CWrenDoc::OnOpenDocument(const QString& path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes)) {
        AfxMessageBox(IDS_CANT_OPEN_FILE);
        return FALSE;
    }
    // An empty file holds nothing: the data file's values and no model.
    WrenProjectFile file;
    if (!bytes.isEmpty()) {
        if (!DecodeProjectFile(bytes, &file)) {
            AfxMessageBox(IDS_FILE_DAMAGED);
            return FALSE;
        }
        if (!ApplyProjectValues(file.values, &m_Groups)) {
            AfxMessageBox(IDS_FILE_TOO_LARGE);
            return FALSE;
        }
    }
    m_bModified = FALSE;
    // The values come from the files here, and the first fill must not put factory values over
    // them.
    m_bTakeFactoryValues = false;
    CMainFrame& frame = *m_pMainFrame;
    frame.m_strModel = file.model;
    frame.m_strProjectPath = path;
    frame.SetPaneText(CMainFrame::PaneFileName, frame.GetProjectTitle());
    frame.SetPaneText(CMainFrame::PaneModel, frame.m_strModel);
    frame.BuildWorkspaceTree();
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

BOOL CWrenDoc::SaveModified()
{
    // An unmodified project closes without a question.
    return !m_bModified
           || OfferToSave(LoadString(IDS_FILE_MODIFIED), MB_ICONINFORMATION, [this] { return SaveProject(); });
}

BOOL CWrenDoc::SaveProject()
{
    const QString previous = m_pMainFrame->m_strProjectPath;
    if (previous.isEmpty() && !m_pMainFrame->AskSavePath())
        return FALSE;
    return SaveToProjectPath(previous);
}

BOOL CWrenDoc::SaveProjectAs()
{
    // Taken before the question, because AskSavePath changes the frame's path.
    const QString previous = m_pMainFrame->m_strProjectPath;
    if (!m_pMainFrame->AskSavePath())
        return FALSE;
    return SaveToProjectPath(previous);
}

BOOL CWrenDoc::SaveToProjectPath(const QString& previous)
{
    CMainFrame& frame = *m_pMainFrame;
    // The project keeps the path it has a file at (none before its first save).
    if (!OnSaveDocument(frame.m_strProjectPath)) {
        // When a save from path A to a new path B fails, A comes back, so the next plain save does
        // not go to B.
        frame.m_strProjectPath = previous;
        return FALSE;
    }
    frame.AddToRecentFileList(frame.m_strProjectPath);
    frame.SetActiveChildTitle(frame.GetProjectTitle());
    frame.SetPaneText(CMainFrame::PaneFileName, frame.GetProjectTitle());
    return TRUE;
}

BOOL CWrenDoc::OnSaveDocument(const QString& path)
{
    QByteArray bytes;
    EncodeError error;
    // Encoding is finished before the disk is touched, so a model or value that cannot be stored
    // leaves the old file alone. For a value, the message names the parameter by the first five
    // characters of its description: "04-00 Multi-Function Input S1" gives "04-00".
    if (!EncodeProjectFile(m_pMainFrame->m_strModel, m_Groups, &bytes, &error)) {
        if (error.model)
            AfxMessageBox(IDS_MODEL_NOT_STORABLE);
        else
            AfxMessageBox(FormatString(IDS_VALUE_NOT_STORABLE, m_Groups[size_t(error.group)]
                                                                   .entries[size_t(error.entry)]
                                                                   .description.left(5)
                                                                   .toUtf8()
                                                                   .constData()));
        return FALSE;
    }
    QString reason;
    if (SafeSave(path, bytes, &reason) != SaveResult::Saved) {
        AfxMessageBox(WithReason(LoadString(IDS_CANT_SAVE_FILE), reason));
        return FALSE;
    }
    // Cleared only once the file is in place; after a failed save the project still counts as
    // modified.
    m_bModified = FALSE;
    CFileDialog::RememberFolderOf(path);
    return TRUE;
}

} // namespace wren
