/*
 * Converts the ladder program's F block frequencies between 0.1 Hz and 0.01 Hz digits and decides
 * whether a conversion may go ahead. A change of unit asks through AgreeToFrequencyMove and then
 * converts with MoveFrequencies, given the same units and block set. For a write, ProgramRefusal
 * checks what holds for any station, and ProgramForStation converts for one station's unit and
 * gives a refusal text where that fails.
 */
#include "orca/programunit.h"
#include "common/messagedlg.h"
#include "orca/drivelink.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <algorithm>

namespace orca {

namespace {

constexpr int kFreqResolutionParameter = 31; // 00-31

QByteArray UnitText(int freqResolution) { return FrequencyStepText(freqResolution).toUtf8(); }

QString Lines(const std::vector<MovedFrequency>& moved, int from, int to, bool showNew = true)
{
    return MovedFrequencyLines(moved, FrequencyDecimalsOf(from), FrequencyDecimalsOf(to), IDS_LADDER_FIELD_SET,
                               showNew);
}

// The most an F frequency takes in a unit, in its digits: the F page's.
int MostFrequencyDigits(int freqResolution)
{
    const BlockRanges ranges {OrcaLadderTransferSettings().fBlockLimits, FrequencyDecimalsOf(freqResolution)};
    return BlockConstantRange(BlockKind::F, BlockField::Set, ranges).hi;
}

} // namespace

int FrequencyDecimalsOf(int freqResolution) { return InTenths(freqResolution) ? 1 : 2; }

int ProjectFreqResolution(const ParamTable& params)
{
    int value = 0;
    return TableValue(params, 0, kFreqResolutionParameter, 0, &value) && InTenths(value) ? 1 : 0;
}

bool AgreeToFrequencyMove(const FBlocks& blocks, int fromResolution, int toResolution, FBlockSet which)
{
    std::vector<MovedFrequency> moved;
    const int most = MostFrequencyDigits(toResolution);
    // The converted blocks are dropped; this call is made only for the list of constants the move
    // would change.
    MoveFrequencyUnit(blocks, FrequencyDecimalsOf(fromResolution), FrequencyDecimalsOf(toResolution), &moved, which,
                      most);
    if (moved.empty())
        return true;
    std::vector<MovedFrequency> beyond;
    // One constant the new unit cannot hold refuses the whole move, and the message then names
    // only such constants. The rounding question is asked only when there are none.
    std::copy_if(moved.begin(), moved.end(), std::back_inserter(beyond), [](const auto& m) { return !m.Holdable(); });
    const QByteArray from = UnitText(fromResolution);
    const QByteArray to = UnitText(toResolution);
    if (!beyond.empty()) {
        const int decimals = FrequencyDecimalsOf(toResolution);
        const QByteArray limit = FrequencyInUnit(FrequencyHundredths(most, decimals), decimals).toUtf8();
        AfxMessageBox(FormatString(IDS_FREQUENCY_MOVE_REFUSED, from.constData(), to.constData(), limit.constData(),
                                   Lines(beyond, fromResolution, toResolution).toUtf8().constData()),
                      MB_OK);
        return false;
    }
    return AskOkCancel(FormatString(IDS_FREQUENCY_MOVE_ROUNDS, from.constData(), to.constData(),
                                    Lines(moved, fromResolution, toResolution).toUtf8().constData()));
}

// Asks nothing and reports nothing, so the caller needs AgreeToFrequencyMove to have returned true
// first. The blocks are replaced in place.
void MoveFrequencies(FBlocks* blocks, int fromResolution, int toResolution, FBlockSet which)
{
    *blocks = MoveFrequencyUnit(*blocks, FrequencyDecimalsOf(fromResolution), FrequencyDecimalsOf(toResolution),
                                nullptr, which);
}

QString ProgramRefusal(const LadderProgram& program)
{
    // Any digits a record holds pass here; ProgramForStation judges them.
    LadderTransferSettings settings = OrcaLadderTransferSettings();
    // Both limits are lifted because the station's unit is not known yet. The settings are a local
    // copy, so the range check in ProgramForStation still uses the real limits.
    settings.fBlockLimits.freqMax = settings.fBlockLimits.freqMaxTenths = kMostFBlockDigits;
    return LadderTransfer::CheckProgram(program, settings);
}

StationProgram ProgramForStation(const LadderProgram& program, int programResolution, int station,
                                 int stationResolution)
{
    std::vector<MovedFrequency> moved;
    StationProgram result {MoveFrequencyUnit(program.m_FBlocks, FrequencyDecimalsOf(programResolution),
                                             FrequencyDecimalsOf(stationResolution), &moved),
                           QString()};
    // Only what the download sends must reach the drive as it was typed.
    std::erase_if(moved, [&](const MovedFrequency& m) { return !LadderTransfer::WritesBlock(program, BlockKind::F, m.block); });
    // What is left cannot reach this station exactly: 50.25 Hz, held as 5025, is no whole number
    // of tenths, while 50.20 Hz becomes 502 and passes. The result still carries the converted
    // blocks, so callers must look at the refusal before using them.
    if (!moved.empty()) {
        result.refusal = FormatString(IDS_PROGRAM_UNIT_DIFFERS, station, UnitText(stationResolution).constData(),
                                      UnitText(programResolution).constData(),
                                      Lines(moved, programResolution, stationResolution, false).toUtf8().constData(),
                                      UnitText(stationResolution).constData());
        return result;
    }
    // The station's range of an F frequency is its unit's.
    LadderProgram sent;
    // The check runs on a copy, leaving the caller's program in its own unit. The converted blocks
    // go in after the copy, so that the station's digits are judged and not the project's.
    CopyDriveParts(program, sent);
    sent.m_FBlocks = result.blocks;
    if (const QString refusal = LadderTransfer::CheckProgram(sent, OrcaLadderTransferSettings(),
                                                             FrequencyDecimalsOf(stationResolution));
        !refusal.isEmpty())
        result.refusal = CDriveLink::AboutStation(station, refusal);
    return result;
}

} // namespace orca
