#include "orca/unitlines.h"
#include "ladder/laddercodec.h"
#include "orca/drivelink.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/stringtable.h"

#include <algorithm>

namespace orca {

namespace {

bool Among(std::span<const int> registers, int reg) { return std::ranges::find(registers, reg) != registers.end(); }

QString HzText(int value, int unit)
{
    return FormatRegister(ValueFormat::Frequency, std::uint16_t(value), unit) + QStringLiteral(" Hz");
}

// The constant frequencies of the F blocks a drive was found holding, as
// they read in its unit ("F1 Set 4.00 Hz").
QStringList FBlockFrequencies(const std::map<int, std::uint16_t>& found, int unit)
{
    const auto table = std::ranges::find(kBlockTables, BlockKind::F, &BlockTable::kind);
    QStringList held;
    for (int n = 1; n <= table->count; ++n) {
        std::vector<std::uint16_t> record;
        for (int reg = table->firstRegister + table->stride * (n - 1); int(record.size()) < table->stride; ++reg) {
            const auto value = found.find(reg);
            if (value == found.end())
                break; // a record the write did not send
            record.push_back(value->second);
        }
        for (const BlockField field : {BlockField::Set, BlockField::Seg})
            if (const std::optional<int> value = FRecordFrequency(record, field); value && *value != 0)
                held << QStringLiteral("F%1 %2 %3").arg(n).arg(LoadString(IDS_LADDER_FIELD_SET + unsigned(field)),
                                                             HzText(*value, unit));
    }
    return held;
}

// The frequencies a write sent that a drive found without the new unit
// holds, as they read in the unit it has ("05-01 5.00 Hz"; 0 Hz reads the
// same in both); the program's F blocks where it holds the whole program.
QStringList HeldFrequencies(const BroadcastMiss& miss, int unit)
{
    QStringList held;
    bool programWhole = true;
    for (const auto& [reg, value] : miss.found) {
        const bool asSent = !Among(miss.registers, reg);
        if (reg >= kFirstProgramRegister)
            programWhole = programWhole && asSent;
        else if (asSent && value != 0 && FormatOfRegister(reg) == ValueFormat::Frequency)
            held << ParameterCode(reg >> 8, reg & 0xFF) + u' ' + HzText(value, unit);
    }
    if (programWhole)
        held << FBlockFrequencies(miss.found, unit);
    return held;
}

// A broadcast's drive of the move, by what its read-back found.
QString ReadBackLine(unsigned movedId, int station, int unit, std::span<const BroadcastMiss> readBack)
{
    const BroadcastMiss* miss = MissOf(readBack, station);
    if (!miss || (miss->result == ERR_NONE && !Among(miss->registers, kFreqResolutionRegister)))
        return movedId ? CMainFrame::StationUnitText(movedId, station, unit) : QString();
    if (miss->result != ERR_NONE)
        return CMainFrame::StationUnitText(IDS_UNIT_MAYBE_MOVED_UNREAD, station, unit);
    const auto found = miss->found.find(kFreqResolutionRegister);
    const int own = found == miss->found.end() ? 0 : found->second;
    const QStringList held = HeldFrequencies(*miss, own);
    if (held.isEmpty())
        return QString();
    return FormatString(IDS_UNIT_KEPT_UNDER_VALUES, CDriveLink::StationName(station).toUtf8().constData(),
                        FrequencyStepText(own).toUtf8().constData(), held.join(QStringLiteral(", ")).toUtf8().constData());
}

} // namespace

QStringList MovedUnitLines(unsigned movedId, int station, const UnitMove& move,
                           const std::vector<BroadcastMiss>* readBack)
{
    QStringList lines;
    for (const int moved : move.stations) {
        QString line;
        if (station != 0)
            line = movedId ? CMainFrame::StationUnitText(movedId, moved, move.unit) : QString();
        else if (!readBack)
            line = CMainFrame::StationUnitText(IDS_UNIT_MAYBE_MOVED_UNREAD, moved, move.unit);
        else
            line = ReadBackLine(movedId, moved, move.unit, *readBack);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList StoppedUnitLines(UnitFrame frame, int station, const UnitMove& move, bool programWent)
{
    if (frame == UnitFrame::None)
        return {};
    // Nothing was read back after a broadcast that stopped. A program that
    // went whole went in the new unit; any other the drive holds counts in
    // it now.
    const unsigned sent = programWent ? IDS_UNIT_MOVED : IDS_UNIT_MOVED_UNDER_ALL;
    return MovedUnitLines(frame == UnitFrame::Sent ? sent : unsigned(IDS_UNIT_MAYBE_MOVED), station, move, nullptr);
}

} // namespace orca
