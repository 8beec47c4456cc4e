#pragma once
// The Orca family of parameter pages: control ids 1005 + row (write button)
// and 1015 + row (label), bitmaps 131 and 193, the tool's messages, the
// working table of the open project, the attribute columns of MODEL.DAT, the
// main frame's link and drive values, the parameters' value formats
// (orca/valueformat.h), the Write station dialog, the status and register
// reads and the function-06 write with the frame's reply check.
#include "orca/mainframe.h"
#include "orca/valuerules.h"
#include "params/editorhost.h"
#include "params/tablepolicy.h"
#include "params/writeplan.h"

namespace orca {

class COrcaDoc;

using OrcaEditorHost = EditorHost<CMainFrame, COrcaDoc>;

class OrcaPolicy : public ParamTablePolicy {
public:
    explicit OrcaPolicy(const OrcaEditorHost& host);

    CMainFrame& Frame() const { return m_host.frame; }
    COrcaDoc& Doc() const { return m_host.doc; }
    const OrcaEditorHost& Host() const { return m_host; }

    // The family's write plan: the value, the station dialog, each
    // station's password and (for a stop-required row) run state, then the
    // page's refusals, every chosen station written.
    static const WritePlan kPlan;
    // A row the page refuses: the stations are chosen and checked as for a
    // write, then the read-only message; the row's value is not looked at.
    static const WritePlan kReadOnlyPlan;
    // A row of a monitor page: as above, without the run-state check.
    static const WritePlan kMonitorPlan;

    int ButtonId(int position) const override { return 1005 + position; }
    int LabelId(int position) const override { return 1015 + position; }
    int WriteBitmap() const override { return 131; }
    int UnavailableBitmap() const override { return 193; }
    unsigned MessageId(Message message) const override;
    QString AboutStation(int station, const QString& text) const override;
    QString StationName(int station) const override;

    // A stored 00-31 of another unit takes the program's F blocks with it
    // (the editor asked before a rounding); a group-14 value goes into its
    // block's record, which keeps the same register.
    void SetEntryValue(int group, int entry, const QString& text) override;
    // A group-14 value its block's record cannot hold.
    QString HeldRefusal(int group, int entry, const QString& text) const override;

    bool IsLinked() const override;
    std::optional<int> Key(DriveKey key) const override;
    std::vector<int> LinkedStations() const override;
    bool IsUnavailable(int attribute, Availability rule) const override;
    bool IsStopRequired(int attribute) const override;

    int ValueDecimals(int reg) const override;
    std::optional<int> TextToRegister(int reg, const QString& text) const override;

    const WritePlan& Plan() const override { return kPlan; }
    bool ChooseStations(QWidget* owner, std::vector<int>* stations) override;
    bool CheckLock(int station) override;
    RunState ReadRunState(int station) override;
    bool ReadRegister(int station, int reg, int* value) override;
    // 00-00, 00-02 and 00-31 as the frame holds them.
    // A row goes to each drive in the unit of its own 00-31 and within the
    // ranges of its own model's voltage class (13-00).
    bool StationRules(int station, const ParamRow& row, std::unique_ptr<ValueRules>* own) override;
    // The other frequency unit and voltage class, where the row follows them;
    // none once unlinked, the project's own settings alone deciding.
    std::vector<std::unique_ptr<ValueRules>> OtherDriveRules(const ParamRow& row) const override;
    QString ValueSettingCode(const ParamRow& row) const override;
    // A frequency by the unit of the station (0: the project's); any other
    // row by its own decimals.
    QString FinerThanStepText(const ParamRow& row, int station, const QString& name, const QString& text,
                              int decimals) const override;
    WriteReply SendWrite(int station, int reg, int value) override;
    bool JudgeWrite(const WriteReply& reply, int station, QString* failure) override;

    SmallKeyboardSlot& Keyboard() override { return m_host.keyboard; }
    CDriveSerial* Port() const override;
    // 00-00, 00-02 and 00-31 of the pages' drive as its read-back found them.
    void FollowReadBack(int station, int reg, int value) override;
    unsigned JudgedChangedId() const override { return IDS_JUDGED_CHANGED; }
    unsigned JudgedKeptChangingId() const override { return IDS_JUDGED_KEPT_CHANGING; }
    QString JudgedSettingName(int reg) const override { return CDriveLink::JudgedSettingName(reg); }

    // The settings the pages go by (CMainFrame::PagesSettings).
    CMainFrame::StationSettings PagesSettings() const;

protected:
    ParamTable& Table() const override;

private:
    // The value rules of the pages' settings.
    OrcaValueRules PagesRules() const;
    // The attribute value at the index in a column; 0 where the column is short.
    int Attribute(int column, int index) const;

    OrcaEditorHost m_host;
};

} // namespace orca
