#pragma once
// The Wren project: one drive's parameter table, loaded from PARAM.DAT
// beside the program, with the current values a project file stores on top
// of it. The model text and the project path belong to the main frame.
#include "common/paramtable.h"
#include "platform/wintypes.h"

#include <QString>

namespace wren {

class CMainFrame;

class CWrenDoc {
public:
    // An empty table, then PARAM.DAT of the main frame's program folder.
    explicit CWrenDoc(CMainFrame* mainFrame);
    virtual ~CWrenDoc();

    // Appends the file's groups to the table; FALSE (table unchanged) when
    // it cannot be read.
    BOOL LoadParameterFile(const QString& path);

    // A new project: panes 0 and 3 show "New Project" and the model; the
    // list's first fill gives it the model's factory values.
    BOOL OnNewDocument();
    // Reads a project file over the table. Only a whole, sound file that
    // fits the table changes anything: then the project path, the model,
    // panes 0 and 3 and the project tree follow it. FALSE after saying why.
    BOOL OnOpenDocument(const QString& path);
    // The question whether to save before the project closes; FALSE keeps
    // it open (Cancel, or a save that did not happen).
    BOOL SaveModified();

    // Saves to the project path, asking for one when there is none; FALSE
    // (the project stays modified) when nothing was saved.
    virtual BOOL SaveProject();
    // Always asks for a path first.
    virtual BOOL SaveProjectAs();
    void OnFileSave() { SaveProject(); }
    void OnFileSaveAs() { SaveProjectAs(); }

    // Writes the project file beside path and renames it over path; FALSE
    // after saying why, the old file left as it was.
    BOOL OnSaveDocument(const QString& path);

    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }
    // Whether the list's next fill gives the current values the model's
    // factory values: only the first fill of a new project does.
    bool TakesFactoryValues() const { return m_bTakeFactoryValues; }
    void FactoryValuesTaken() { m_bTakeFactoryValues = false; }

    ParamTable m_Groups;

private:
    // Saves to the frame's project path, then the recent lists, the title
    // and pane 0 follow it; a failed save puts the previous path back.
    BOOL SaveToProjectPath(const QString& previous);

    CMainFrame* m_pMainFrame;
    BOOL m_bModified = FALSE;
    bool m_bTakeFactoryValues = false;
};

} // namespace wren
