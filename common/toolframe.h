#pragma once
// What the tools' main windows share: the close that asks about a modified
// project, the status panes that follow the window's width and show a
// command's prompt, and project files dropped on the window.
#include <QMainWindow>

class CStatusPanes;
class CommandRegistry;
class QToolBar;

class CToolFrame : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    // The close sequence; false keeps the window open.
    virtual bool OnClose() = 0;

protected:
    // The window's title (the first line of string resourceId) and its
    // icon (picture icon<resourceId>.png of the bundle).
    void SetFrameTitle(int resourceId);
    // Shows menu menuId of the bundle, its items bound to the commands;
    // false when the bundle lacks it.
    bool LoadMenuBar(int menuId, CommandRegistry& commands);
    // Fills the toolbar with the buttons of toolbar resourceId, named by its
    // id; false when the bundle lacks it.
    static bool LoadToolBar(QToolBar* toolBar, int resourceId, CommandRegistry& commands);
    // Opens a project file dropped on the window.
    virtual void OpenDroppedFile(const QString& path) = 0;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    CStatusPanes* m_statusPanes = nullptr;
};
