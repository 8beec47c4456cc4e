// The main frame's transfers of all parameters: Read into a new project,
// the read of every group that Read and Compare share, and Write with the
// group writers.
#include "common/broadcastreadback.h"
#include "common/driveserial.h"
#include "common/judgeddrives.h"
#include "common/modbus.h"
#include "common/progressdlg.h"
#include "common/registerruns.h"
#include "common/stationlist.h"
#include "common/stationlistdlg.h"
#include "platform/atoi.h"
#include "platform/flagscope.h"
#include "platform/messagebox.h"
#include "params/valuecheck.h"
#include "platform/stringtable.h"
#include "wren/childframe.h"
#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/valueformat.h"
#include "wren/valuerules.h"
#include "wren/wrenapp.h"
#include "wren/wrendoc.h"
#include "wren/writestationdlg.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace wren {

namespace {
// Moves the whole parameter set between drives and project. A read fills m_DriveParams group by
// group and becomes a new project only when every block has arrived. A write goes in stages: the
// document's texts are collected, PlanWrite checks the drives and builds all frames, a broadcast
// is confirmed, and only then does SendGroupFrames put frames on the line. Station 0 means a
// broadcast, which nobody answers, so the linked drives are read back at the end. The methods that
// read blocks, build frames or send them leave their failure text in m_strError for the caller to
// show.
constexpr int kVersionRegister = 0x0D01;
constexpr int kModelRegister = 0x0D00;
constexpr int kBroadcastTimeoutMs = 800;
constexpr auto kBroadcastPause = std::chrono::milliseconds(100);
// Cross checks of the group writers: two entries that may not hold the
// same text.
struct DistinctPair {
    int group;
    int first;
    int second;
    unsigned message;
};
// The indices are places in the group's entry list, counted from 0, not parameter numbers: group
// 00 begins at 00-01, so its entries 4 and 5 are 00-05 and 00-06, while in group 10 entries 0 and
// 1 are 10-00 and 10-01.
constexpr DistinctPair kDistinctPairs[] = {{0, 4, 5, IDS_SAME_00_05_00_06}, {10, 0, 1, IDS_SAME_10_00_10_01}};
constexpr int kRunSourceEntry = 1;       // 00-02 in group 00
constexpr int kRunSourceRegister = 0x0002; // 00-02

QString GroupCaption(int group, const char* separator, int station)
{
    return QString::asprintf("%02d-XX --", group) + QString::fromLatin1(separator) + LoadString(IDS_PANE_STATION)
           + QString::number(station);
}

// An index outside the list gives an empty text instead of reading past the end, which matters
// because CollectDocValues may leave a group short or empty.
QString Slot(std::span<const QString> values, int index)
{
    return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : QString();
}
} // namespace

void CMainFrame::OnInvRead()
{
    CReadStationDlg stationDlg(kReadStationDialog, m_Stations);
    if (stationDlg.DoModal() != IDOK)
        return;
    m_nRWStation = stationDlg.m_nStation;
    // The flag has to cover the method to its end, since NewProject, almost the last step, depends
    // on it.
    const FlagScope reading(m_bReading);

    // The project is replaced only once all of the drive's values arrived:
    // until then it stays as it is, modified or not.
    CWrenDoc* doc = GetActiveDocument();
    if (doc && doc->IsModified()) {
        switch (AfxMessageBox(IDS_FILE_MODIFIED, MB_YESNOCANCEL | MB_ICONINFORMATION)) {
        case IDYES:
            if (!doc->SaveProject())
                return;
            break;
        case IDNO: break;
        default: return;
        }
    }

    BYTE reply[ReadReplyLength(1)] = {};
    int result = ReadRegisters(m_nRWStation, kVersionRegister, 1, reply);
    if (result != ERR_NONE) {
        AfxMessageBox(SendResultText(result), MB_OK);
        return;
    }
    // A Modbus read reply has station, function and byte count before the data, so the register is
    // in bytes 3 and 4, high byte first. Bytes 0x04 0xD2 make 4 * 256 + 210 = 1234, shown as
    // "1.234".
    SetPaneText(PaneVersion, QString::asprintf("%.3f", (reply[3] * 256 + reply[4]) * 0.001));
    result = ReadRegisters(m_nRWStation, kModelRegister, 1, reply);
    if (result != ERR_NONE) {
        AfxMessageBox(result == kWrongReply ? LoadString(IDS_READ_MODEL_FAILURE) : SendResultText(result), MB_OK);
        return;
    }
    // Kept in a local until all parameters are read, so a read that fails halfway leaves
    // m_strModel as it was.
    const QString model = ModelNameFromCode(reply[3] * 256 + reply[4]);

    CProgressDlg& progress = *m_pProgressDlg;
    progress.m_strOperation = LoadString(IDS_READ_PARAMETERS);
    if (!progress.isVisible()) {
        progress.ShowWindow(true);
        progress.setFocus();
    }
    progress.UpdateData(FALSE);
    if (!ReadAllParameters()) {
        progress.ShowWindow(false);
        AfxMessageBox(m_strError, MB_OK);
        return;
    }

    // The new project's list takes the values read (m_bReading).
    m_strModel = model;
    CChildFrame* child = m_app ? m_app->NewProject() : nullptr;
    progress.ShowWindow(false);
    if (!child)
        return;
    child->GetDocument()->SetModifiedFlag(TRUE);
}

// Returns 1 when every group was read, else 0 with the reason in m_strError. The list is cleared
// first and grows group by group, so after a 0 it holds only the groups before the failed one and
// must not be taken for a full set.
int CMainFrame::ReadAllParameters()
{
    CProgressDlg& progress = *m_pProgressDlg;
    m_DriveParams.clear();
    progress.SetRange(kGroupCount);
    progress.SetPos(0);
    const int station = m_nRWStation;
    const bool longGroup07 = HasLongGroup07(station);
    for (int group = 0; group < kGroupCount; ++group) {
        progress.SetPos(group);
        progress.SetGroupText(GroupCaption(group, "", station));
        const auto parameters = GroupParameters(group);
        ParamGroup read;
        for (const RegisterBlock& block : ReadBlocks(group, longGroup07)) {
            std::vector<BYTE> reply(ReadReplyLength(block.count));
            const int result = ReadRegisters(station, block.Register(), block.count, reply.data());
            if (result != ERR_NONE) {
                m_strError = SendResultText(result);
                return 0;
            }
            for (int i = 0; i < block.count; ++i) {
                // Register i of the block lies at bytes 3 + 2i and 4 + 2i of the reply; the third
                // one, i = 2, is in bytes 7 and 8.
                const auto value = std::uint16_t(reply[size_t(3 + 2 * i)] * 256 + reply[size_t(4 + 2 * i)]);
                ParamEntry entry;
                // The number of entries read so far is the index of the next parameter, and it
                // runs on across blocks: after a first block of 10 registers the second block
                // starts with format 10. So ReadBlocks has to give the blocks in entry order,
                // without gaps and with no more registers than the group has parameters.
                entry.value = FormatValue(parameters[read.entries.size()].format, value);
                read.entries.push_back(entry);
            }
        }
        // A drive without 07-09 gets it as "0".
        while (read.entries.size() < parameters.size())
            read.entries.push_back({{}, {}, QStringLiteral("0"), {}});
        if (m_bCompare)
            for (ParamEntry& entry : read.entries)
                entry.compare = entry.value;
        m_DriveParams.push_back(std::move(read));
    }
    progress.SetPos(kGroupCount);
    return 1;
}

void CMainFrame::OnUpdateInvWrite(CCmdUI* cmdUI) { cmdUI->Enable(GetActiveDocument() != nullptr && m_bLinked == 1); }

void CMainFrame::OnInvWrite()
{
    if (!GetActiveDocument())
        return;
    CWriteStationDlg stationDlg(*this);
    if (stationDlg.DoModal() != IDOK)
        return;
    const std::vector<int> stations = stationDlg.m_Stations;
    const std::vector<std::vector<QString>> values = CollectDocValues();
    WritePlan plan;
    JudgedDrives judged;
    {
        // PlanWrite's reads of the lock and of 00-02 report to NoteJudged with this same port. The
        // braces end the scope before judged is moved into the check that follows the broadcast
        // confirmation.
        const JudgingScope noting(m_pPort.get(), &judged);
        if (!PlanWrite(stations, values, &plan))
            return;
    }
    // Every drive was read; a broadcast also reaches drives nobody judged.
    // Its confirmation is the last dialog: the frames follow a read made
    // after it, and a drive changed meanwhile is judged and asked again.
    if (std::find(stations.begin(), stations.end(), 0) != stations.end()
        && !JudgeAfterLastDialog(
            m_pPort.get(), std::move(judged), [this](int) { return ConfirmBroadcast(IDS_BROADCAST_CONFIRM, m_Stations); },
            [&] { return PlanWrite(stations, values, &plan) != FALSE; }, JudgedTexts()))
        return;

    CProgressDlg& progress = *m_pProgressDlg;
    progress.PlaceByWindow(this);
    progress.m_strOperation = LoadString(IDS_WRITE_PARAMETERS);
    if (!progress.isVisible()) {
        progress.ShowWindow(true);
        progress.setFocus();
    }
    progress.UpdateData(FALSE);
    progress.SetRange(int(GetActiveDocument()->m_Groups.size()));
    std::vector<int> written;
    QStringList heldBack; // of the stations written whole
    std::optional<BroadcastRecord> record; // a broadcast is read back from every linked drive
    // Made before the first frame goes out. Without station 0 in the list it stays empty, and the
    // run ends without a read-back.
    if (std::find(stations.begin(), stations.end(), 0) != stations.end())
        record.emplace(m_pPort.get());
    for (size_t s = 0; s < stations.size(); ++s) {
        progress.SetPos(0);
        for (int group = 0; group < kGroupCount; ++group) {
            progress.SetPos(group);
            progress.SetGroupText(GroupCaption(group, " ", stations[s]));
            // Plan frames are found by the station's place in the list, not by its number: with
            // stations 5 and 7, frames[1] belongs to 7. A failure ends the whole run and nothing
            // is taken back: earlier stations are written whole, this one may hold some of its
            // groups, and later ones are untouched.
            if (!SendGroupFrames(group, plan.frames[s][size_t(group)], values[size_t(group)], stations[s])) {
                progress.ShowWindow(false);
                AfxMessageBox(StoppedWriteText(m_strError, written, stations.size(), IDS_WRITTEN_WHOLE,
                                               IDS_NONE_WRITTEN_WHOLE, heldBack, IDS_WHOLE_BUT_LEFT_OUT),
                              MB_OK);
                return;
            }
        }
        progress.SetPos(kGroupCount);
        written.push_back(stations[s]);
        if (!plan.heldBack[s].isEmpty())
            heldBack << plan.heldBack[s];
    }
    const QString notHeld = record ? BroadcastNotHeld(*record, heldBack) : QString();
    progress.ShowWindow(false);
    AfxMessageBox(notHeld.isEmpty() ? FinishedWriteText(heldBack, IDS_WRITE_SUCCESSFUL, IDS_WRITE_INCOMPLETE) : notHeld,
                  MB_OK);
}

// Fills the plan from scratch at each call, because OnInvWrite may call it again after the
// broadcast confirmation. Element s of frames and of heldBack belongs to stations[s], so each
// station adds exactly one to both, even when its held-back text is empty. On FALSE the user has
// already been told why, and the plan may be partly filled and must not be sent.
BOOL CMainFrame::PlanWrite(const std::vector<int>& stations, const std::vector<std::vector<QString>>& values,
                           WritePlan* plan)
{
    // Every drive is checked before anything is written, each drive a
    // broadcast reaches too. A drive whose state is unknown may be running.
    for (const int station : stations) {
        for (const int drive : DrivesReached(station)) {
            if (!CheckStationUnlocked(drive))
                return FALSE;
            QString why;
            // Only state 0 lets the drive through. State 1 gets the text for a running drive,
            // every other state the reason ReadRunState put into why.
            if (const int state = ReadRunState(drive, &why); state != 0) {
                AfxMessageBox(AboutStation(drive, state == 1 ? LoadString(IDS_DRIVE_RUNNING) : why), MB_OK);
                return FALSE;
            }
        }
    }
    // Every frame of every station before the first goes out: each drive's
    // own 00-02 decides 00-01, and a value no parameter takes stops it all.
    plan->frames.clear();
    plan->heldBack.clear();
    for (const int station : stations) {
        std::vector<int> runSources;
        if (!ReadRunSources(station, &runSources)) {
            AfxMessageBox(m_strError, MB_OK);
            return FALSE;
        }
        // The reference stays good for this pass only: the next emplace_back may move the
        // elements, so nothing else may be added to plan->frames while the groups are built.
        auto& groups = plan->frames.emplace_back(kGroupCount);
        QStringList heldBack;
        for (int group = 0; group < kGroupCount; ++group) {
            if (!GroupFrames(group, values[size_t(group)], station, runSources, &groups[size_t(group)], &heldBack)) {
                AfxMessageBox(m_strError, MB_OK);
                return FALSE;
            }
        }
        plan->heldBack.push_back(HeldBackText(station, heldBack));
    }
    return TRUE;
}

QString CMainFrame::BroadcastNotHeld(const BroadcastRecord& record, const QStringList& heldBack)
{
    const BroadcastMissTexts texts {
        [](int station, int result) { return AboutStation(station, SendResultText(result)); },
        [](int station) { return StationName(station); },
        &RegisterParameterCode,
        IDS_WRITE_INCOMPLETE,
        IDS_WRITTEN_WHOLE,
        IDS_NONE_WRITTEN_WHOLE,
        IDS_WHOLE_BUT_LEFT_OUT};
    // The tool's copy of the pages' drive follows what it was found holding.
    const auto held = [this](int station, int reg, int value) { FollowReadBack(station, reg, value); };
    return BroadcastNotHeldText(record.ReadBack(m_Stations, SendPause::Pause, {}, held), m_Stations, texts, heldBack);
}

// m_nRunSource is a copy of 00-02 of one drive, the one PagesStation names, so values of other
// drives or registers are passed over.
void CMainFrame::FollowReadBack(int station, int reg, int value)
{
    if (station == PagesStation() && reg == kRunSourceRegister)
        m_nRunSource = value;
}

// Gives kGroupCount lists even with no document or a shorter one, because the callers index it by
// group without a check. The texts are copies, so a plan made twice is built from the same values
// both times.
std::vector<std::vector<QString>> CMainFrame::CollectDocValues() const
{
    std::vector<std::vector<QString>> values(kGroupCount);
    const CWrenDoc* doc = GetActiveDocument();
    if (!doc)
        return values;
    for (size_t g = 0; g < values.size() && g < doc->m_Groups.size(); ++g)
        for (const ParamEntry& entry : doc->m_Groups[g].entries)
            values[g].push_back(entry.value);
    return values;
}

BOOL CMainFrame::PlanGroupWrite(int group, std::span<const QString> values, int station, std::vector<Frame>* frames,
                                QStringList* heldBack)
{
    // Only group 00 depends on the drives' run source.
    std::vector<int> runSources {m_nRunSource};
    // ReadRunSources empties the list first, so for group 00 the kept copy gives way to what the
    // drives answer.
    if (group == 0 && !ReadRunSources(station, &runSources))
        return FALSE;
    return GroupFrames(group, values, station, runSources, frames, heldBack);
}

// The values come in the order of DrivesReached. For a broadcast GroupFrames pairs value i with
// m_Stations[i], so both orders have to agree. On FALSE the list may hold only the drives read
// before the failure.
BOOL CMainFrame::ReadRunSources(int station, std::vector<int>* sources)
{
    sources->clear();
    for (const int drive : DrivesReached(station)) {
        BYTE reply[ReadReplyLength(1)] = {};
        const int result = ReadRegisters(drive, kRunSourceRegister, 1, reply);
        if (result != ERR_NONE) {
            // Read before the first frame of any station: nothing was written.
            m_strError = FormatString(IDS_RUN_SOURCE_UNREAD, drive, SendResultText(result).toUtf8().constData());
            return FALSE;
        }
        sources->push_back(reply[3] * 256 + reply[4]);
        NoteJudged(m_pPort.get(), drive, kRunSourceRegister, sources->back());
    }
    return TRUE;
}

// Builds the group's frames for one station without sending anything. They are gathered in a local
// and handed over only when every value has passed, so on FALSE the caller's frames are unchanged
// and m_strError says why. heldBack is appended to, not replaced, and may already have 00-01 in it
// when a later value fails.
BOOL CMainFrame::GroupFrames(int group, std::span<const QString> values, int station, std::span<const int> runSources,
                             std::vector<Frame>* frames, QStringList* heldBack)
{
    for (const DistinctPair& pair : kDistinctPairs) {
        if (pair.group == group && Slot(values, pair.first) == Slot(values, pair.second)) {
            m_strError = LoadString(pair.message);
            return FALSE;
        }
    }
    // 00-01 goes to a drive whose runs come from the keypad, else it is
    // held back and said so. A broadcast reaches every linked drive: it goes
    // only where they all take 00-01 alike.
    const bool keypad = !runSources.empty() && runSources.front() == 0;
    if (group == 0 && station == 0) {
        QStringList differ;
        // The first drive is the yardstick and the rest are compared with it, by zero or not zero
        // only. Sources 0, 0, 2 are refused with the third station named; 1 and 2 count as alike,
        // and 00-01 is held back for both.
        for (size_t i = 1; i < runSources.size() && i < m_Stations.size(); ++i)
            if ((runSources[i] == 0) != keypad)
                differ << HeldBackLine(StationName(m_Stations[i]), {QStringLiteral("00-02")});
        if (!differ.isEmpty()) {
            m_strError = FormatString(IDS_BROADCAST_DIFFERS, m_Stations.front(), differ.join(u'\n').toUtf8().constData());
            return FALSE;
        }
    }
    if (group == 7 && station == 0) {
        if (const QString refusal = MixedGroup07Refusal(); !refusal.isEmpty()) {
            m_strError = refusal;
            return FALSE;
        }
    }
    std::vector<RegisterBlock> blocks = WriteFrames(group, HasLongGroup07(station), keypad ? 0 : 1);
    if (group == 0 && !keypad)
        heldBack->append(QStringLiteral("00-01"));

    const auto parameters = GroupParameters(group);
    const CWrenDoc* doc = GetActiveDocument();
    std::vector<Frame> built;
    for (const RegisterBlock& block : blocks) {
        // Modbus function 0x10, write multiple registers: station, function, start address,
        // register count, byte count, then the data. The count's high byte is fixed at 0 and the
        // byte count has a single byte, so a block has to stay small; Modbus itself allows 123
        // registers. Three registers give a byte count of 6.
        Frame request {BYTE(station), 0x10, BYTE(block.Register() >> 8), BYTE(block.Register() & 0xFF), 0x00,
                       BYTE(block.count), BYTE(2 * block.count)};
        for (int number = block.first; number < block.first + block.count; ++number) {
            // A parameter's number and its place in the list can differ: 00-02 is entry 1.
            const int entry = EntryOf(group, number);
            const ValueFormat format = parameters[size_t(entry)].format;
            const QString text = Slot(values, entry);
            // The text must first have the form its format asks for; the rule is then asked only
            // where one is loaded, so without a rule the form alone decides.
            if (!IsValueText(format, text)
                || (m_pValueRule && !m_pValueRule->IsValue(group, entry, text, WrenValueRules()))) {
                // Named by its code where no project gives its description.
                const QString name = ParameterName(doc ? doc->m_Groups : ParamTable {}, group, entry);
                m_strError = FormatString(IDS_BAD_VALUE, name.toUtf8().constData(), text.toUtf8().constData());
                return FALSE;
            }
            const std::uint16_t value = ValueToRegister(format, DigitsAsNumber(format, text));
            // High byte first, as Modbus wants it: 1234 goes out as 0x04, 0xD2.
            request.push_back(BYTE(value >> 8));
            request.push_back(BYTE(value & 0xFF));
        }
        // The checksum covers all bytes before it, so it can be added only once the last value is
        // in.
        AppendModbusCrc(request);
        built.push_back(std::move(request));
    }
    *frames = std::move(built);
    return TRUE;
}

QString CMainFrame::HeldBackText(int station, const QStringList& heldBack) const
{
    return ::HeldBackText(StationName(station), station, heldBack,
                          {IDS_HELD_BACK_EVERYWHERE, QStringLiteral("00-01"), QStringLiteral("00-02"), m_Stations,
                           IDS_HELD_BACK_BY});
}

int CMainFrame::SendGroupFrames(int group, const std::vector<Frame>& frames, std::span<const QString> values,
                                int station)
{
    // The frames go out in the order they were built, and the next follows only after the one
    // before was accepted. The update of m_nRunSource below counts on 00-02 being in the first
    // frame of group 00.
    for (size_t f = 0; f < frames.size(); ++f) {
        Frame request = frames[f];
        // Stands as the result when there is no port or a broadcast could not be written, so both
        // end as a timeout.
        int result = ERR_TIMEOUT;
        BYTE reply[kWriteReplyLength] = {};
        if (station == 0) {
            // Nobody answers a broadcast; it only has to go out.
            if (m_pPort && m_pPort->Write(request.data(), request.size(), nullptr, nullptr, kBroadcastTimeoutMs))
                result = ERR_NONE;
            // With no reply to wait for, this pause is all that separates one broadcast frame from
            // the next.
            std::this_thread::sleep_for(kBroadcastPause);
            // A normal reply to function 0x10 repeats the request's first six bytes: station,
            // function, address and count. Copying them here lets a broadcast go through the same
            // echo test as an answered write.
            std::copy_n(request.begin(), 6, reply);
        } else if (m_pPort) {
            result = m_pPort->Transact(request.data(), request.size(), reply, kWriteReplyLength);
        }
        if (result != ERR_NONE || !IsWriteEcho(request.data(), reply)) {
            m_strError = FormatString(IDS_WRITE_STATION, station) + FormatString(IDS_WRITE_GROUP, group) + u' '
                         + SendResultText(result);
            return 0;
        }
        // The drive now takes its runs from the 00-02 just written; the
        // tool's copy is of the drive the pages go by (a broadcast's
        // follows its read-back).
        if (group == 0 && f == 0 && station != 0 && station == PagesStation())
            m_nRunSource = Atoi(Slot(values, kRunSourceEntry));
    }
    return 1;
}

} // namespace wren
