#pragma once
// The ladder child frame with its ladder view.
#include "orca/projectframe.h"

namespace orca {

class CPlcView;

class CPlcFrame : public ProjectFrame {
    Q_OBJECT
public:
    explicit CPlcFrame(CMainFrame* mainFrame);

    CPlcView* GetActiveView() const { return m_view; }
    // Stops the simulator and the online monitor when they run.
    void StopSimulatorAndMonitor();

private:
    CPlcView* m_view;
};

} // namespace orca
