#pragma once
// The Wren tool's group editor (dialog 133): the pages of one of the 14
// parameter groups 00 to 13 as tabs, OK storing them into the project,
// Transmit Group through the tool's group writers.
#include "common/paramlistbase.h"
#include "params/groupeditorlaunch.h"
#include "params/paramgroupdlg.h"
#include "params/wren/wrenpolicy.h"

namespace wren {

class CWrenGroupDlg : public CParamGroupDlg {
    Q_OBJECT
public:
    explicit CWrenGroupDlg(const WrenEditorHost& host, QWidget* parent = nullptr);
    ~CWrenGroupDlg() override;

    static constexpr int kGroupCount = 14;
    // The tabs of a group; empty outside 0..13.
    static GroupDef Tabs(int group);

    WrenPolicy& Policy() { return m_wren; }

protected:
    int GroupCount() const override { return kGroupCount; }
    GroupDef Group(int group) const override { return Tabs(group); }
    CParamPage* CreatePage(int group, int tab) override;
    unsigned CaptionId() const override;
    // The main frame's frames of the group, the digit lists' texts (03-09,
    // 08-00, 12-00) as the numbers they stand for; the job names the 00-01
    // a drive's run source held back.
    std::optional<StationJob> PrepareWrite(int group, std::span<const QString> values, int station) override;
    void RefreshGroupRows(int group) override;
    // Station by station: its password, then its run state (a broadcast's
    // at every linked drive).
    bool CheckStations(std::span<const int> stations) override;

private:
    WrenPolicy m_wren;
};

// The Wren settings of the group editor's launch (groupeditorlaunch.h):
// the list, whose editor the Edit menu's group commands open too (entry
// -1), the frame's open project, one keyboard record across editors.
struct WrenEditorLaunch {
    using Frame = CMainFrame;
    using Host = WrenEditorHost;
    using Editor = CWrenGroupDlg;
    static constexpr bool kHeldGroupsOnly = false;
    static const ParamValueRule& ValueRule();
    static void SetListEditor(CParamListBase::GroupEditor editor);
    static std::optional<Host> HostOf(CMainFrame& frame);
};

// Opens the editor on an entry of a group (-1: none), as the Edit menu and
// a double-click on a parameter of the list do (RunGroupEditor).
int RunWrenGroupEditor(const WrenEditorHost& host, int group, int entry);
// Makes the Edit menu's group commands and a double-click on a parameter of
// the list open the group editor on the main frame's open project
// (InstallGroupEditor).
void InstallWrenGroupEditor(CMainFrame& frame);

} // namespace wren
