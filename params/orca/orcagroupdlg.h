#pragma once
// The Orca tool's group editor (dialog 133): the pages of one of the 26
// parameter groups, with Transmit Group through the group writers of groups
// 00 to 14 and 16 to 22.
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

    // Refuses while the drive's 13-06 is 0; else the group's transmit.
    void OnTransmitGroup() override;

    OrcaPolicy& Policy() { return m_orca; }

protected:
    int GroupCount() const override { return kGroupCount; }
    GroupDef Group(int group) const override { return Tabs(group); }
    CParamPage* CreatePage(int group, int tab) override;
    unsigned CaptionId() const override;
    // By the station's own control mode and frequency resolution (a
    // broadcast by the link's); a station whose settings cannot be read is
    // left out.
    std::optional<StationJob> PrepareWrite(int group, std::span<const QString> values, int station) override;
    void RefreshGroupRows(int group) override;

private:
    OrcaPolicy m_orca;
};

// Opens the editor on an entry of a group, as a double-click on a parameter
// of the list does; returns IDOK when the editor stored the group (the caller
// then marks the project modified) and IDCANCEL otherwise.
int RunOrcaGroupEditor(const OrcaEditorHost& host, int group, int entry);

// Makes a double-click on a parameter of the list open the group editor on
// the main frame's current project (the list marks it modified on OK), and
// the pages the rule of the values the frame's writers send.
void InstallOrcaGroupEditor(CMainFrame& frame);

} // namespace orca
