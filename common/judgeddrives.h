#pragma once
// A write's frames follow its last dialog. While a write judges the drives,
// each register its judgement goes by is noted with the value found; after
// the dialogs that follow the judgement (a notice, a broadcast's
// confirmation) those registers are read again, right before the first
// frame. A drive changed while a dialog was shown is judged and asked
// again, never sent to as it was.
#include "common/registerruns.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class CDriveSerial;

class JudgedDrives {
public:
    // The value a judgement found in a register of a station; only the bits
    // of mask count (a status word's run bit). The last note of a register
    // holds.
    void Note(int station, int reg, int value, int mask = 0xFFFF);
    bool Empty() const { return m_found.empty(); }

    // What a read of the noted registers found: the stations whose counted
    // bits moved, each with its registers in order; or the first station
    // that did not answer, with the send result (or kWrongReply).
    struct Changes {
        std::map<int, std::vector<int>> moved;
        int silentStation = 0;
        int result = 0;
    };
    // Without a port nothing answers.
    Changes ReadAgain(CDriveSerial* port, SendPause pause) const;

private:
    struct Found {
        int value;
        int mask;
    };
    std::map<std::pair<int, int>, Found> m_found; // by station and register
};

// Notes a judgement's read in the record open on the port, if any.
void NoteJudged(CDriveSerial* port, int station, int reg, int value, int mask = 0xFFFF);

// While it lives, the judgement reads through the port are noted in the
// record (nested scopes: the innermost).
class JudgingScope {
public:
    JudgingScope(CDriveSerial* port, JudgedDrives* record);
    ~JudgingScope();
    JudgingScope(const JudgingScope&) = delete;
    JudgingScope& operator=(const JudgingScope&) = delete;

private:
    CDriveSerial* m_port;
    JudgedDrives* m_outer = nullptr;
};

// How a tool says that drives changed under a dialog.
struct JudgedAgainTexts {
    unsigned changedId;      // "%s": the stations and settings; nothing was sent, the write asks again
    unsigned keptChangingId; // "%s": the same after the last round; nothing was written
    std::function<QString(int station)> station;           // as a closing message names it
    std::function<QString(int reg)> setting;                // the code a register is known by ("00-31")
    std::function<QString(int station, int result)> silent; // a read that failed, naming the station
};

// The rounds a write asks again before it gives up.
inline constexpr int kJudgeRounds = 3;

// The dialogs after a write's judgement and the read that follows them:
// ask(round) shows them (false: cancelled, nothing is sent); then every
// register noted in judged is read again. Where a drive changed nothing is
// sent: one message names the stations and settings, judge reads and
// judges every drive again (false: it said why) with its reads noted, and
// the dialogs come again, at most kJudgeRounds times. True when the drives
// were found after the last dialog as the last judgement saw them: the
// frames may go by that judgement.
bool JudgeAfterLastDialog(CDriveSerial* port, JudgedDrives judged, const std::function<bool(int round)>& ask,
                          const std::function<bool()>& judge, const JudgedAgainTexts& texts);
