#pragma once
// The Lynx tool's main window: the holder of the values several windows
// share (link state and stations, the project's model code and frequency
// base, the current document) with its menus, status panes and the window
// of the open project.
#include "platform/command.h"

#include "common/toolframe.h"

#include <memory>
#include <vector>

class CStatusPanes;
class QMdiArea;

namespace lynx {

class CLynxApp;
class CLynxDoc;
class ProjectWindow;

// The creation context of the child frames; its current document is the
// project every command works on.
struct CCreateContext {
    CLynxDoc* m_pCurrentDoc = nullptr;
};

class CMainFrame : public CToolFrame {
    Q_OBJECT
public:
    enum Pane { PaneFile, PaneVersion, PaneStatus, PaneLink, PaneModel, PaneStation, PaneCount };

    explicit CMainFrame(CLynxApp* app = nullptr);
    ~CMainFrame() override;

    // Builds the window from its resources: menu 128 and the status bar.
    // False when the bundle lacks them.
    bool LoadFrame(int resourceId);

    CommandRegistry& Commands() { return *m_commands; }
    bool RunCommand(UINT id) { return m_commands->RunCommand(id); }

    // Panes 0, 1, 2 and 4: a blank, the pane's label up to its last ':' and
    // the value; pane 3: a blank and the value; pane 5: its label up to the
    // ':' and the value. Other numbers change nothing.
    void SetPaneText(int pane, const QString& value);
    QString PaneText(int pane) const;

    // Projects: New, Open, open by path, Save, Save As, Close
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    // Opens a project file (recent list, command line, hand-over). TRUE when
    // it opened with a model of the table, or when the user kept the open
    // project; FALSE for an empty path, a file that could not be read (the
    // open project stays) and a model the table does not hold.
    BOOL OpenProject(const QString& path);
    // Saves the project, asking for a path when it has none; FALSE (the
    // project stays modified) when nothing was saved.
    BOOL SaveProject();
    // Makes the document current (the frame owns it), runs its
    // OnNewDocument and shows it in the view of that kind (0 ladder,
    // 1 parameter list).
    BOOL AttachDocument(std::unique_ptr<CLynxDoc> doc, int kind);
    void CloseProject();
    // The file name of the project path; "" when it has no folder part.
    QString GetProjectFileName() const;
    // FALSE (after saying which) when a T, C, G, F, AS or MD output is
    // driven by two coils.
    BOOL CheckDoubleCoils();
    // A new document for the frame's model code and frequency base; a
    // missing PARAM.DAT is reported.
    std::unique_ptr<CLynxDoc> MakeDocument() const;
    // The close sequence: asks to save a modified project; false keeps the
    // window open.
    bool OnClose() override;

    // Members, with the values the frame starts with.
    int m_nFreqBase = 0;
    int m_nModelCode = 1205;
    QString m_strProjectPath;
    int m_bLinked = 0;
    int m_nViewMode = -1;
    int m_nShownView = -1;
    CCreateContext m_Context;
    std::vector<int> m_Stations;
    std::vector<int> m_StationVersions;
    QString m_strAppDir; // the program folder with its trailing '/'

protected:
    void OpenDroppedFile(const QString& path) override;

private:
    bool SetMenuResource(int menuId);
    void RegisterCommands();
    // Offers to save a modified project (Yes, No, Cancel); false when the
    // command must stop: Cancel, or a save that failed.
    bool OfferSave();
    // Reads a project into a new document; only then does it replace the
    // open one. FALSE (after saying why) when the file cannot be read.
    BOOL LoadProject(const QString& path);
    BOOL PromptSavePath();
    void ShowView(int kind);
    void SetViewTitle(const QString& title);

    CLynxApp* m_app;
    CommandRegistry* m_commands;
    QMdiArea* m_mdiArea = nullptr;
    ProjectWindow* m_pView = nullptr;
    std::unique_ptr<CLynxDoc> m_document;
};

} // namespace lynx
