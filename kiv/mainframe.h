#pragma once
// The launcher's window: fixed at 405 x 350, centred, with the menu, the
// toolbar and the start picture.
#include <QMainWindow>

class CommandRegistry;

namespace kiv {

class CKivApp;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CKivApp& app);
    ~CMainFrame() override;

    // Title, menu and toolbar from the bundle; false when the bundle lacks
    // them (the launcher then ends).
    bool OnCreate();
    CommandRegistry& Commands() { return *m_commands; }

private:
    CommandRegistry* m_commands;
};

} // namespace kiv
