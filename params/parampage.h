#pragma once
// The one engine of every parameter page of the three tools. A page is a
// class of its own (COrcaPage00a, ...) that hands this base its row table
// (paramrow.h) and overrides the hooks below for what the table cannot say.
// The base builds the page's controls from the rows (label, value control,
// range text, write button per row), fills them from the document, marks the
// rows the drive does not offer, filters typing, writes one row to the
// chosen stations, checks the page for the group editor and stores it back.
// Everything that differs between the tools comes from the family policy.
#include "params/familypolicy.h"
#include "params/paramrow.h"
#include "platform/dialog.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

class CParamLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct PageDef {
    int group = 0;          // the document group the page edits
    int entryBase = 0;      // the entry row 0 shows; row i shows entryBase + i
    int attributeBase = -1; // the attribute index of row 0 (-1: none)
    std::span<const ParamRow> rows;
};

class CParamPage : public CDialog {
    Q_OBJECT
public:
    CParamPage(int templateId, const PageDef& def, FamilyPolicy& policy);
    ~CParamPage() override;

    // The entry the editor was opened on; its row's label is drawn red.
    int m_nSelEntry = -1;

    // Tests (and re-formats) the rows with a validation range; FALSE after
    // showing the first failure with its edit focused. No exchange of its own.
    virtual BOOL ValidatePage();
    // The store-back: every row's value into its entry of the document. The
    // page stays open.
    void OnOK() override;
    // A page never ends itself.
    void OnCancel() override { }
    // The row's value as Transmit Group hands it to the group writer.
    virtual QString TransmitText(int row) const;

    // A write button: the write sequence for its row.
    void OnWriteButton(int id);
    // One function-06 request of the button's row to one station.
    BOOL WriteParam(int id, const QString& value, int station);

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
    // The row whose value control has this id; -1 when none.
    int RowOfControl(int id) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    FamilyPolicy& Policy() const { return m_policy; }
    int DriveValueOf(const Pick& pick) const;

    // ---- Hooks: defaults follow the row table. ----
    // The page's own steps at the end of its opening.
    virtual void OnPageInit() { }
    // The text of the row's range static at opening; none leaves the
    // template's text. Default: the row's RangeText by its drive value.
    virtual std::optional<QString> RangeTextFor(int row) const;
    // Whether the write button checks the value before it asks for stations;
    // the family's rule unless the page has its own.
    virtual bool ValueBeforeStations() const { return m_policy.ValueBeforeStations(); }
    // The member text an edit row shows for the document's text.
    virtual QString ShowText(int row, const QString& stored) const;
    // The write step's value text (range check and format); false after the
    // refusal was shown.
    virtual bool RowValueText(int row, QString* text);
    // The page's own refusals after the value step; true after showing why.
    // Default: a read-only row.
    virtual bool RefuseWrite(int row);
    // After a confirmed write of the row to a station.
    virtual void AfterWrite(int row, const QString& text, int station);
    // The register value WriteParam sends for the value text.
    virtual int RegisterValue(int row, const QString& text) const;
    // The text OnOK stores; none leaves the entry as it is.
    virtual std::optional<QString> StoreText(int row) const;
    // The filter of a row whose filter kind is Custom.
    virtual void OnChangeCustom(int row);

    // Refuses the row's value: focus on its control, whole text selected,
    // the family's out-of-range message.
    void RefuseValue(int row);
    // The row's value text to write, or none when its check refuses it.
    std::optional<QString> RowValue(int row);
    // Tests a text against a check; the text a passing value takes, none
    // when it fails.
    std::optional<QString> TestText(const QString& text, const Check& check) const;
    // The selected value of a combo row (its map applied); none without a
    // selection.
    std::optional<int> ComboValue(int row) const;
    // The digits of a DigitCombos row joined; none when one has no selection.
    std::optional<QString> DigitText(int row) const;

private:
    struct RowState {
        QString text;
        int number = 0;
        UINT unumber = 0;
        QWidget* control = nullptr;
        std::vector<QComboBox*> digits;
        CParamLabel* label = nullptr;
        QPushButton* button = nullptr;
        QLabel* rangeStatic = nullptr;
    };

    void BuildControls();
    void LoadBitmaps();
    void MarkUnavailableRows();
    void FillRows();
    void SetRangeTexts();
    void OnChangeEdit(int row);
    void FilterDecimal(int row, const Filter& filter);
    void FilterDigits(int row, const Filter& filter);
    // Puts the row's kept text back unless the edit's new text is accepted;
    // an emptied edit is left alone.
    void KeepTextUnless(int row, const std::function<bool(const QString& text)>& accepted);
    void FilterWhole(int row, const Filter& filter);
    void FilterRange(int row, const Filter& filter);
    const Limits* FilterLimits(const Filter& filter) const;
    bool HasEntry(int row) const;
    void RecordKeyTarget(QWidget* pressed);

    PageDef m_def;
    FamilyPolicy& m_policy;
    std::vector<RowState> m_rows;
};
