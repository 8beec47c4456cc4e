#pragma once
// A family policy over plain members, for tests of the page engine alone.
#include "params/familypolicy.h"
#include "params/smallkeyboarddlg.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class FakeFamily : public FamilyPolicy {
public:
    int ButtonId(int row) const override { return 1005 + row; }
    int LabelId(int row) const override { return 1015 + row; }
    int WriteBitmap() const override { return 131; }
    int UnavailableBitmap() const override { return 193; }
    unsigned MessageId(Message message) const override
    {
        switch (message) {
        case Message::NotLinked: return 61607;
        case Message::OutOfRange: return 61608;
        case Message::WriteDone: return 61605;
        case Message::ReadOnly: return 61604;
        }
        return 0;
    }

    int EntryCount(int) const override { return int(values.size()); }
    QString EntryDescription(int, int entry) const override { return QStringLiteral("00-%1 Row").arg(entry, 2, 10, QChar(u'0')); }
    QString EntryValue(int, int entry) const override { return values[size_t(entry)]; }
    void SetEntryValue(int, int entry, const QString& text) override { values[size_t(entry)] = text; }
    QString GroupName(int) const override { return QStringLiteral("Test group"); }

    bool IsLinked() const override { return linked; }
    int Value(DriveValue which) const override
    {
        const auto it = drive.find(which);
        return it == drive.end() ? 0 : it->second;
    }
    bool IsUnavailable(int attribute) const override { return unavailable.count(attribute) != 0; }
    bool IsStopRequired(int) const override { return false; }

    bool ChooseStations(QWidget*, std::vector<int>* chosen) override
    {
        *chosen = stations;
        return !stations.empty();
    }
    bool CheckStations(std::span<const int>, bool stopRequired) override
    {
        stopChecks.push_back(stopRequired);
        return true;
    }
    bool SendWrite(int station, int reg, int value) override
    {
        writes.push_back({station, reg, value});
        return true;
    }
    SmallKeyboardSlot& Keyboard() override { return slot; }

    struct Write {
        int station, reg, value;
        bool operator==(const Write&) const = default;
    };

    std::vector<QString> values;
    bool linked = true;
    std::map<DriveValue, int> drive;
    std::set<int> unavailable;
    std::vector<int> stations {1};
    std::vector<Write> writes;
    std::vector<bool> stopChecks;
    SmallKeyboardSlot slot;
};
