#pragma once
// The project window: the one child window of the main frame, holding the
// project's document and its parameter view. Closing it asks the
// document's save question; Cancel or a save that did not happen keeps it.
#include <QMdiSubWindow>

#include <memory>

namespace wren {

class CMainFrame;
class CWrenDoc;
class CWrenView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CMainFrame* mainFrame, std::unique_ptr<CWrenDoc> doc);
    ~CChildFrame() override;

    CWrenDoc* GetDocument() const { return m_doc.get(); }
    CWrenView* GetView() const { return m_pView; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TellFrameGone();

    CMainFrame* m_mainFrame;
    // Set once the frame was told: a closed window may only be deleted with
    // the main window's children, when the frame is no longer whole.
    bool m_bFrameTold = false;
    std::unique_ptr<CWrenDoc> m_doc;
    CWrenView* m_pView;
};

} // namespace wren
