#pragma once
// The Wren tool's application: start-up with its bundle, profile and recent
// lists, the launcher's hand-over, help and About, and the commands that
// replace the open project (New, Open, the recent projects).
#include "common/toolapp.h"

#include <memory>

namespace wren {

class CChildFrame;
class CMainFrame;

class CWrenApp : public CToolApp {
public:
    // programFolder: where the bundle and the data files lie; the program's
    // own folder when empty.
    explicit CWrenApp(const QString& programFolder = QString());
    ~CWrenApp() override;

    void RegisterCommands(CommandRegistry& commands);
    void OnFileNew();
    void OnFileOpen();
    void OnHelpHowTo();
    // Opens a project by path in place of the open one (after its save
    // question). TRUE when it opened or the user kept the open project;
    // FALSE for an empty path or a file that did not open (the open project
    // and its path stay).
    BOOL OpenRecentProject(const QString& path);
    // The one new project (File New, the hand-over, a Read): of the main
    // frame's model and frequency, without a question, in place of the open
    // one and titled "New Project"; null (the open one stays) when it cannot
    // be made.
    CChildFrame* NewProject();
    // The document template's open: a new project for an empty path, else
    // the project file; its window in place of none. Null when the file did
    // not open.
    CChildFrame* OpenDocumentFile(const QString& path);

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

protected:
    QWidget* CreateMainWindow() override;
    BOOL OpenProject(const QString& path) override;
    void ConnectFromHandOver(const HandOverFile& handOver) override;

private:
    // The save question of the open project; false when the command stops
    // (Cancel, or a save that did not happen).
    bool SaveQuestion();
    // After a new or opened project replaced it: the old window goes and
    // the tree shows the new project.
    void ReplaceChild(CChildFrame* old);

    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace wren
