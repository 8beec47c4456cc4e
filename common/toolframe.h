#pragma once
// What the tools' main windows share: the close that asks about a modified
// project, the status panes that follow the window's width and show a
// command's prompt, and project files dropped on the window.
#include <QMainWindow>

class CStatusPanes;
class CommandRegistry;

class CToolFrame : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    // The close sequence; false keeps the window open.
    virtual bool OnClose() = 0;

protected:
    // Shows menu menuId of the bundle, its items bound to the commands;
    // false when the bundle lacks it.
    bool LoadMenuBar(int menuId, CommandRegistry& commands);
    // Opens a project file dropped on the window.
    virtual void OpenDroppedFile(const QString& path) = 0;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    CStatusPanes* m_statusPanes = nullptr;
};
