#pragma once
// The Lynx tool's application: start-up with its bundle, profile and recent
// lists, the launcher's hand-over (open a project, or link to the drive it
// identified), help and About.
#include "common/toolapp.h"

#include <memory>

class CDriveSerial;

namespace lynx {

class CMainFrame;
class CLynxDoc;

// The one serial port of the Lynx tool, for every request it sends.
extern CDriveSerial g_DriveSerial;

// The template of the tool's error dialog.
constexpr int kErrorTemplate = 158;
// The error dialog with the text.
void ShowError(const QString& text);

class CLynxApp : public CToolApp {
public:
    // programFolder: where the bundle and the data files lie; the program's
    // own folder when empty.
    explicit CLynxApp(const QString& programFolder = QString());
    ~CLynxApp() override;

    void RegisterCommands(CommandRegistry& commands);
    // The help page, at the anchor when one is given.
    void OnHelpTopics(const QString& anchor = QString());
    // Opens a project by path (shell open, command line); the current
    // document afterwards.
    CLynxDoc* OpenDocumentFile(const QString& path);

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    // The model name of the project, as the last Connect found it.
    QString m_strModelName;

protected:
    QWidget* CreateMainWindow() override;
    BOOL OpenProject(const QString& path) override;
    // Opens the port with the handed-over settings, identifies the drive and
    // makes a new project for it.
    void ConnectFromHandOver(const HandOverFile& handOver) override;

private:
    std::unique_ptr<CMainFrame> m_pMainWnd;
};

} // namespace lynx
