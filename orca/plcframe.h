#pragma once
// The ladder child frame with the ladder view, and the Orca tool's side of
// the view: its command ids and what the view asks of the main frame.
#include "common/paramtable.h"
#include "ladder/ladderhost.h"
#include "orca/projectframe.h"

#include <memory>

class CPlcView;

namespace orca {

// The Orca tool's ids and counts of the ladder view.
const LadderSettings& OrcaLadderSettings();
// The drive-function blocks' frequency range of a parameter set, 0.01 Hz.
FrequencyLimits OrcaFrequencyLimits(const ParamTable& params);

class CPlcFrame : public ProjectFrame {
    Q_OBJECT
public:
    explicit CPlcFrame(CMainFrame* mainFrame);
    ~CPlcFrame() override;

    CPlcView* GetActiveView() const { return m_view; }

protected:
    // The ladder window closes only after its simulator and monitor stopped.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<LadderHost> m_host;
    CPlcView* m_view;
};

} // namespace orca
