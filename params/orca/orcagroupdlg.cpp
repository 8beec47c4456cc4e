#include "params/orca/orcagroupdlg.h"
#include "orca/parameterframe.h"
#include "orca/paramlistctrl.h"
#include "params/orca/orcapages.h"
#include "params/parampage.h"
#include "orca/groupwrite.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "params/smallkeyboarddlg.h"
#include "orca/strings.h"
#include "platform/messagebox.h"

namespace orca {

COrcaGroupDlg::COrcaGroupDlg(const OrcaEditorHost& host, QWidget* parent)
    : CParamGroupDlg(m_orca, parent)
    , m_orca(host)
{
}

COrcaGroupDlg::~COrcaGroupDlg() = default;

unsigned COrcaGroupDlg::CaptionId() const { return IDS_ORCA_PARAMETER; }

CParamPage* COrcaGroupDlg::CreatePage(int group, int tab)
{
    const GroupDef def = Tabs(group);
    return CreateOrcaPage(m_orca, group, def.tabs[size_t(tab)]);
}

void COrcaGroupDlg::OnTransmitGroup()
{
    if (m_orca.Frame().m_nParam1306 == 0) {
        AfxMessageBox(IDS_NO_TRANSMIT_1306, MB_ICONINFORMATION);
        return;
    }
    CParamGroupDlg::OnTransmitGroup();
}

std::optional<CParamGroupDlg::StationJob> COrcaGroupDlg::PrepareWrite(int group, std::span<const QString> values,
                                                                     int station)
{
    CMainFrame& frame = m_orca.Frame();
    CMainFrame::StationSettings settings;
    if (!frame.SettingsForWrite(station, &settings))
        return [] { return StationWrite::LeftOut; };
    if (!frame.CheckGroup(group, values, station, settings)) {
        AfxMessageBox(frame.m_strError, MB_OK);
        return std::nullopt;
    }
    return [&frame, group, station, settings, values = std::vector<QString>(values.begin(), values.end())] {
        // Only a text this write leaves is shown: a failed single write has
        // shown its own message already.
        frame.m_strError.clear();
        if (frame.WriteGroup(group, values, station, settings))
            return StationWrite::Written;
        if (!frame.m_strError.isEmpty())
            AfxMessageBox(frame.m_strError, MB_OK);
        return StationWrite::Failed;
    };
}

void COrcaGroupDlg::RefreshGroupRows(int group)
{
    // The rows show the values just stored, not values read from the drive.
    CMainFrame& frame = m_orca.Frame();
    frame.m_bRefreshFromDoc = 1;
    if (m_orca.Host().refreshGroupRows)
        m_orca.Host().refreshGroupRows(group);
    frame.m_bRefreshFromDoc = 0;
}

int RunOrcaGroupEditor(const OrcaEditorHost& host, int group, int entry)
{
    COrcaGroupDlg editor(host);
    editor.m_nGroup = group;
    editor.m_nEntry = entry;
    return editor.DoModal();
}

void InstallOrcaGroupEditor(CMainFrame& frame)
{
    // What the pages accept is what every writer of the tool may send.
    frame.m_pValueRule = &OrcaValueRule();
    // The parameter view's record: one keyboard at a time, across editors.
    static SmallKeyboardSlot keyboard;
    CParamListCtrl::SetGroupEditor([&frame](int group, int entry) {
        COrcaDoc* doc = frame.m_Context.m_pCurrentDoc;
        if (!doc)
            return int(IDCANCEL);
        const auto refresh = [&frame](int g) {
            if (frame.m_pParamFrame)
                frame.m_pParamFrame->RefreshGroupRows(g);
        };
        return RunOrcaGroupEditor(OrcaEditorHost {frame, *doc, keyboard, refresh}, group, entry);
    });
}

} // namespace orca
