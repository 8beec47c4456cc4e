#pragma once
// The ladder child frame with the shared ladder view, and the Lynx tool's
// side of that view: its command ids and counts, and what the view asks of
// the main frame.
#include "common/paramtable.h"
#include "ladder/ladderhost.h"
#include "lynx/viewframe.h"

#include <memory>

class CPlcView;

namespace lynx {

// The Lynx tool's ids, counts, texts and limits of the ladder view.
const LadderSettings& LynxLadderSettings();
// The drive-function blocks' frequency range in the simulator: the
// project's upper and lower frequency limits.
FrequencyLimits LynxFrequencyLimits(const ParamTable& params);

class CPlcFrame : public CViewFrame {
    Q_OBJECT
public:
    explicit CPlcFrame(CMainFrame* mainFrame);
    ~CPlcFrame() override;

    CPlcView* GetActiveView() const { return m_view; }

private:
    std::unique_ptr<LadderHost> m_host;
    CPlcView* m_view;
};

} // namespace lynx
