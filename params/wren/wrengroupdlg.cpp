/*
 * Connects the shared group editor to the Wren main frame, document and view. The dialog creates
 * pages from the tab table and splits a group's transmission into a planning step and a job that
 * sends later. The launch settings at the end supply the host that the dialog's policy is built
 * from.
 */
#include "params/wren/wrengroupdlg.h"
#include "common/stationlist.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "params/wren/wrenpages.h"
#include "platform/messagebox.h"
#include "wren/mainframe.h"
#include "wren/paramlistctrl.h"
#include "wren/strings.h"
#include "wren/valueformat.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

namespace wren {

// The base class is constructed before m_wren, so its constructor may keep the reference but must
// not use the policy yet.
CWrenGroupDlg::CWrenGroupDlg(const WrenEditorHost& host, QWidget* parent)
    : CParamGroupDlg(m_wren, parent)
    , m_wren(host)
{
}

CWrenGroupDlg::~CWrenGroupDlg() = default;

unsigned CWrenGroupDlg::CaptionId() const { return IDS_WREN_PARAMETER; }

CParamPage* CWrenGroupDlg::CreatePage(int group, int tab)
{
    // The index is not checked here: group and tab must name an existing tab, since Tabs returns
    // an empty set for a group out of range.
    return CreateWrenPage(m_wren, group, Tabs(group).tabs[size_t(tab)]);
}

std::optional<CParamGroupDlg::StationJob> CWrenGroupDlg::PrepareWrite(int group, std::span<const QString> values,
                                                                     int station)
{
    CMainFrame& frame = m_wren.Frame();
    std::vector<CMainFrame::Frame> frames;
    QStringList heldBack;
    // A failed plan is reported at once and yields no job, so nothing is sent for this station.
    if (!frame.PlanGroupWrite(group, values, station, &frames, &heldBack)) {
        AfxMessageBox(frame.m_strError, MB_OK);
        return std::nullopt;
    }
    const QString heldBackLine = frame.HeldBackText(station, heldBack);
    // The job runs after this call returns, so it owns the frames and a copy of the values, which
    // arrive as a mere view. The main frame is held by reference and must outlive the job.
    return [&frame, group, station, heldBackLine, frames = std::move(frames),
            values = std::vector<QString>(values.begin(), values.end())] {
        if (!frame.SendGroupFrames(group, frames, values, station))
            return StationOutcome {frame.m_strError, {}};
        return StationOutcome {{}, heldBackLine};
    };
}

void CWrenGroupDlg::RefreshGroupRows(int group)
{
    // The callback is optional, and calling an empty one would fail.
    if (m_wren.Host().refreshGroupRows)
        m_wren.Host().refreshGroupRows(group);
}

bool CWrenGroupDlg::CheckStations(std::span<const int> stations)
{
    for (const int station : stations) {
        // One-element spans finish both checks for a station before the next is asked; the first
        // refusal ends the loop.
        const int one[] = {station};
        if (!m_wren.CheckLocks(one) || !m_wren.RequireStopped(one))
            return false;
    }
    return true;
}

const ParamValueRule& WrenEditorLaunch::ValueRule() { return WrenValueRule(); }

void WrenEditorLaunch::SetListEditor(CParamListBase::GroupEditor editor) { CParamListCtrl::SetGroupEditor(std::move(editor)); }

std::optional<WrenEditorHost> WrenEditorLaunch::HostOf(CMainFrame& frame)
{
    CWrenDoc* doc = frame.GetActiveDocument();
    if (!doc)
        return std::nullopt;
    // The parameter view's record: one keyboard at a time, across editors.
    static SmallKeyboardSlot keyboard;
    // The view is looked up at each call, as it may have changed or be gone by then.
    const auto refresh = [&frame](int g) {
        if (CWrenView* view = frame.GetActiveView())
            view->RefreshGroupRows(g);
    };
    return WrenEditorHost {frame, *doc, keyboard, refresh};
}

int RunWrenGroupEditor(const WrenEditorHost& host, int group, int entry)
{
    return RunGroupEditor<WrenEditorLaunch>(host, group, entry);
}

void InstallWrenGroupEditor(CMainFrame& frame) { InstallGroupEditor<WrenEditorLaunch>(frame); }

} // namespace wren
