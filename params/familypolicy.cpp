/*
 * Builds the shared steps of a page write on the family's virtual hooks: which drives are reached,
 * whether locks and run states allow it, what the user confirms and how the outcome is worded. The
 * lock and run-state checks expand station 0 through ReadTargets and stop at the first refusal.
 * Failure texts of broadcasts and repeated judgements come from JudgeWrite, even where a read
 * failed.
 */
#include "params/familypolicy.h"
#include "common/broadcastreadback.h"
#include "common/driveserial.h"
#include "common/modbus.h"
#include "common/stationlist.h"
#include "platform/messagebox.h"
#include "platform/serial.h"
#include "platform/stringtable.h"

#include <algorithm>

FamilyPolicy::WriteReply FamilyPolicy::WriteReply::Of(int result, const BYTE request[8], const BYTE reply[8])
{
    // The default WriteReply carries function 0x06, which stands for a confirmed write, so it is
    // returned only for a true echo.
    if (result == ERR_NONE && IsWriteEcho(request, reply))
        return {};
    // An exception reply sets the top bit of the function: a refused 0x06 comes back as 0x86, with
    // the exception code in the next byte.
    if (result == ERR_NONE && reply[1] == (request[1] | 0x80))
        return {result, reply[1], reply[2]};
    // A failed send, or an echo of another register or value.
    return {result, 0, 0};
}

QString FamilyPolicy::AboutStation(int, const QString& text) const { return text; }

bool FamilyPolicy::ReadRegisterShown(CDriveSerial* port, SendPause pause, int station, int reg, int* value,
                                     QString (*failureText)(int result)) const
{
    // A broadcast gets no reply, so there is nothing to read; *value stays as it was.
    if (station == 0 || !port)
        return false;
    if (const int result = ReadOneRegister(*port, station, reg, pause, value)) {
        AfxMessageBox(AboutStation(station, failureText(result)), MB_OK);
        return false;
    }
    // Noted only after a successful read, so that JudgeAfterLastDialog can later compare the drive
    // with a value it really gave.
    NoteJudged(port, station, reg, *value);
    return true;
}

QString FamilyPolicy::JudgedSettingName(int reg) const { return RegisterParameterCode(reg); }

// Keeps the order of first appearance and drops duplicates, so no drive is asked twice: {3, 0}
// with stations 1, 2 and 3 linked gives 3, 1, 2.
std::vector<int> FamilyPolicy::ReadTargets(std::span<const int> stations) const
{
    std::vector<int> targets;
    const auto add = [&targets](int station) {
        if (std::find(targets.begin(), targets.end(), station) == targets.end())
            targets.push_back(station);
    };
    for (const int station : stations) {
        if (station != 0) {
            add(station);
            continue;
        }
        for (const int linked : LinkedStations())
            add(linked);
    }
    return targets;
}

// An empty judgeAgain tests false and selects the plain CheckLock. Otherwise the same callback is
// passed for each station, so it must bear running more than once. When no station is reached, the
// result is true.
bool FamilyPolicy::CheckLocks(std::span<const int> stations, const std::function<bool()>& judgeAgain)
{
    // A broadcast reaches every linked drive: each must take it.
    for (const int station : ReadTargets(stations))
        if (!(judgeAgain ? CheckLockAndJudge(station, judgeAgain) : CheckLock(station)))
            return false;
    return true;
}

bool FamilyPolicy::RequireStopped(std::span<const int> stations)
{
    // Every drive is asked before any is written: one that runs, or whose
    // state is unknown, refuses the whole write.
    for (const int station : ReadTargets(stations)) {
        switch (ReadRunState(station)) {
        // Continues the station loop, not the switch: the next drive is asked.
        case RunState::Stopped: continue;
        case RunState::Running:
            // Without a message id the refusal is silent, but it still refuses.
            if (const unsigned id = MessageId(Message::Running))
                AfxMessageBox(AboutStation(station, LoadString(id)), MB_OK);
            return false;
        // No message here, because ReadRunState has already shown the failed read.
        case RunState::Unknown: return false;
        }
    }
    return true;
}

// Unlike RequireStopped, a running drive passes; only an unreadable state refuses.
bool FamilyPolicy::RequireRunStates(std::span<const int> stations)
{
    for (const int station : ReadTargets(stations))
        if (ReadRunState(station) == RunState::Unknown)
            return false;
    return true;
}

QString FamilyPolicy::StoppedWrite(const QString& failure, const std::vector<int>& written, std::size_t listed,
                                   const QStringList& heldBack) const
{
    return StoppedWriteText(failure, written, listed, MessageId(Message::WrittenWhole), MessageId(Message::NoneWrittenWhole),
                            heldBack, MessageId(Message::HeldBackFromWhole));
}

QString FamilyPolicy::FinishedWrite(const QStringList& heldBack) const
{
    QString text;
    // With nothing held back and no WriteDone id the text stays empty, so the note below can stand
    // alone.
    if (!heldBack.isEmpty() || MessageId(Message::WriteDone))
        text = FinishedWriteText(heldBack, MessageId(Message::WriteDone), MessageId(Message::WriteIncomplete));
    // The line break goes in only between two texts, never before a lone note.
    if (const QString note = WrittenWholeNote(); !note.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + note;
    return text;
}

std::vector<BroadcastMiss> FamilyPolicy::ReadBack(const BroadcastRecord& record)
{
    const auto follow = [this](int station, int reg, int value) { FollowReadBack(station, reg, value); };
    return record.ReadBack(LinkedStations(), SendPause::Pause, {}, follow);
}

QString FamilyPolicy::BroadcastNotHeld(std::span<const BroadcastMiss> misses, const QStringList& heldBack)
{
    // Words a failed read through JudgeWrite: function 0 keeps it from looking like a confirmed
    // write. If the family has no text, the station's name still tells which drive is meant.
    const BroadcastMissTexts texts {[this](int station, int result) {
                                        QString failure;
                                        JudgeWrite({result, 0, 0}, station, &failure);
                                        return failure.isEmpty() ? StationName(station) : failure;
                                    },
                                    [this](int station) { return StationName(station); },
                                    &RegisterParameterCode,
                                    MessageId(Message::WriteIncomplete),
                                    MessageId(Message::WrittenWhole),
                                    MessageId(Message::NoneWrittenWhole),
                                    MessageId(Message::HeldBackFromWhole)};
    return BroadcastNotHeldText(misses, LinkedStations(), texts, heldBack);
}

bool FamilyPolicy::ConfirmBroadcast(std::span<const int> stations) const
{
    const unsigned id = MessageId(Message::BroadcastConfirm);
    // True here means "go on", not "the user agreed": no question is asked without a confirm text
    // or without station 0 in the list.
    if (!id || std::find(stations.begin(), stations.end(), 0) == stations.end())
        return true;
    // The leading :: reaches the free function; the member of the same name would hide it.
    return ::ConfirmBroadcast(id, LinkedStations());
}

bool FamilyPolicy::AsksForBroadcast(std::span<const int> stations) const
{
    // Must stay the exact opposite of the early return in ConfirmBroadcast, or callers would
    // expect a question that is not asked.
    return MessageId(Message::BroadcastConfirm) != 0 && std::find(stations.begin(), stations.end(), 0) != stations.end();
}

bool FamilyPolicy::JudgeAfterLastDialog(JudgedDrives judged, const std::function<bool(int round)>& ask,
                                        const std::function<bool()>& judge)
{
    // The lambdas capture this, so the policy must outlive the call that uses these texts.
    const JudgedAgainTexts texts {JudgedChangedId(), JudgedKeptChangingId(),
                                  [this](int station) { return StationName(station); },
                                  [this](int reg) { return JudgedSettingName(reg); },
                                  [this](int station, int result) {
                                      QString failure;
                                      JudgeWrite({result, 0, 0}, station, &failure);
                                      return failure.isEmpty() ? StationName(station) : failure;
                                  }};
    return ::JudgeAfterLastDialog(Port(), std::move(judged), ask, judge, texts);
}

void FamilyPolicy::Show(Message message) const
{
    if (const unsigned id = MessageId(message))
        AfxMessageBox(id, MB_OK);
}
