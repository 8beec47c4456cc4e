#pragma once
// What differs between the page families of the three tools (Orca, Lynx,
// Wren): control ids, bitmaps and messages, the document the pages edit,
// the drive values their rows depend on, and the write sequence's station
// choice, pre-write checks and single-register send. The page engine and the
// group editor ask their family's policy and nothing else of the tool.
#include "params/paramrow.h"

#include <QString>
#include <span>
#include <vector>

class QWidget;
struct SmallKeyboardSlot;

class FamilyPolicy {
public:
    virtual ~FamilyPolicy() = default;

    // Control ids of row i of a page.
    virtual int ButtonId(int row) const = 0;
    virtual int LabelId(int row) const = 0;
    // Bitmaps of the write buttons: available and unavailable rows (0: none).
    virtual int WriteBitmap() const = 0;
    virtual int UnavailableBitmap() const = 0;

    enum class Message {
        NotLinked,  // a write button while no drive is linked
        OutOfRange, // a value outside its row's limits
        WriteDone,  // every chosen station confirmed the write
        ReadOnly,   // a row the page refuses to write
    };
    virtual unsigned MessageId(Message message) const = 0;

    // The document the pages edit, by group and entry index.
    virtual int EntryCount(int group) const = 0;
    virtual QString EntryDescription(int group, int entry) const = 0;
    virtual QString EntryValue(int group, int entry) const = 0;
    virtual void SetEntryValue(int group, int entry, const QString& text) = 0;
    virtual QString GroupName(int group) const = 0;

    // The drive.
    virtual bool IsLinked() const = 0;
    virtual int Value(DriveValue which) const = 0;
    // While linked: the row of this attribute index is not offered by the
    // drive (its controls are disabled). Families without attributes: false.
    virtual bool IsUnavailable(int attribute) const = 0;
    // The parameter may only be written while the drive stands.
    virtual bool IsStopRequired(int attribute) const = 0;

    // The write sequence. A family that checks a row's value before it asks
    // for stations says so here.
    virtual bool ValueBeforeStations() const { return false; }
    // Runs the station dialog; false when the user cancelled. Station 0
    // stands for every drive (broadcast).
    virtual bool ChooseStations(QWidget* owner, std::vector<int>* stations) = 0;
    // The checks before anything is written to any chosen station (password,
    // running drive when stopRequired); false after showing why.
    virtual bool CheckStations(std::span<const int> stations, bool stopRequired) = 0;
    // One function-06 write; false after its message.
    virtual bool SendWrite(int station, int reg, int value) = 0;

    // The small keyboard shared by the family's group editors and pages.
    virtual SmallKeyboardSlot& Keyboard() = 0;
};
