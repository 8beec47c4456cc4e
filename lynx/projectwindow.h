#pragma once
// The child window of the open project: its parameter table, group by
// group, with each parameter's factory and current value.
#include <QMdiSubWindow>

class QTreeWidget;

namespace lynx {

class CMainFrame;
class CLynxDoc;

class ProjectWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    ProjectWindow(CMainFrame* mainFrame, CLynxDoc* doc);

    QTreeWidget* Table() const { return m_table; }
    // Shows the document's values again.
    void Refresh();

protected:
    // Closing the window closes the project, after the document's own save
    // question; Cancel or a failed save keeps both.
    void closeEvent(QCloseEvent* event) override;

private:
    CMainFrame* m_mainFrame;
    CLynxDoc* m_doc;
    QTreeWidget* m_table;
};

} // namespace lynx
