/*
 * Notes the register values that a port broadcasts while a record object lives, reads them back
 * from each station and words the differences as a closing message. The constructor hands the
 * record's own map to the port and the destructor puts the former map back, so records nest like
 * scopes. ReadBack groups the noted registers into runs and compares each run with what the
 * station returns. The text functions then sort the linked stations into silent, differing and
 * holding ones.
 */
#include "common/broadcastreadback.h"
#include "common/driveserial.h"
#include "common/stationlist.h"
#include "platform/stringtable.h"

#include <QStringList>
#include <algorithm>

namespace {
// Fits the 160-byte replies of the tools that refuse longer ones.
constexpr int kMostPerRead = 77;
} // namespace

BroadcastRecord::BroadcastRecord(CDriveSerial* port)
    : m_port(port)
{
    if (m_port)
        m_outer = m_port->RecordBroadcasts(&m_written);
}

BroadcastRecord::~BroadcastRecord()
{
    // The port must outlive the record, and nested records must end in reverse order, since each
    // puts back the map it found.
    if (m_port)
        m_port->RecordBroadcasts(m_outer);
    // A record around this one holds these broadcasts too.
    if (m_outer)
        for (const auto& [reg, value] : m_written)
            (*m_outer)[reg] = value;
}

std::vector<BroadcastMiss> BroadcastRecord::ReadBack(std::span<const int> stations, SendPause pause,
                                                     const std::function<bool(int reg)>& skip,
                                                     const std::function<void(int station, int reg, int value)>& held) const
{
    // Runs of following registers, as they were written.
    std::vector<std::pair<int, std::vector<std::uint16_t>>> runs;
    // The map yields registers in ascending order, so a run ends at a gap, at a skipped register
    // or at 77 values: 5, 6, 9 give the runs 5..6 and 9.
    for (const auto& [reg, value] : m_written) {
        if (skip && skip(reg))
            continue;
        if (runs.empty() || runs.back().first + int(runs.back().second.size()) != reg
            || int(runs.back().second.size()) >= kMostPerRead)
            runs.push_back({reg, {}});
        runs.back().second.push_back(value);
    }
    std::vector<BroadcastMiss> misses;
    for (const int station : stations) {
        BroadcastMiss miss {station, 0, {}};
        for (const auto& [first, sent] : runs) {
            std::vector<std::uint16_t> found;
            miss.result = m_port ? ReadRegisterRun(*m_port, station, first, int(sent.size()), pause, &found)
                                 : int(ERR_TIMEOUT);
            // The first failed read ends this station. Differences from its earlier runs stay in
            // registers, so result has to be looked at first.
            if (miss.result != ERR_NONE)
                break;
            // Relies on a successful read having filled found with as many values as were asked
            // for.
            for (size_t i = 0; i < sent.size(); ++i) {
                miss.found[first + int(i)] = found[i];
                if (found[i] != sent[i])
                    miss.registers.push_back(first + int(i));
                if (held)
                    held(station, first + int(i), found[i]);
            }
        }
        if (miss.result != ERR_NONE || !miss.registers.empty())
            misses.push_back(std::move(miss));
    }
    return misses;
}

const BroadcastMiss* MissOf(std::span<const BroadcastMiss> misses, int station)
{
    const auto miss = std::ranges::find(misses, station, &BroadcastMiss::station);
    return miss == misses.end() ? nullptr : &*miss;
}

QString BroadcastNotHeldText(const BroadcastRecord& record, std::span<const int> linked, SendPause pause,
                             const BroadcastMissTexts& texts, const QStringList& heldBack,
                             const std::function<bool(int reg)>& skip)
{
    // The temporary vector lives until the call returns, long enough for the pointers MissOf takes
    // into it.
    return BroadcastNotHeldText(record.ReadBack(linked, pause, skip), linked, texts, heldBack);
}

QString BroadcastNotHeldText(std::span<const BroadcastMiss> misses, std::span<const int> linked,
                             const BroadcastMissTexts& texts, const QStringList& heldBack)
{
    if (misses.empty())
        return QString();
    QStringList lines;
    QStringList notHeld;
    std::vector<int> holding;
    for (const int station : linked) {
        const BroadcastMiss* miss = MissOf(misses, station);
        if (!miss) {
            holding.push_back(station);
        } else if (miss->result != ERR_NONE) {
            lines << texts.silent(station, miss->result);
        } else {
            QStringList names;
            for (const int reg : miss->registers)
                if (const QString name = texts.reg(reg); !names.contains(name))
                    names << name;
            notHeld << HeldBackLine(texts.station(station), names);
        }
    }
    // The silent stations' lines are already in lines, so the heading stands directly above the
    // stations it covers.
    if (!notHeld.isEmpty())
        lines << LoadString(texts.notWrittenId) << notHeld;
    return StoppedWriteText(lines.join(u'\n'), holding, linked.size(), texts.writtenWholeId, texts.noneWrittenWholeId,
                            heldBack, texts.heldBackId);
}

// High byte and low byte, each in decimal: 0x010A gives "01-10".
QString RegisterParameterCode(int reg) { return QString::asprintf("%02d-%02d", (reg >> 8) & 0xFF, reg & 0xFF); }
