#pragma once
// The Orca tool's group editor (dialog 133): the pages of one of the 26
// parameter groups, with Transmit Group through the group writers of groups
// 00 to 14 and 16 to 22.
#include "common/paramlistbase.h"
#include "params/groupeditorlaunch.h"
#include "params/orca/orcapolicy.h"
#include "params/paramgroupdlg.h"

namespace orca {

class COrcaGroupDlg : public CParamGroupDlg {
    Q_OBJECT
public:
    explicit COrcaGroupDlg(const OrcaEditorHost& host, QWidget* parent = nullptr);
    ~COrcaGroupDlg() override;

    static constexpr int kGroupCount = 26;
    // The tabs of a group; empty outside 0..25.
    static GroupDef Tabs(int group);

    // Before OK stores a 00-31 of another unit, the program's F blocks must
    // be able to follow it: a rounding is asked, a frequency the new unit
    // cannot hold refused, and the editor then stays open.
    bool CheckPages(bool forTransmit) override;

    OrcaPolicy& Policy() { return m_orca; }

protected:
    int GroupCount() const override { return kGroupCount; }
    GroupDef Group(int group) const override { return Tabs(group); }
    CParamPage* CreatePage(int group, int tab) override;
    unsigned CaptionId() const override;
    // Before a transmit's stations are prepared: each station's lock and
    // run state, and no equal pair found yet.
    bool CheckStations(std::span<const int> stations) override;
    // By the station's own control mode, run source, frequency resolution
    // and model, read here with its 13-06, which may forbid the transmit (a
    // broadcast by the tool's copy of them); a station whose settings cannot
    // be read stops the transmit. The job names what a rule left out, and
    // each drive whose unit group 00 moves under its other frequencies.
    std::optional<StationJob> PrepareWrite(int group, std::span<const QString> values, int station) override;
    // Equal 00-05 and 00-06 are said once per transmit, after the reads
    // and before anything is sent.
    bool ShowNotices() override;
    void RefreshGroupRows(int group) override;

private:
    OrcaPolicy m_orca;
    bool m_bPairFound = false; // the transmit under way leaves equal 00-05 and 00-06 out
};

// The Orca settings of the group editor's launch (groupeditorlaunch.h):
// the parameter view's list, the frame's current project, one keyboard
// record across editors.
struct OrcaEditorLaunch {
    using Frame = CMainFrame;
    using Host = OrcaEditorHost;
    using Editor = COrcaGroupDlg;
    static constexpr bool kHeldGroupsOnly = false;
    static const ParamValueRule& ValueRule();
    static void SetListEditor(CParamListBase::GroupEditor editor);
    static std::optional<Host> HostOf(CMainFrame& frame);
};

// Opens the editor on an entry of a group, as a double-click on a parameter
// of the list does (RunGroupEditor).
int RunOrcaGroupEditor(const OrcaEditorHost& host, int group, int entry);
// Makes a double-click on a parameter of the list open the group editor on
// the main frame's current project (InstallGroupEditor).
void InstallOrcaGroupEditor(CMainFrame& frame);

} // namespace orca
