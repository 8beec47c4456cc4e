#pragma once
// A child frame of the main window showing the open project: the ladder
// frame or the parameter frame. Only one exists at a time; the document
// outlives it.
#include <QMdiSubWindow>

namespace orca {

class CMainFrame;
class COrcaDoc;

class ProjectFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    enum Kind { LadderFrame = 0, ParameterFrame = 1 };

    // Shows the main frame's current document.
    ProjectFrame(CMainFrame* mainFrame, Kind kind);
    // Tells the main frame that its frame pointer is gone.
    ~ProjectFrame() override;

    Kind FrameKind() const { return m_kind; }
    CMainFrame* MainFrame() const { return m_mainFrame; }
    COrcaDoc* GetDocument() const { return m_document; }

    // The view the frame carries (the frame owns it).
    void SetView(QWidget* view);
    QWidget* View() const { return widget(); }

protected:
    // The frame's own close: a modified project is offered for saving and
    // the close is refused on Cancel or a failed save; the document stays.
    void closeEvent(QCloseEvent* event) override;

private:
    // Tells the main frame, when it still points here.
    void Detach();

    CMainFrame* m_mainFrame;
    Kind m_kind;
    COrcaDoc* m_document;
};

} // namespace orca
