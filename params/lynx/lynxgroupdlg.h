#pragma once
// The Lynx tool's group editor (dialog 133): the pages of one of the 16
// parameter groups. Its Transmit Group ("下载全组") asks for one station,
// checks the drive's parameter lock and run state first, then takes the
// group's values from the pages and writes the whole group through the
// document's group writer; nothing is stored into the project.
#include "common/paramlistbase.h"
#include "params/groupeditorlaunch.h"
#include "params/lynx/lynxpolicy.h"
#include "params/paramgroupdlg.h"

namespace lynx {

class CLynxGroupDlg : public CParamGroupDlg {
    Q_OBJECT
public:
    explicit CLynxGroupDlg(const LynxEditorHost& host, QWidget* parent = nullptr);
    ~CLynxGroupDlg() override;

    static constexpr int kGroupCount = 16;
    // The tabs of a group; empty outside 0..15.
    static GroupDef Tabs(int group);
    // Transmit Group refuses the group while the drive runs.
    static bool NeedsStoppedDrive(int group);

    void OnTransmitGroup() override;

    LynxPolicy& Policy() { return m_lynx; }

protected:
    int GroupCount() const override { return kGroupCount; }
    GroupDef Group(int group) const override { return Tabs(group); }
    CParamPage* CreatePage(int group, int tab) override;
    unsigned CaptionId() const override;
    std::optional<StationJob> PrepareWrite(int group, std::span<const QString> values, int station) override;
    void RefreshGroupRows(int group) override;

private:
    // The drive's run state read and the group judged by it; false after
    // the message (a failed read has shown its own).
    bool JudgeDrive(int station);

    LynxPolicy m_lynx;
};

// The Lynx settings of the group editor's launch (groupeditorlaunch.h):
// the parameter view's list and keyboard record, the frame's current
// project; a group the project does not hold (a data file without group 15)
// is not opened.
struct LynxEditorLaunch {
    using Frame = CMainFrame;
    using Host = LynxEditorHost;
    using Editor = CLynxGroupDlg;
    static constexpr bool kHeldGroupsOnly = true;
    static const ParamValueRule& ValueRule();
    static void SetListEditor(CParamListBase::GroupEditor editor);
    static std::optional<Host> HostOf(CMainFrame& frame);
};

// Opens the editor on an entry of a group, as a double-click on a parameter
// of the list does (RunGroupEditor).
int RunLynxGroupEditor(const LynxEditorHost& host, int group, int entry);
// Makes a double-click on a parameter of the list open the group editor on
// the main frame's current project (InstallGroupEditor).
void InstallLynxGroupEditor(CMainFrame& frame);

} // namespace lynx
