#pragma once
// A broadcast frame has no answer: what the broadcasts of a write put on
// the line is noted while the write runs, then read back from every linked
// drive, so that success is said only where each drive holds it.
#include "common/registerruns.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

class CDriveSerial;

// What one drive does not hold of the broadcasts: it did not answer the
// read (result, ERR_TIMEOUT, kWrongReply, ...), or these registers hold
// other values than were sent. found: every register read from it and its
// value, those it holds as sent too.
struct BroadcastMiss {
    int station = 0;
    int result = 0;
    std::vector<int> registers;
    std::map<int, std::uint16_t> found = {};
};
// The miss of a station among a read-back's; null: it holds it all.
const BroadcastMiss* MissOf(std::span<const BroadcastMiss> misses, int station);

// Notes every broadcast sent through the port while it lives.
class BroadcastRecord {
public:
    explicit BroadcastRecord(CDriveSerial* port);
    ~BroadcastRecord();
    BroadcastRecord(const BroadcastRecord&) = delete;
    BroadcastRecord& operator=(const BroadcastRecord&) = delete;

    bool Empty() const { return m_written.empty(); }
    // Reads from each station every run of following registers the
    // broadcasts wrote (one read per run), the last value sent to each, and
    // gives the stations that do not hold it all. Registers that are
    // commands, not values a drive keeps, are left out by skip. held, when
    // given, is told of every value a station was found holding, sent or
    // not.
    std::vector<BroadcastMiss> ReadBack(std::span<const int> stations, SendPause pause,
                                        const std::function<bool(int reg)>& skip = {},
                                        const std::function<void(int station, int reg, int value)>& held = {}) const;

private:
    CDriveSerial* m_port;
    std::map<int, std::uint16_t> m_written;
    std::map<int, std::uint16_t>* m_outer = nullptr;
};

// How a tool names what a read-back found, and the texts of its closing
// message of a write to a list that stopped (StoppedWriteText).
struct BroadcastMissTexts {
    std::function<QString(int station, int result)> silent; // the failed read, naming the station
    std::function<QString(int station)> station;            // as a closing message lists it
    std::function<QString(int reg)> reg;                    // a register's name; repeated names are given once
    unsigned notWrittenId;                                  // the heading of the lines of parameters not written
    unsigned writtenWholeId;
    unsigned noneWrittenWholeId;
    unsigned heldBackId;
};

// After a broadcast's frames: the record read back from every linked
// station. Empty when each holds it all; else the closing message: the
// silent stations' lines, under notWrittenId a line per station of what it
// does not hold, then as a stopped write to the linked stations says it,
// the stations that hold it all and what a rule held back (heldBack).
QString BroadcastNotHeldText(const BroadcastRecord& record, std::span<const int> linked, SendPause pause,
                             const BroadcastMissTexts& texts, const QStringList& heldBack,
                             const std::function<bool(int reg)>& skip = {});
// The same of what a read-back found.
QString BroadcastNotHeldText(std::span<const BroadcastMiss> misses, std::span<const int> linked,
                             const BroadcastMissTexts& texts, const QStringList& heldBack);

// "GG-NN" of a parameter register.
QString RegisterParameterCode(int reg);
