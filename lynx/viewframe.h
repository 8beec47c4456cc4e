#pragma once
// A child frame of the Lynx main window: the ladder frame or the parameter
// frame, one at a time. The document outlives it: closing the frame only
// takes the frame away, and the main frame can show the project again.
#include <QMdiSubWindow>

namespace lynx {

class CMainFrame;

class CViewFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // kind: CMainFrame::ViewLadder or CMainFrame::ViewParameters.
    CViewFrame(CMainFrame* mainFrame, int kind);
    // Tells the main frame that its frame is gone.
    ~CViewFrame() override;

    int Kind() const { return m_kind; }
    CMainFrame* MainFrame() const { return m_mainFrame; }

protected:
    // The frame's own close: a modified project is offered for saving
    // (Cancel, or a save that fails, keeps the frame); the project stays
    // open either way.
    void closeEvent(QCloseEvent* event) override;

private:
    // Tells the main frame, when it still points here.
    void Detach();

    CMainFrame* m_mainFrame;
    int m_kind;
};

} // namespace lynx
