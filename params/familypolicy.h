#pragma once
// What differs between the page families of the three tools (Orca, Lynx,
// Wren): control ids, bitmaps and messages, the document the pages edit,
// the drive keys their rows depend on, the one description of each
// parameter's value, the write plan and the drive exchanges it is built of.
// The page engine and the group editor ask their family's policy and
// nothing else of the tool.
#include "common/judgeddrives.h"
#include "common/registerruns.h"
#include "params/keyed.h"
#include "params/valuecheck.h"
#include "platform/wintypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class BroadcastRecord;
struct BroadcastMiss;
class CDriveSerial;
class QWidget;
struct SmallKeyboardSlot;
struct WritePlan;

// Which rows a page offers while linked.
enum class Availability {
    Family,   // the family's rule (Orca: the control mode's column, or the restricted column while 13-06 is 0)
    ModeOnly, // the control mode's column alone
    Always,   // every row, whatever the attributes say
    Unlinked, // no row while a drive is linked (values the drive sets itself)
};

class FamilyPolicy : public ValueRules {
public:
    virtual ~FamilyPolicy() = default;

    // Control ids of the row at this position of a page, unless the row
    // names its own.
    virtual int ButtonId(int position) const = 0;
    virtual int LabelId(int position) const = 0;
    // Bitmaps of the write buttons: available and unavailable rows (0: none).
    virtual int WriteBitmap() const = 0;
    virtual int UnavailableBitmap() const = 0;

    enum class Message {
        NotLinked,    // a write button while no drive is linked
        OutOfRange,   // a value outside its row's limits
        WriteDone,    // every chosen station confirmed the write
        ReadOnly,     // a row the page refuses to write
        Running,      // a row that needs a stopped drive, and the drive runs
        WrittenWhole, // a write to a list that stopped midway: "%s" the stations that got all of it
        NoneWrittenWhole, // the same, and no station got all of it
        WriteIncomplete,  // every station written, but a rule held parameters back: the lines follow
        HeldBackFromWhole, // after WrittenWhole: what was held back from those stations, the lines follow
        BroadcastDiffers,  // "%d" the first linked station, "%s" the lines of the drives that take a broadcast otherwise
        BroadcastConfirm,  // "%s" the linked stations a broadcast was judged by (OK/Cancel)
        HeldBackEverywhere, // "%s" the broadcast, the row, the setting, the stations whose setting held it back
    };
    // The string id of a message; 0 shows nothing.
    virtual unsigned MessageId(Message message) const = 0;
    // A text about one station with the station named in the family's
    // words; a family that writes to one station at a time leaves it alone.
    virtual QString AboutStation(int station, const QString& text) const;
    // A station as a closing message lists it; a broadcast (0) in the
    // family's words for every drive.
    virtual QString StationName(int station) const { return QString::number(station); }

    // The document the pages edit, by group and entry index.
    virtual int EntryCount(int group) const = 0;
    virtual QString EntryDescription(int group, int entry) const = 0;
    virtual QString EntryValue(int group, int entry) const = 0;
    virtual void SetEntryValue(int group, int entry, const QString& text) = 0;
    virtual QString GroupName(int group) const = 0;
    // Why the project cannot hold the text as the entry's value where it
    // keeps the same register once more (Orca, Lynx: group 14 in the ladder
    // program's block records); empty when it can.
    virtual QString HeldRefusal(int group, int entry, const QString& text) const
    {
        (void)group;
        (void)entry;
        (void)text;
        return QString();
    }

    // The drive.
    virtual bool IsLinked() const = 0;
    // Key (ValueRules): the linked drive's value a keyed choice depends on;
    // none when the family cannot tell it.
    // The stations of the link; a broadcast (station 0) reaches them all.
    virtual std::vector<int> LinkedStations() const = 0;
    // While linked: the row of this attribute index is not offered by the
    // drive (its controls are disabled). Families without attributes: false.
    virtual bool IsUnavailable(int attribute, Availability rule) const = 0;
    // The parameter may only be written while the drive stands.
    virtual bool IsStopRequired(int attribute) const = 0;

    // ValueDecimals and TextToRegister (ValueRules): the one description of
    // a parameter's value that the group readers and writers use too, with
    // the linked drive's settings.

    // The write sequence of the family's pages (writeplan.h).
    virtual const WritePlan& Plan() const = 0;
    // Runs the station dialog; false when the user cancelled. Station 0
    // stands for every drive (broadcast).
    virtual bool ChooseStations(QWidget* owner, std::vector<int>* stations) = 0;
    // The password or lock of one station (never station 0); false after
    // showing why the station cannot be written.
    virtual bool CheckLock(int station) = 0;
    // The same where the user may lift the lock for the write (a password
    // asked for): judgeAgain runs after the family's last dialog, before the
    // first frame, and reads and judges the write again; false from it (it
    // showed why) sends nothing. A family whose lock asks nothing checks it.
    virtual bool CheckLockAndJudge(int station, const std::function<bool()>& judgeAgain)
    {
        static_cast<void>(judgeAgain);
        return CheckLock(station);
    }
    enum class RunState { Stopped, Running, Unknown };
    // Reads whether a drive runs (never station 0); a failed read has shown
    // its message, naming the station, and gives Unknown.
    virtual RunState ReadRunState(int station) = 0;
    // Reads one register (never station 0); false after the family's message.
    virtual bool ReadRegister(int station, int reg, int* value) = 0;
    // The rules a page write of the row to one station (never station 0)
    // goes by where that drive's own settings decide the row's register
    // value or range (Orca: 00-31 for a frequency row): read from the drive
    // in the write's check, before anything is sent. *own stays empty where
    // the link's rules hold for the station. False after the family's
    // message naming the station.
    virtual bool StationRules(int, const ParamRow&, std::unique_ptr<ValueRules>*) { return true; }
    // The rules of the other settings a drive may have where they decide
    // the row's value or range (Orca: the other frequency unit and voltage
    // class): a page write refuses up front only a text that neither these
    // nor the link's rules take, and leaves the rest to each station's own
    // check. Empty where every drive judges the row as the link does.
    virtual std::vector<std::unique_ptr<ValueRules>> OtherDriveRules(const ParamRow&) const { return {}; }
    // The code of the drive setting that decides the row's register value
    // ("00-31"), for naming why drives take a broadcast otherwise.
    virtual QString ValueSettingCode(const ParamRow&) const { return QString(); }
    // The refusal of a broadcast of the row that some linked drives do not
    // hold (empty: every one does, or none); shown, nothing sent.
    virtual QString BroadcastRefusal(const ParamRow&) const { return QString(); }
    // The refusal of a text finer than the steps (decimals) the row counts
    // in at a station (0: the project's own settings, unlinked); empty
    // where the family has none (the range refusal is shown).
    virtual QString FinerThanStepText(const ParamRow&, int, const QString&, const QString&, int) const { return QString(); }

    // The outcome of a function-06 request: the send result of the serial
    // link (0 success) and the reply's function and exception bytes.
    struct WriteReply {
        int result = 0;
        int function = 0x06;
        int code = 0;
        // Of a sent request and its reply: function 0x06 only for the echo of
        // its station, register and value; 0 for a reply that is neither that
        // nor an exception, so no family takes it for a confirmation.
        static WriteReply Of(int result, const BYTE request[8], const BYTE reply[8]);
    };
    // One function-06 request, no message. Station 0 is a broadcast: sent
    // without a reply and answered as confirmed.
    virtual WriteReply SendWrite(int station, int reg, int value) = 0;
    // The family's judgement of a write's reply: true when the drive
    // confirmed it, else false with the family's text of the failure in
    // *failure (empty: the family says nothing of it). Nothing is shown:
    // the write names the failure in its one message at the end.
    virtual bool JudgeWrite(const WriteReply& reply, int station, QString* failure) = 0;

    // The small keyboard shared by the family's group editors and pages.
    virtual SmallKeyboardSlot& Keyboard() = 0;
    // The port of the link, whose broadcasts a write notes to read them
    // back; null for a family without broadcasts.
    virtual CDriveSerial* Port() const { return nullptr; }
    // A broadcast's read-back found the station holding the value: the
    // tool's copy of a drive setting follows it where the station is the
    // pages' one (a broadcast frame alone moves no copy).
    virtual void FollowReadBack(int, int, int) { }
    // The texts of drives changed under a write's last dialog
    // (JudgeAfterLastDialog); 0: the family asks nothing after its
    // judgement.
    virtual unsigned JudgedChangedId() const { return 0; }
    virtual unsigned JudgedKeptChangingId() const { return 0; }
    // The name a register of a judgement is said by: "GG-NN", or the
    // family's word for a state (the run state).
    virtual QString JudgedSettingName(int reg) const;
    // "%s: %s held back by %s" (the station, the row, the setting): a
    // row a drive's own setting kept from one station, with its reason;
    // 0: the station and the row alone.
    virtual unsigned HeldBackById() const { return 0; }

    // ---- Built on the above, for the pages and the group editor ----
    // The stations a read reaches: station 0 stands for every linked one.
    std::vector<int> ReadTargets(std::span<const int> stations) const;
    // The lock of every drive the stations reach; false at the first refusal.
    // judgeAgain as CheckLockAndJudge takes it.
    bool CheckLocks(std::span<const int> stations, const std::function<bool()>& judgeAgain = {});
    // Every drive the stations reach stands; false after showing why,
    // naming the station.
    bool RequireStopped(std::span<const int> stations);
    // Every drive the stations reach answers its run state; false after
    // the failed read's message.
    bool RequireRunStates(std::span<const int> stations);
    // The message of a write to the stations listed that stopped at a
    // failure: the failure, then the stations written whole where the
    // list held more than one, and what a rule held back from them (one
    // HeldBackLine each); empty when there is nothing to say.
    QString StoppedWrite(const QString& failure, const std::vector<int>& written, std::size_t listed,
                         const QStringList& heldBack = {}) const;
    // The message of a write that reached every station: WriteDone, or
    // what a rule held back, one HeldBackLine per station; empty when the
    // family has nothing to say.
    QString FinishedWrite(const QStringList& heldBack) const;
    // What a write that reached every station left on them besides its
    // values (Lynx: the password lifted for it), for its closing message;
    // empty by default.
    virtual QString WrittenWholeNote() const { return QString(); }
    // After the frames of a write whose list held a broadcast: every linked
    // drive read back for what the record's broadcasts wrote (the tool's
    // copy follows what its drive holds); the drives that do not hold it all.
    std::vector<BroadcastMiss> ReadBack(const BroadcastRecord& record);
    // What the read-back found: empty when each drive holds it; else the
    // closing message, as StoppedWrite gives it, naming the drives and what
    // they do not hold (a drive that does not answer by the family's text
    // of the failure).
    QString BroadcastNotHeld(std::span<const BroadcastMiss> misses, const QStringList& heldBack);
    // Before the first frame of a list that holds a broadcast: the linked
    // stations it was judged by are named and the user confirms; true
    // without a question for a list without station 0.
    bool ConfirmBroadcast(std::span<const int> stations) const;
    // Whether the list holds a broadcast the family confirms.
    bool AsksForBroadcast(std::span<const int> stations) const;
    // JudgeAfterLastDialog through the family's port and texts: the
    // dialogs of ask after a judgement that noted judged, then the noted
    // registers read again; a drive changed meanwhile is said, judged again
    // (judge) and asked about again. True when the frames may go by the
    // last judgement.
    bool JudgeAfterLastDialog(JudgedDrives judged, const std::function<bool(int round)>& ask,
                              const std::function<bool()>& judge);
    // Shows a message of the family, unless it has none.
    void Show(Message message) const;

protected:
    // ReadRegister of a family whose tool has no shown read of its own:
    // function 03 of one register through the tool's port, the reply checked
    // in full; a failure shown by its text (failureText of the send result,
    // or of kWrongReply) about the station. Nothing is read from station 0
    // or without a port, and nothing is shown then.
    bool ReadRegisterShown(CDriveSerial* port, SendPause pause, int station, int reg, int* value,
                           QString (*failureText)(int result)) const;
};
