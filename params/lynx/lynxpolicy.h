#pragma once
// The Lynx family of parameter pages: write buttons 1145 + row and labels
// 1290 + row, bitmap 152, the tool's Chinese messages, the open project's
// table, the drive's model code and voltage class, the parameters' scales
// as the group writers know them, one station from the station dialog, the
// parameter lock with its unlock offer, the run-state read, and single
// function-03 and function-06 requests on the program-wide serial object
// without the pause before them.
#include "params/editorhost.h"
#include "params/tablepolicy.h"
#include "params/writeplan.h"

namespace lynx {

class CMainFrame;
class CLynxDoc;

using LynxEditorHost = EditorHost<CMainFrame, CLynxDoc>;

class LynxPolicy : public ParamTablePolicy {
public:
    explicit LynxPolicy(const LynxEditorHost& host);

    CMainFrame& Frame() const { return m_host.frame; }
    CLynxDoc& Doc() const { return m_host.doc; }
    const LynxEditorHost& Host() const { return m_host; }

    // The family's write plan: the value and its check, one station, the
    // read-only refusal, the run state for a row that needs a stopped
    // drive, the page's check against the drive's values, its lock (with
    // the offer to unlock it, then those checks again), then the write.
    static const WritePlan kPlan;
    // Pages whose read-only rows are refused before the station is asked
    // for (12a, 12b, 13a); their other rows as the family's plan.
    static const WritePlan kRefuseFirstPlan;
    // Read-only rows that ask for the station, then refuse, with no lock
    // check (09-00 to 09-05).
    static const WritePlan kAskThenRefusePlan;
    // Rows that are only ever refused (group 15): no exchange, no station.
    static const WritePlan kRefusePlan;

    int ButtonId(int position) const override { return 1145 + position; }
    int LabelId(int position) const override { return 1290 + position; }
    int WriteBitmap() const override { return 152; }
    int UnavailableBitmap() const override { return 0; }
    unsigned MessageId(Message message) const override;

    // A group-14 value goes into its block's record, which keeps the same
    // register; one the record cannot hold is refused.
    void SetEntryValue(int group, int entry, const QString& text) override;
    QString HeldRefusal(int group, int entry, const QString& text) const override;

    bool IsLinked() const override;
    // The model code, its row in the model table and its voltage class
    // (1205 or below 400: 2, above 400: 4, 400 none).
    std::optional<int> Key(DriveKey key) const override;
    std::vector<int> LinkedStations() const override;
    bool IsUnavailable(int, Availability) const override { return false; }
    bool IsStopRequired(int) const override { return false; }

    int ValueDecimals(int reg) const override;
    std::optional<int> TextToRegister(int reg, const QString& text) const override;

    const WritePlan& Plan() const override { return kPlan; }
    bool ChooseStations(QWidget* owner, std::vector<int>* stations) override;
    bool CheckLock(int station) override;
    bool CheckLockAndJudge(int station, const std::function<bool()>& judgeAgain) override;
    RunState ReadRunState(int station) override;
    bool ReadRegister(int station, int reg, int* value) override;
    WriteReply SendWrite(int station, int reg, int value) override;
    // A failed reply at a station whose password this write lifted also
    // says that the drive is left without one.
    bool JudgeWrite(const WriteReply& reply, int station, QString* failure) override;
    QString WrittenWholeNote() const override;
    // The line a stopped write at the station adds where this write lifted
    // its password ("\n" first); empty otherwise.
    QString LiftedFailureNote(int station) const;

    SmallKeyboardSlot& Keyboard() override { return m_host.keyboard; }

protected:
    ParamTable& Table() const override;

private:
    LynxEditorHost m_host;
    std::optional<int> m_lifted; // the station whose password the write under way lifted
};

} // namespace lynx
