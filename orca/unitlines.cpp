#include "orca/unitlines.h"
#include "orca/drivelink.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/stringtable.h"

#include <algorithm>

namespace orca {

namespace {

bool Among(std::span<const int> registers, int reg) { return std::ranges::find(registers, reg) != registers.end(); }

// The frequencies a write sent that a drive found without the new unit
// holds, as they read in the unit it has ("05-01 5.00 Hz"; 0 Hz reads the
// same in both); the program's F blocks where it holds the whole program and
// that has any.
QStringList HeldFrequencies(const BroadcastMiss& miss, int unit, bool programFrequencies)
{
    QStringList held;
    bool program = false;
    bool programWhole = true;
    for (const auto& [reg, value] : miss.found) {
        const bool asSent = !Among(miss.registers, reg);
        if (reg >= kFirstProgramRegister) {
            program = true;
            programWhole = programWhole && asSent;
        } else if (asSent && value != 0 && FormatOfRegister(reg) == ValueFormat::Frequency) {
            held << ParameterCode(reg >> 8, reg & 0xFF) + u' ' + FormatRegister(ValueFormat::Frequency, value, unit)
                         + QStringLiteral(" Hz");
        }
    }
    if (programFrequencies && program && programWhole)
        held << LoadString(IDS_PROGRAM_F_BLOCKS);
    return held;
}

// A broadcast's drive of the move, by what its read-back found.
QString ReadBackLine(unsigned movedId, int station, int unit, std::span<const BroadcastMiss> readBack,
                     bool programFrequencies)
{
    const BroadcastMiss* miss = MissOf(readBack, station);
    if (!miss || (miss->result == ERR_NONE && !Among(miss->registers, kFreqResolutionRegister)))
        return movedId ? CMainFrame::StationUnitText(movedId, station, unit) : QString();
    if (miss->result != ERR_NONE)
        return CMainFrame::StationUnitText(IDS_UNIT_MAYBE_MOVED_UNREAD, station, unit);
    const auto found = miss->found.find(kFreqResolutionRegister);
    const int own = found == miss->found.end() ? 0 : found->second;
    const QStringList held = HeldFrequencies(*miss, own, programFrequencies);
    if (held.isEmpty())
        return QString();
    return FormatString(IDS_UNIT_KEPT_UNDER_VALUES, CDriveLink::StationName(station).toUtf8().constData(),
                        FrequencyStepText(own).toUtf8().constData(), held.join(QStringLiteral(", ")).toUtf8().constData());
}

} // namespace

QStringList MovedUnitLines(unsigned movedId, int station, const UnitMove& move,
                           const std::vector<BroadcastMiss>* readBack, bool programFrequencies)
{
    QStringList lines;
    for (const int moved : move.stations) {
        QString line;
        if (station != 0)
            line = movedId ? CMainFrame::StationUnitText(movedId, moved, move.unit) : QString();
        else if (!readBack)
            line = CMainFrame::StationUnitText(IDS_UNIT_MAYBE_MOVED_UNREAD, moved, move.unit);
        else
            line = ReadBackLine(movedId, moved, move.unit, *readBack, programFrequencies);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList StoppedUnitLines(UnitFrame frame, int station, const UnitMove& move)
{
    if (frame == UnitFrame::None)
        return {};
    // Nothing was read back after a broadcast that stopped.
    const unsigned id = frame == UnitFrame::Sent ? IDS_UNIT_MOVED : IDS_UNIT_MAYBE_MOVED;
    return MovedUnitLines(id, station, move, nullptr);
}

} // namespace orca
