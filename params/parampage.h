#pragma once
// The one engine of every parameter page of the three tools. A page is an
// entry (PageDef): its template, group, first entry, first attribute, row
// table (paramrow.h), exchange order and write plan (writeplan.h). A page
// without hooks is a CParamPage of its entry; a page class of its own
// (COrcaPage00a, ...) derives from CParamPage only to override the hooks
// below for what its table cannot say.
// The engine builds the page's controls from the rows (label, value control,
// range text, write button per row), fills them from the document, marks the
// rows the drive does not offer, filters typing, runs the write plan of a
// row's button, checks the page for the group editor and stores it back.
// Everything that differs between the tools comes from the family policy.
#include "params/familypolicy.h"
#include "params/paramrow.h"
#include "params/writeplan.h"
#include "platform/dialog.h"

#include <optional>
#include <span>
#include <vector>

class CParamLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RowKind;

struct PageDef {
    int templateId = 0;
    int group = 0;          // the document group the page edits
    int entryBase = 0;      // the entry row 0 shows; row i shows entryBase + i
    int attributeBase = -1; // the attribute index of row 0 (-1: none)
    std::span<const ParamRow> rows;
    std::span<const int> exchangeOrder {}; // every row once, in the order the exchange visits them
                                           // (the first failure is the one reported); empty: row order
    const WritePlan* plan = nullptr;       // the page's write plan; null: the family's
    Availability availability = Availability::Family;
    bool okCancelShown = false; // the template's own OK and Cancel below the rows: both leave the
                                // project alone (values reach it only through the editor's OK)
    bool keyTargets = true;     // a click on the page moves the small keyboard's target; false:
                                // the page's clicks leave the keyboard and its target alone
};

class CParamPage : public CDialog {
    Q_OBJECT
public:
    CParamPage(const PageDef& def, FamilyPolicy& policy);
    ~CParamPage() override;

    // The entry the editor was opened on; its row's label is drawn red.
    int m_nSelEntry = -1;

    // Tests (and re-formats) the rows with a validation range; FALSE after
    // showing the first failure with its edit focused. No exchange of its own.
    virtual BOOL ValidatePage();
    // Every row the user changed holds a value the project can keep as its
    // entry (FamilyPolicy::HeldRefusal); FALSE after showing the first
    // refusal with its control focused. OK and Transmit Group ask it.
    BOOL CheckHeld();
    // The store-back: the value of every row whose control the user changed
    // into its entry of the document; an untouched row keeps the entry's text,
    // also one its control could not show. The page stays open.
    void OnOK() override;
    // A page never ends itself.
    void OnCancel() override { }
    // Shows each row's range text by the pages' drive settings as they are
    // now (at opening, and after a write or a Read that moved them).
    void SetRangeTexts();
    // The row's value as Transmit Group hands it to the group writer: as OK
    // would leave the entry.
    QString TransmitText(int row) const;
    // The text OK stores for the row once the user changed its control;
    // none for a list without a selection.
    std::optional<QString> ChosenText(int row) const { return StoreText(row); }
    // The row's control stands as the page filled it.
    bool IsUntouched(int row) const;
    // The user can change the row's value (its control is enabled): only such
    // a row is read back from its control and checked.
    bool UserCanChange(int row) const;

    // A write button: runs the write plan of its row. Virtual only as an
    // escape hatch for a page that no plan describes.
    virtual void OnWriteButton(int id);
    // One function-06 request of the button's row to one station, judged by
    // JudgeReply; TRUE when confirmed, else FALSE with the failure's text in
    // *failure (when given; empty: nothing to say). Shows nothing.
    BOOL WriteParam(int id, const QString& value, int station, QString* failure = nullptr);

signals:
    // A write button's write ended, done or not: it may have moved the
    // drive settings the pages' ranges go by.
    void DriveWritten();

public:
    const PageDef& Def() const { return m_def; }
    int RowCount() const { return int(m_def.rows.size()); }
    int Group() const { return m_def.group; }
    int EntryBase() const { return m_def.entryBase; }
    int AttributeBase() const { return m_def.attributeBase; }
    // Whether the page shows this entry of its group.
    bool HoldsEntry(int entry) const { return entry >= EntryBase() && entry < EntryBase() + RowCount(); }
    const ParamRow& Row(int row) const { return m_def.rows[size_t(row)]; }

    // The rows' value members (m_strEditNNNN, m_nEditNNNN) and controls.
    QString& TextOf(int row) { return m_rows[size_t(row)].text; }
    const QString& TextOf(int row) const { return m_rows[size_t(row)].text; }
    int& NumberOf(int row) { return m_rows[size_t(row)].number; }
    UINT& UNumberOf(int row) { return m_rows[size_t(row)].unumber; }
    QComboBox* ComboOf(int row, int digit = 0) const;
    QLineEdit* EditOf(int row) const;
    QPushButton* ButtonOf(int row) const;
    CParamLabel* LabelOf(int row) const;
    int ButtonIdOf(int row) const;
    int LabelIdOf(int row) const;
    // The row whose value control, or whose write button, has this id; -1
    // when none.
    int RowOfControl(int id) const;
    int RowOfButton(int id) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    FamilyPolicy& Policy() const { return m_policy; }
    // The family's value of a keyed choice's key.
    std::optional<int> KeyOf(DriveKey key) const;

    // ---- Hooks: defaults follow the row table. ----
    // The page's own steps at the end of its opening.
    virtual void OnPageInit() { }
    // The text of the row's range static at opening; none leaves the
    // template's text. Default: the row's RangeText by its key.
    virtual std::optional<QString> RangeTextFor(int row) const;
    // The member text a text edit shows for the document's text: in the
    // row's shown decimals, never rounded to them.
    virtual QString ShowText(int row, const QString& stored) const;
    // The filter of a row whose filter kind is Custom.
    virtual void OnChangeCustom(int row);
    // The typing rule of every filter: the edit's new text stands when each
    // of its characters can be part of a number of the base (a hexadecimal
    // box takes lower case as upper case), whatever its decimals, sign and
    // range (OK and the write button judge those), and the row's member
    // follows it; any other text gives way to the one before it, with the
    // beep and the row's range. False when the key was refused.
    bool TakeTyped(int row, int base = 10);
    // The row's range as the page shows it, else as its filter limits it.
    QString RangeOf(int row) const;
    // The Value step: the row's value text after its write check by the
    // link's rules or any other a drive may have (FamilyPolicy::
    // OtherDriveRules); false after the refusal was shown.
    virtual bool RowValueText(int row, QString* text);
    // The ReadOnly step: a row the page holds read-only in its present state
    // (besides the rows marked read-only).
    virtual bool ReadOnlyNow(int row) const;
    // The CrossCheck step, for each station the write reaches, after the
    // row's partner check: false after showing why the value may not go
    // there (a rule against a value read from the drive with
    // Policy().ReadRegister).
    virtual bool CrossCheck(int row, const QString& text, int station);
    // The judgement of one write's reply, as FamilyPolicy::JudgeWrite: the
    // failure's text in *failure, nothing shown. Default: the family's.
    virtual bool JudgeReply(int row, const FamilyPolicy::WriteReply& reply, int station, QString* failure);
    // After a confirmed write of the row to a station.
    virtual void AfterWrite(int row, const QString& text, int station);
    // A line the write's one closing message ends with, done or stopped,
    // about what the stations that took it (0: a broadcast) now hold, and
    // the station whose frame went out without an answer (-1: none), which
    // may hold it; readBack: what a broadcast's read-back found (null: none
    // was read back). Default: none.
    virtual QString WrittenNote(int row, const QString& text, std::span<const int> written, int unanswered,
                                const std::vector<BroadcastMiss>* readBack);
    // The text OnOK stores; none leaves the entry as it is.
    virtual std::optional<QString> StoreText(int row) const;

    // Refuses the row's value: focus on its control, whole text selected,
    // the family's out-of-range message naming the row and its range, or
    // the steps a text typed finer than those is refused for.
    void RefuseValue(int row);
    // The same for one station of a write (-1: before a station is
    // chosen), whose own settings give the range: the message names the
    // station too, or the steps the station (the pages' one before a
    // station is chosen, the project's unlinked) counts in where the text
    // is finer than those and within their range.
    void RefuseValueAt(int row, int station, const ValueRules& rules, const QString& text = QString());
    // Tests a text against a check with the linked drive's keys; the text a
    // passing value takes, none when it fails.
    std::optional<QString> TestText(const QString& text, const Check& check) const;
    // A text in the decimals and rule of a row's display or store.
    QString Formatted(int row, const QString& text, const Keyed<int>& decimals, TextRule rule) const;
    // The register value of a value text by the family's rule (a decimal
    // text in the row's store decimals first); none for a text that is no
    // value of the parameter.
    std::optional<int> RegisterValue(int row, const QString& text) const { return RegisterValue(row, text, m_policy); }
    // The same under the keys and rule of one drive's settings.
    std::optional<int> RegisterValue(int row, const QString& text, const ValueRules& rules) const;
    // The selected value of a combo row (its map applied); none without a
    // selection.
    std::optional<int> ComboValue(int row) const;
    // The digits of a DigitCombos row joined; none when one has no selection.
    std::optional<QString> DigitText(int row) const;
    bool HasEntry(int row) const;

private:
    friend class RowKind;

    struct RowState {
        QString filled; // the control's state once the page was filled
        QString text;
        int number = 0;
        UINT unumber = 0;
        QWidget* control = nullptr;
        std::vector<QComboBox*> digits;
        CParamLabel* label = nullptr;
        QPushButton* button = nullptr;
        QLabel* rangeStatic = nullptr;
        QString accepted; // an edit's text as the page last showed it or typing left it
    };
    // What a write sends one station of its list, decided in its check.
    struct StationSend {
        int station = 0;
        int value = 0;         // the register value by the drive's own settings
        bool leftOut = false;  // the drive's own setting keeps the row from it (ParamRow::whileZero)
    };
    // What the steps of one write hand on.
    struct WriteRun {
        int row = 0;
        QString text;
        std::vector<int> stations;
        std::vector<StationSend> sends; // one per station, once judged
        bool judged = false;
        bool statesRead = false; // every drive the write reaches answered its run state
        JudgedDrives found;      // what the judgement went by, read again after the last dialog
    };

    const RowKind& KindOf(int row) const;
    // The decimals a keyed choice gives the row, or the parameter's own,
    // under the rules' keys.
    int Decimals(int row, const Keyed<int>& decimals, const ValueRules& rules) const;
    int Decimals(int row, const Keyed<int>& decimals) const { return Decimals(row, decimals, m_policy); }
    QString Formatted(int row, const QString& text, const Keyed<int>& decimals, TextRule rule,
                      const ValueRules& rules) const;
    const WritePlan& PlanOf(int row) const;
    bool RunStep(WriteStep step, const WritePlan& plan, WriteRun& run);
    // The plan's checks before its Lock step once more, after the lock's
    // dialogs; false after showing why the write stops.
    bool JudgeBeforeLock(const WritePlan& plan, WriteRun& run);
    // Every station of the write by its own settings, before anything is
    // sent: whether the row goes to it and the register value it gets
    // (refused, naming the station, where its unit cannot hold the text).
    // False after showing why the write stops.
    bool JudgeStations(WriteRun& run);
    // The judgement the frames go by, made after the last dialog: a
    // broadcast's confirmation is followed by a read of what the judgement
    // went by, and a drive changed meanwhile is judged and asked about
    // again. False after a message or Cancel.
    bool JudgeForSend(const WritePlan& plan, WriteRun& run);
    // The plan's steps after the station dialog and the judgement of every
    // station, run again; false after a message.
    bool JudgeAgain(const WritePlan& plan, WriteRun& run);
    // One drive (never station 0) by its own settings; false after the
    // message.
    bool JudgeStation(int row, const QString& text, StationSend* send);
    // A broadcast is one frame every linked drive takes: each answers, is
    // judged as a write to it alone, and it goes only where all take the
    // same frame; else one message names the drives that differ. False
    // after a message.
    bool JudgeBroadcast(const WriteRun& run, StationSend* send);
    // The refusal of a row no drive of the list takes now; a broadcast's
    // names the drives and the setting that kept it from them.
    void ShowLeftOutEverywhere(const WriteRun& run) const;
    // "00-01": the row's parameter code.
    QString RowCode(int row) const;
    // The closing line of a row the station's own setting kept from it.
    QString HeldBackByLine(int row, int station) const;
    // Whether the drive's own setting keeps the row from the station
    // (ParamRow::whileZero); false after a failed read's message.
    bool IsLeftOutAt(int row, int station, bool* leftOut);
    // The register value the station gets for the text by its own
    // settings; false after the refusal or a failed read's message.
    bool StationValue(int row, const QString& text, int station, int* value);
    // Whether the rules refuse the text only for its steps: a text edit's
    // number with more decimals than they count the row in, and within
    // their range cut to them.
    bool IsFinerThanSteps(int row, const QString& text, const ValueRules& rules) const;
    // The Send step: each station its own value, then one closing message.
    bool SendToStations(const WriteRun& run);
    // The refusal of a text the project cannot keep as the row's entry,
    // shown with the row's control focused; false then.
    bool IsHeld(int row, const QString& text);
    // The row's read-only refusal.
    void ShowReadOnly(int row) const;
    // One function-06 request of the row's register value; as WriteParam.
    // *answer, when given, gets the reply.
    bool SendValue(int row, int value, const QString& text, int station, QString* failure,
                   FamilyPolicy::WriteReply* answer = nullptr);
    // The row's partner check at one drive (ParamRow::partner); false after
    // showing why.
    bool DiffersFromPartner(int row, const QString& text, int station);
    // *read is set when the drives were asked their run state.
    bool CheckRunState(const WritePlan& plan, int row, std::span<const int> stations, bool* read);
    bool NeedsStop(int row) const;
    // Whether the row's control shows a project text as the number it reads
    // from it (the text's own form aside).
    bool ReadsAsNumber(int row, const QString& stored) const;
    void BuildControls();
    void LoadBitmaps();
    void MarkUnavailableRows();
    void FillRows();
    // The state of a row's control: an edit's text, the lists' items.
    QString ControlState(int row) const;
    void OnChangeEdit(int row);
    void RecordKeyTarget(QWidget* pressed);

    PageDef m_def;
    FamilyPolicy& m_policy;
    std::vector<RowState> m_rows;
};
