#pragma once
// The Orca family of parameter pages: control ids 1005 + row (write button)
// and 1015 + row (label), bitmaps 131 and 193, the tool's messages, the
// working table of the open project, the attribute columns of MODEL.DAT, the
// main frame's link and drive values, the Write station dialog and the
// function-06 write with the frame's reply check.
#include "params/familypolicy.h"

#include <functional>

struct SmallKeyboardSlot;

namespace orca {

class CMainFrame;
class COrcaDoc;

// What the group editor and its pages work on: the main frame, the open
// project, and the parameter view's part (its small-keyboard record and its
// refresh of one group's rows).
struct OrcaEditorHost {
    CMainFrame& frame;
    COrcaDoc& doc;
    SmallKeyboardSlot& keyboard;
    std::function<void(int group)> refreshGroupRows;
};

class OrcaPolicy : public FamilyPolicy {
public:
    explicit OrcaPolicy(const OrcaEditorHost& host);

    CMainFrame& Frame() const { return m_host.frame; }
    COrcaDoc& Doc() const { return m_host.doc; }
    const OrcaEditorHost& Host() const { return m_host; }

    int ButtonId(int row) const override { return 1005 + row; }
    int LabelId(int row) const override { return 1015 + row; }
    int WriteBitmap() const override { return 131; }
    int UnavailableBitmap() const override { return 193; }
    unsigned MessageId(Message message) const override;

    int EntryCount(int group) const override;
    QString EntryDescription(int group, int entry) const override;
    QString EntryValue(int group, int entry) const override;
    void SetEntryValue(int group, int entry, const QString& text) override;
    QString GroupName(int group) const override;

    bool IsLinked() const override;
    int Value(DriveValue which) const override;
    bool IsUnavailable(int attribute) const override;
    bool IsStopRequired(int attribute) const override;

    bool ChooseStations(QWidget* owner, std::vector<int>* stations) override;
    bool CheckStations(std::span<const int> stations, bool stopRequired) override;
    bool SendWrite(int station, int reg, int value) override;

    SmallKeyboardSlot& Keyboard() override { return m_host.keyboard; }

private:
    // The attribute value at the index in a column; 0 where the column is short.
    int Attribute(int column, int index) const;

    OrcaEditorHost m_host;
};

} // namespace orca
