#include "params/lynx/lynxgroupdlg.h"
#include "lynx/grouplistctrl.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "lynx/strings.h"
#include "lynx/valueformat.h"
#include "params/lynx/lynxpages.h"
#include "params/parampage.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QStringList>

namespace lynx {

namespace {

// The parameters of the frames a drive took before a write stopped, a run
// of following entries as "00-02~00-07"; or that it took none.
QString WrittenText(int group, const std::vector<RegisterRun>& echoed)
{
    std::vector<int> entries;
    for (const RegisterRun& run : echoed)
        for (int reg = run.first; reg < run.first + run.count; ++reg)
            entries.push_back(EntryOfRegister(group, reg));
    if (entries.empty())
        return LoadString(IDS_NO_PARAMETER_WRITTEN);
    QStringList items;
    for (size_t i = 0; i < entries.size();) {
        size_t end = i + 1;
        while (end < entries.size() && entries[end] == entries[end - 1] + 1)
            ++end;
        const QString first = EntryCode(group, entries[i]);
        items << (end - i > 1 ? first + u'~' + EntryCode(group, entries[end - 1]) : first);
        i = end;
    }
    return FormatString(IDS_PARAMETERS_WRITTEN, items.join(QStringLiteral(", ")).toUtf8().constData());
}

} // namespace

CLynxGroupDlg::CLynxGroupDlg(const LynxEditorHost& host, QWidget* parent)
    : CParamGroupDlg(m_lynx, parent)
    , m_lynx(host)
{
    SetDlgItemText(IDC_TRANSMIT_GROUP, QStringLiteral("下载全组"));
    SetDlgItemText(IDC_SMALL_KEYBOARD, QStringLiteral("小键盘"));
}

CLynxGroupDlg::~CLynxGroupDlg() = default;

unsigned CLynxGroupDlg::CaptionId() const { return IDS_LYNX_PARAMETER; }

CParamPage* CLynxGroupDlg::CreatePage(int group, int tab)
{
    return CreateLynxPage(m_lynx, group, Tabs(group).tabs[size_t(tab)]);
}

void CLynxGroupDlg::OnTransmitGroup()
{
    // The drive is asked before the group is looked at: a drive that does
    // not answer stops every group, group 15 too.
    std::vector<int> stations;
    if (!m_lynx.ChooseStations(this, &stations) || stations.empty())
        return;
    const int station = stations.front();
    if (!JudgeDrive(station) || !CheckPages(true))
        return;
    // The pages' values as they stand: the project keeps its own until OK.
    const std::vector<QString> values = TransmitValues();
    const auto write = PrepareWrite(m_nGroup, values, station);
    // The password goes only for a write every other check let through,
    // and the drive is judged again after its dialogs.
    if (!write || !m_lynx.CheckLockAndJudge(station, [this, station] { return JudgeDrive(station); }))
        return;
    // Each message also says whether the password went for the group.
    if (const StationOutcome outcome = (*write)(); !outcome.failure.isEmpty())
        AfxMessageBox(outcome.failure + m_lynx.LiftedFailureNote(station), MB_OK);
    else
        AfxMessageBox(m_lynx.FinishedWrite({}), MB_OK);
}

bool CLynxGroupDlg::JudgeDrive(int station)
{
    const FamilyPolicy::RunState state = m_lynx.ReadRunState(station);
    if (state == FamilyPolicy::RunState::Unknown || !ValidGroup())
        return false;
    if (!Group(m_nGroup).hasWriter) {
        AfxMessageBox(IDS_GROUP_NOT_WRITABLE, MB_OK);
        return false;
    }
    if (NeedsStoppedDrive(m_nGroup) && state == FamilyPolicy::RunState::Running) {
        m_lynx.Show(FamilyPolicy::Message::Running);
        return false;
    }
    return true;
}

std::optional<CParamGroupDlg::StationJob> CLynxGroupDlg::PrepareWrite(int group, std::span<const QString> values,
                                                                     int station)
{
    CLynxDoc& doc = m_lynx.Doc();
    const CMainFrame& frame = m_lynx.Frame();
    const GroupValueRule rule {frame.m_pValueRule, frame.m_nModelCode, &doc.m_Params};
    // Every value before the first frame: a write that stops then stops on
    // the line, and says what the drive took of the group.
    if (QString refusal; !CheckGroupValues(group, values, &refusal, rule)) {
        AfxMessageBox(refusal, MB_OK);
        return std::nullopt;
    }
    return [&doc, rule, group, station, values = std::vector<QString>(values.begin(), values.end())] {
        std::vector<RegisterRun> echoed;
        if (doc.WriteGroup(group, values, station, rule, &echoed))
            return StationOutcome {};
        return StationOutcome {doc.m_strXferError + u'\n' + WrittenText(group, echoed), {}};
    };
}

void CLynxGroupDlg::RefreshGroupRows(int group)
{
    if (m_lynx.Host().refreshGroupRows)
        m_lynx.Host().refreshGroupRows(group);
}

const ParamValueRule& LynxEditorLaunch::ValueRule() { return LynxValueRule(); }

void LynxEditorLaunch::SetListEditor(CParamListBase::GroupEditor editor) { CGroupListCtrl::SetGroupEditor(std::move(editor)); }

std::optional<LynxEditorHost> LynxEditorLaunch::HostOf(CMainFrame& frame)
{
    CLynxDoc* doc = frame.m_Context.m_pCurrentDoc;
    CParameterFrame* list = frame.GetParameterFrame();
    if (!doc || !list)
        return std::nullopt;
    const auto refresh = [&frame](int g) {
        if (CParameterFrame* shown = frame.GetParameterFrame())
            shown->GetActiveView()->RefreshGroupRows(g);
    };
    return LynxEditorHost {frame, *doc, list->GetActiveView()->m_Keyboard, refresh};
}

int RunLynxGroupEditor(const LynxEditorHost& host, int group, int entry)
{
    return RunGroupEditor<LynxEditorLaunch>(host, group, entry);
}

void InstallLynxGroupEditor(CMainFrame& frame) { InstallGroupEditor<LynxEditorLaunch>(frame); }

} // namespace lynx
