/*
 * Answers the page engine's questions about a drive family from public members that a test fills
 * in, with no link or drive behind them. The lookups for ids, texts, keys and scales only read
 * those members and leave no trace. The exchange methods first append to the shared log and then
 * decide their outcome, so a refused or failed step still shows up in its place. Failures also
 * raise message boxes, which is why a test needs a modal script alive while a page runs. Set the
 * members before the page asks for them.
 */
#pragma once
// A family policy over plain members, for tests of the page engine alone.
// Every drive exchange it is asked for goes into one log ("dialog", "lock 1",
// "state 2", "read 1:0201", "write 1:0200=5"), so a test states the order
// of a write plan's steps; the messages go through the modal script.
#include "params/familypolicy.h"
#include "params/smallkeyboarddlg.h"
#include "params/valuetext.h"
#include "params/writeplan.h"
#include "platform/messagebox.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <set>
#include <vector>

class FakeFamily : public FamilyPolicy {
public:
    // Orca's sequence, for the pages that do not name their own.
    static constexpr WritePlan kPlan = ::Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations,
                                               WriteStep::Lock, WriteStep::Running, WriteStep::ReadOnly,
                                               WriteStep::CrossCheck, WriteStep::Send});

    int ButtonId(int position) const override { return 1005 + position; }
    int LabelId(int position) const override { return 1015 + position; }
    int WriteBitmap() const override { return 131; }
    int UnavailableBitmap() const override { return 193; }
    unsigned MessageId(Message message) const override
    {
        switch (message) {
        case Message::NotLinked: return 61607;
        case Message::OutOfRange: return 61608;
        case Message::WriteDone: return 61605;
        case Message::ReadOnly: return 61604;
        case Message::Running: return 61788;
        case Message::WrittenWhole: return 62196;
        case Message::NoneWrittenWhole: return 62197;
        case Message::WriteIncomplete: return 62172;
        case Message::HeldBackFromWhole: return 62208;
        case Message::BroadcastDiffers: return 62230;
        case Message::BroadcastConfirm: return 62250;
        case Message::HeldBackEverywhere: return 62251;
        }
        // A message without a case gets id 0.
        return 0;
    }

    int EntryCount(int) const override { return int(values.size()); }
    QString EntryDescription(int, int entry) const override { return QStringLiteral("00-%1 Row").arg(entry, 2, 10, QChar(u'0')); }
    // The index is unchecked, here and in SetEntryValue, so values must reach the last entry a
    // page shows: a page that starts at entry 10 with two rows needs 12 values.
    QString EntryValue(int, int entry) const override { return values[size_t(entry)]; }
    void SetEntryValue(int, int entry, const QString& text) override { values[size_t(entry)] = text; }
    QString GroupName(int) const override { return QStringLiteral("Test group"); }

    bool IsLinked() const override { return linked; }
    std::optional<int> Key(DriveKey key) const override
    {
        const auto it = keys.find(key);
        // A key the test left out is nullopt, not 0, which lets a test stand for a model that has
        // no row in the limit tables.
        return it == keys.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::vector<int> LinkedStations() const override { return linkedStations; }
    bool IsUnavailable(int attribute, Availability) const override { return unavailable.count(attribute) != 0; }
    bool IsStopRequired(int attribute) const override { return stopAttributes.count(attribute) != 0; }

    // Whole numbers must be whole; decimals are rounded to the register's scale.
    int ValueDecimals(int reg) const override
    {
        const auto it = decimals.find(reg);
        return it == decimals.end() ? 0 : it->second;
    }
    std::optional<int> TextToRegister(int reg, const QString& text) const override
    {
        bool ok = false;
        const int places = ValueDecimals(reg);
        // A register without decimals goes through toInt, so "1.5" is refused there instead of
        // being rounded.
        const double v = places == 0 ? double(text.trimmed().toInt(&ok)) : text.trimmed().toDouble(&ok);
        // Rounding matters because a product can land just under the whole number: 0.29 * 100 is
        // 28.999..., which a bare cast would turn into 28 instead of 29.
        const double scaled = std::round(v * std::pow(10.0, places));
        // The bounds take in both signed and unsigned 16-bit values. A negative result is returned
        // as it is, not folded into a word. ok must be tested as well, since failed parsing yields
        // 0, which is in range.
        if (!ok || scaled < -32768 || scaled > 65535)
            return std::nullopt;
        return int(scaled);
    }

    const WritePlan& Plan() const override { return plan ? *plan : kPlan; }
    bool ChooseStations(QWidget*, std::vector<int>* chosen) override
    {
        log << QStringLiteral("dialog");
        *chosen = stations;
        // An empty station list acts as a cancelled dialog.
        return !stations.empty();
    }
    bool CheckLock(int station) override
    {
        log << QStringLiteral("lock %1").arg(station);
        if (!locked.count(station))
            return true;
        AfxMessageBox(QStringLiteral("Station %1 is locked.").arg(station), MB_OK);
        return false;
    }
    RunState ReadRunState(int station) override
    {
        log << QStringLiteral("state %1").arg(station);
        const auto it = runStates.find(station);
        const RunState state = it == runStates.end() ? RunState::Stopped : it->second;
        if (state == RunState::Unknown)
            AfxMessageBox(QStringLiteral("TimeOut !"), MB_OK);
        return state;
    }
    bool ReadRegister(int station, int reg, int* value) override
    {
        log << QStringLiteral("read %1:%2").arg(station).arg(reg, 4, 16, QChar(u'0'));
        const auto it = registers.find({station, reg});
        // Station 0 never answers a read, even if registers has an entry for it. On failure *value
        // is left untouched.
        if (station == 0 || it == registers.end()) {
            AfxMessageBox(QStringLiteral("TimeOut !"), MB_OK);
            return false;
        }
        *value = it->second;
        return true;
    }
    WriteReply SendWrite(int station, int reg, int value) override
    {
        // The register is logged as four hex digits but the value in decimal: 3.0 at one decimal
        // for 0x0200 gives "write 1:0200=30".
        log << QStringLiteral("write %1:%2=%3").arg(station).arg(reg, 4, 16, QChar(u'0')).arg(value);
        // The write is recorded whatever the reply will be, and registers is not updated, so a
        // later ReadRegister still returns the old value.
        writes.push_back({station, reg, value});
        const auto it = replies.find(station);
        return it == replies.end() ? WriteReply {} : it->second;
    }
    // A result beyond the link's own (above 3) fails without a text.
    bool JudgeWrite(const WriteReply& reply, int station, QString* failure) override
    {
        // Both parts are needed: an exception reply such as {0, 0x86, 2} has result 0 and fails
        // only by its function code.
        if (reply.result == 0 && reply.function == 0x06)
            return true;
        *failure = reply.result > 3 ? QString() : QStringLiteral("Station NO: %1 failed").arg(station);
        return false;
    }
    SmallKeyboardSlot& Keyboard() override { return slot; }

    struct Write {
        int station, reg, value;
        bool operator==(const Write&) const = default;
    };

    std::vector<QString> values;
    bool linked = true;
    std::map<DriveKey, int> keys;
    std::map<int, int> decimals; // register -> decimals of its value text
    std::set<int> unavailable;
    std::set<int> stopAttributes;
    // Borrowed, not owned: the plan must outlive its use here. Null selects kPlan.
    const WritePlan* plan = nullptr;
    std::vector<int> linkedStations {1, 2, 3};
    std::vector<int> stations {1};
    std::set<int> locked;
    std::map<int, RunState> runStates;
    std::map<std::pair<int, int>, int> registers; // (station, register) -> value
    std::map<int, WriteReply> replies;            // by station; none: confirmed
    QStringList log;
    std::vector<Write> writes;
    SmallKeyboardSlot slot;
};
