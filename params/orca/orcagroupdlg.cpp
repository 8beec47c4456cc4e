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
#include "platform/stringtable.h"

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

bool COrcaGroupDlg::CheckStations(std::span<const int> stations)
{
    m_NotWritten.clear();
    m_bPairNoticed = false;
    return CParamGroupDlg::CheckStations(stations);
}

std::optional<CParamGroupDlg::StationJob> COrcaGroupDlg::PrepareWrite(int group, std::span<const QString> values,
                                                                     int station)
{
    CMainFrame& frame = m_orca.Frame();
    CMainFrame::StationSettings settings;
    if (!frame.SettingsForWrite(station, &settings))
        return std::nullopt;
    bool equalPair = false;
    if (!frame.CheckGroup(group, values, station, settings, &equalPair)) {
        AfxMessageBox(frame.m_strError, MB_OK);
        return std::nullopt;
    }
    if (equalPair && !m_bPairNoticed) {
        m_bPairNoticed = true;
        AfxMessageBox(IDS_0005_EQUALS_0006, MB_OK);
    }
    return [this, &frame, group, station, settings, values = std::vector<QString>(values.begin(), values.end())] {
        frame.m_strError.clear();
        QStringList skipped;
        if (!frame.WriteGroup(group, values, station, settings, &skipped))
            return frame.m_strError;
        if (!skipped.isEmpty())
            m_NotWritten.append(CDriveLink::StationName(station) + QStringLiteral(": ")
                                + skipped.join(QStringLiteral(", ")));
        return QString();
    };
}

void COrcaGroupDlg::TransmitDone()
{
    if (m_NotWritten.isEmpty())
        CParamGroupDlg::TransmitDone();
    else
        AfxMessageBox(LoadString(IDS_WRITE_INCOMPLETE) + u'\n' + m_NotWritten.join(u'\n'), MB_OK);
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

const ParamValueRule& OrcaEditorLaunch::ValueRule() { return OrcaValueRule(); }

void OrcaEditorLaunch::SetListEditor(CParamListBase::GroupEditor editor) { CParamListCtrl::SetGroupEditor(std::move(editor)); }

std::optional<OrcaEditorHost> OrcaEditorLaunch::HostOf(CMainFrame& frame)
{
    COrcaDoc* doc = frame.m_Context.m_pCurrentDoc;
    if (!doc)
        return std::nullopt;
    // The parameter view's record: one keyboard at a time, across editors.
    static SmallKeyboardSlot keyboard;
    const auto refresh = [&frame](int g) {
        if (frame.m_pParamFrame)
            frame.m_pParamFrame->RefreshGroupRows(g);
    };
    return OrcaEditorHost {frame, *doc, keyboard, refresh};
}

int RunOrcaGroupEditor(const OrcaEditorHost& host, int group, int entry)
{
    return RunGroupEditor<OrcaEditorLaunch>(host, group, entry);
}

void InstallOrcaGroupEditor(CMainFrame& frame) { InstallGroupEditor<OrcaEditorLaunch>(frame); }

} // namespace orca
