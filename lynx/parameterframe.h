#pragma once
// The child frame of the parameter list.
#include "lynx/viewframe.h"

namespace lynx {

class CParameterView;

class CParameterFrame : public CViewFrame {
    Q_OBJECT
public:
    // Builds the view on the main frame's current document and runs its
    // initial update.
    explicit CParameterFrame(CMainFrame* mainFrame);

    CParameterView* GetActiveView() const { return m_pView; }

private:
    CParameterView* m_pView;
};

} // namespace lynx
