// The document's parameter transfers: all groups read into the project or
// beside it for Compare, all groups written, one group either way, and the
// drive's run bit.
#include "common/driveserial.h"
#include "common/progressdlg.h"
#include "ladder/laddercodec.h"
#include "ladder/setvalues.h"
#include "lynx/grouptransfer.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/registerexchange.h"
#include "lynx/strings.h"
#include "lynx/valueformat.h"
#include "platform/stringtable.h"

namespace lynx {

namespace {

constexpr int kStatusRegister = 0x2520;
constexpr int kBlockGroup = 14; // the function blocks' set values

// Indexed by group number, so the order must follow the groups. A missing text would leave a zero
// id at the end without stopping the build.
constexpr unsigned kReadGroupTexts[kParamGroups] = {
    IDS_READ_GROUP00, IDS_READ_GROUP01, IDS_READ_GROUP02, IDS_READ_GROUP03, IDS_READ_GROUP04, IDS_READ_GROUP05,
    IDS_READ_GROUP06, IDS_READ_GROUP07, IDS_READ_GROUP08, IDS_READ_GROUP09, IDS_READ_GROUP10, IDS_READ_GROUP11,
    IDS_READ_GROUP12, IDS_READ_GROUP13, IDS_READ_GROUP14, IDS_READ_GROUP15,
};
constexpr unsigned kWriteGroupTexts[kWrittenGroups] = {
    IDS_WRITE_GROUP00, IDS_WRITE_GROUP01, IDS_WRITE_GROUP02, IDS_WRITE_GROUP03, IDS_WRITE_GROUP04,
    IDS_WRITE_GROUP05, IDS_WRITE_GROUP06, IDS_WRITE_GROUP07, IDS_WRITE_GROUP08, IDS_WRITE_GROUP09,
    IDS_WRITE_GROUP10, IDS_WRITE_GROUP11, IDS_WRITE_GROUP12, IDS_WRITE_GROUP13, IDS_WRITE_GROUP14,
};

void ShowText(CProgressDlg& progress, unsigned text)
{
    progress.m_strOperation = LoadString(text);
    // UpdateData(FALSE) copies the member to the window; without it the old text would stay
    // visible.
    progress.UpdateData(FALSE);
}

// Whether a run of group 14 holds a set value of a function block the
// program uses.
bool InUsedBlock(const LadderProgram& program, const RegisterRun& run)
{
    for (const BlockTable& table : kBlockTables) {
        // The run is placed by its first register alone, which suffices because a run never spans
        // two blocks. Given a table from 0xA201 with stride 5 and count 8, run 0xA210 has offset
        // 15 and belongs to block 15 / 5 = 3, counted from usedIndex.
        const int offset = run.first - table.firstRegister;
        if (offset >= 0 && offset < table.stride * table.count)
            return program.m_UsedBlocks[size_t(table.usedIndex + offset / table.stride)] != 0;
    }
    // A run outside the tables counts as unused, so the write filter lets it through.
    return false;
}

// The values read into the group's entries the table holds: the current
// values, or the values Compare lists beside them.
void StoreGroup(ParamGroup& group, const std::vector<QString>& values, int bCompare)
{
    // Stops at the shorter list: extra values are dropped, and table entries beyond the values
    // keep what they had.
    for (size_t e = 0; e < values.size() && e < group.entries.size(); ++e)
        (bCompare ? group.entries[e].compare : group.entries[e].value) = values[e];
}

} // namespace

int ReadRunState(int station, int* running)
{
    int status = 0;
    // The helper has already shown the reason when it fails. Of the status word only bit 0 counts:
    // 5 gives 1 and 6 gives 0.
    if (!ReadDriveRegisterShown(station, kStatusRegister, &status))
        return 0;
    *running = status & 1;
    return 1;
}

int CLynxDoc::ReadGroup(int group, int station, int bCompare)
{
    std::vector<QString> values;
    if (!ReadGroupFromDrive(g_DriveSerial, station, group, &values, &m_strXferError))
        return 0;
    // A group the table lacks is still read from the drive and reported as a success, with nothing
    // stored.
    if (group >= 0 && group < int(m_Params.size()))
        StoreGroup(m_Params[size_t(group)], values, bCompare);
    return 1;
}

int CLynxDoc::ReadAllParameters(CMainFrame& frame, int station, const LadderProgram* blocks)
{
    // Taken once at the start, so the check and the storing below agree on the target even if the
    // frame's flag changes during the read.
    const int bCompare = frame.m_bCompare;
    CProgressDlg& progress = *frame.m_pProgressDlg;
    ShowText(progress, IDS_READ_PARAMETERS);
    progress.SetRange(int(m_Params.size()));

    // Nothing of a read that fails part-way reaches the project.
    std::vector<std::vector<QString>> read(kParamGroups);
    for (int group = 0; group < kParamGroups; ++group) {
        progress.SetPos(group);
        ShowText(progress, kReadGroupTexts[group]);
        if (!ReadGroupFromDrive(g_DriveSerial, station, group, &read[size_t(group)], &m_strXferError)) {
            progress.ShowWindow(false);
            return 0;
        }
    }
    progress.SetPos(kParamGroups);
    // The set values are tried on a scratch copy of the program, so a refusal leaves blocks
    // unchanged as well as the table. Compare skips this because its values never become current.
    if (LadderProgram scratch; !bCompare && blocks) {
        CopyDriveParts(*blocks, scratch);
        if (!TakeSetValues(read[kBlockGroup], scratch, &m_strXferError)) {
            progress.ShowWindow(false);
            return 0;
        }
    }
    // Reached once all 16 groups have arrived and passed. The progress window is hidden on
    // failures only; after a success it is left to the caller.
    for (size_t group = 0; group < read.size() && group < m_Params.size(); ++group)
        StoreGroup(m_Params[group], read[group], bCompare);
    return 1;
}

std::vector<std::vector<QString>> CLynxDoc::CollectDocValues() const
{
    // Has kWrittenGroups lists even if the table is shorter, so callers may index it by group. A
    // group the table lacks gives an empty list, which GroupWords refuses as a missing value if a
    // frame needs it.
    std::vector<std::vector<QString>> values(kWrittenGroups);
    for (size_t group = 0; group < values.size() && group < m_Params.size(); ++group)
        for (const ParamEntry& entry : m_Params[group].entries)
            values[group].push_back(entry.value);
    return values;
}

int CLynxDoc::WriteGroup(int group, std::span<const QString> values, int station, const GroupValueRule& check,
                         std::vector<RegisterRun>* echoed)
{
    if (group < 0 || group >= kWrittenGroups)
        return 1;
    // The empty filter sends all frames of the group. Unlike WriteAllParameters, this also writes
    // the set values of blocks in use.
    return WriteGroupToDrive(g_DriveSerial, station, group, values, &m_strXferError, check, {}, echoed);
}


std::function<bool(const RegisterRun&)> CLynxDoc::SentRuns(int group) const
{
    // Group 14 holds the set values of the function blocks: those of the
    // blocks the program written by the same Write uses are the program's.
    if (group != kBlockGroup || !m_bXferLadder)
        return {};
    return [this](const RegisterRun& run) { return !InUsedBlock(*this, run); };
}

int CLynxDoc::CheckParameters(const CMainFrame& frame)
{
    const std::vector<std::vector<QString>> values = CollectDocValues();
    const GroupValueRule check {frame.m_pValueRule, frame.m_nModelCode, &m_Params};
    // Uses the same values, rule and filter as WriteAllParameters. That function checks a group
    // just before sending it, so without this pass a bad value in group 09 would surface only
    // after groups 00 to 08 had been written.
    for (int group = 0; group < kWrittenGroups; ++group)
        if (!CheckGroupValues(group, values[size_t(group)], &m_strXferError, check, SentRuns(group)))
            return 0;
    return 1;
}

int CLynxDoc::WriteAllParameters(CMainFrame& frame, int station, int* whole)
{
    int unused = 0;
    // Gives the count somewhere to go, so the loop can store it without testing the pointer.
    if (!whole)
        whole = &unused;
    *whole = 0;
    // Collected once before the first frame, so the groups sent come from one state of the table.
    const std::vector<std::vector<QString>> values = CollectDocValues();
    const GroupValueRule check {frame.m_pValueRule, frame.m_nModelCode, &m_Params};
    CProgressDlg& progress = *frame.m_pProgressDlg;
    ShowText(progress, IDS_WRITE_PARAMETERS);
    progress.SetRange(int(m_Params.size()));
    for (int group = 0; group < kWrittenGroups; ++group) {
        progress.SetPos(group);
        ShowText(progress, kWriteGroupTexts[group]);
        // A failure leaves *whole at the number of groups finished before it. If group 03 breaks
        // off after its first frames, *whole is 3, although part of group 03 may already be in the
        // drive.
        if (!WriteGroupToDrive(g_DriveSerial, station, group, values[size_t(group)], &m_strXferError, check,
                               SentRuns(group))) {
            progress.ShowWindow(false);
            return 0;
        }
        *whole = group + 1;
    }
    progress.SetPos(kWrittenGroups);
    return 1;
}

} // namespace lynx
