/*
 * Fits the shared group dialog to the Orca tool and supplies what its launch needs. CheckPages
 * guards a change of 00-31 at OK. A transmit passes through CheckStations, PrepareWrite and
 * ShowNotices, which share m_bPairFound; the reads happen while preparing, and the job
 * PrepareWrite returns does the sending later. HostOf ties the editor to the frame's current
 * project.
 */
#include "params/orca/orcagroupdlg.h"
#include "common/stationlist.h"
#include "orca/parameterframe.h"
#include "orca/paramlistctrl.h"
#include "params/orca/orcapages.h"
#include "params/parampage.h"
#include "orca/groupwrite.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/programunit.h"
#include "orca/valueformat.h"
#include "params/smallkeyboarddlg.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
constexpr int kFreqResolutionParameter = 31; // 00-31
} // namespace

// The base class is constructed before m_orca, so its constructor can bind this reference but must
// not call through it.
COrcaGroupDlg::COrcaGroupDlg(const OrcaEditorHost& host, QWidget* parent)
    : CParamGroupDlg(m_orca, parent)
    , m_orca(host)
{
}

COrcaGroupDlg::~COrcaGroupDlg() = default;

unsigned COrcaGroupDlg::CaptionId() const { return IDS_ORCA_PARAMETER; }

CParamPage* COrcaGroupDlg::CreatePage(int group, int tab)
{
    // Neither index is checked here: a group outside the table has no tabs, so tab must come from
    // the same group's list.
    const GroupDef def = Tabs(group);
    return CreateOrcaPage(m_orca, group, def.tabs[size_t(tab)]);
}


bool COrcaGroupDlg::CheckPages(bool forTransmit)
{
    if (!CParamGroupDlg::CheckPages(forTransmit))
        return false;
    const int entry = EntryOf(0, kFreqResolutionParameter);
    // Only OK on group 00 can change the project's unit; a negative entry means that 00-31 has no
    // place in the group.
    if (forTransmit || m_nGroup != 0 || entry < 0)
        return true;
    for (const CParamPage* page : Pages()) {
        // Meaningful only if the page holds the entry, which is tested next: entry 27 on a page
        // based at 20 would be row 7.
        const int row = entry - page->EntryBase();
        if (!page->HoldsEntry(entry) || page->IsUntouched(row))
            continue;
        int stored = 0;
        const std::optional<QString> text = page->ChosenText(row);
        if (!text || !ParameterTextToRegister(0, kFreqResolutionParameter, *text, 0, &stored))
            return true; // OK stores no unit
        const COrcaDoc& doc = m_orca.Doc();
        return AgreeToFrequencyMove(doc.m_FBlocks, doc.FreqResolution(), InTenths(stored) ? 1 : 0);
    }
    return true;
}

bool COrcaGroupDlg::CheckStations(std::span<const int> stations)
{
    // Cleared for each transmit, or a pair found by an earlier one would be reported again.
    m_bPairFound = false;
    return CParamGroupDlg::CheckStations(stations);
}

// Reads and judges now, sends later: nullopt stops the transmit, otherwise the returned job
// carries this station's settings and unit move until it is run.
std::optional<CParamGroupDlg::StationJob> COrcaGroupDlg::PrepareWrite(int group, std::span<const QString> values,
                                                                     int station)
{
    CMainFrame& frame = m_orca.Frame();
    CMainFrame::StationSettings settings;
    bool equalPair = false;
    UnitMove unitMove;
    if (!frame.CheckGroupWrite(group, values, station, &settings, &equalPair, &unitMove))
        return std::nullopt;
    // Gathered over the stations, so a later one without the pair does not erase an earlier
    // finding.
    m_bPairFound = m_bPairFound || equalPair;
    // The values are copied because a span owns nothing and the job runs after this call; the
    // frame is held by reference and must outlive the job.
    return [&frame, group, station, settings, unitMove, values = std::vector<QString>(values.begin(), values.end())] {
        // Emptied first, so that a failure returns the text of this write and not of an earlier
        // one.
        frame.m_strError.clear();
        QStringList skipped;
        if (!frame.WriteGroup(group, values, station, settings, &skipped, unitMove))
            return StationOutcome {frame.m_strError, {}};
        // Said of what the drives were read to hold: a broadcast's by its read-back.
        const auto note = [station, unitMove](const std::vector<BroadcastMiss>* readBack) {
            return MovedUnitLines(IDS_UNIT_MOVED_BY_GROUP, station, unitMove, readBack).join(u'\n');
        };
        return StationOutcome {{}, frame.HeldBackText(station, skipped), note};
    };
}

bool COrcaGroupDlg::ShowNotices()
{
    if (!m_bPairFound)
        return false;
    AfxMessageBox(IDS_0005_EQUALS_0006, MB_OK);
    return true;
}

void COrcaGroupDlg::RefreshGroupRows(int group)
{
    // The rows show the values just stored, not values read from the drive.
    CMainFrame& frame = m_orca.Frame();
    // Raised just around the callback; left at 1, it would make later refreshes take the
    // document's values too.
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
    // m_pParamFrame is looked up at each call, not when the host is made, so a view closed in
    // between is skipped.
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
