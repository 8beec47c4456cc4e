#pragma once
// The child frame of the parameter view. Closing it asks to save a
// modified project but never closes the project: the document stays the
// main frame's current one and can be shown in a new frame.
#include "platform/wintypes.h"

#include <QMdiSubWindow>

namespace orca {

class CMainFrame;
class COrcaDoc;
class CParameterView;

class CParameterFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CParameterFrame();
    ~CParameterFrame() override;

    // Creates the view on the document; the main frame then places the
    // frame in its window area and runs InitialUpdateFrame.
    BOOL LoadFrame(CMainFrame* mainFrame, COrcaDoc* doc);
    // The view's initial update (columns and rows), then shows the frame.
    void InitialUpdateFrame();
    CParameterView* GetActiveView() const { return m_pView; }

    // Asks to save a modified project, then destroys the frame; FALSE when
    // the user cancelled.
    BOOL OnClose();
    // The main frame stops holding the frame at once; the window goes when
    // control returns to the event loop.
    BOOL DestroyWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMainFrame* m_pMainFrame = nullptr;
    CParameterView* m_pView = nullptr;
    bool m_bDestroying = false;
};

} // namespace orca
