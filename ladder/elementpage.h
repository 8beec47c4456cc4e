#pragma once
// What the tab pages of the Edit Contact/Coil dialog share: the number list
// with its two-key typing, the block table handed in (a working copy and the
// copy as handed in), the two-digit number edits of references and contacts,
// the operand and contact fields of the block records, Enter and Escape
// passed on to the dialog, and the read-only state while the view simulates
// or monitors.
#include "ladder/blockarea.h"
#include "ladder/blockconstants.h"
#include "platform/dialog.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

class CModeComboBox;
class LadderViewContext;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class CElementPage : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_LETTER = 1012,
        IDC_NUMBER = 1013,
        IDC_RANGE = 1014,
        IDC_SELECT_GROUP = 1211,
    };

    // The keys that type a number into the number list and the limit below
    // which two keys name one number.
    struct NumberKeys {
        const char* keys; // upper-case digits and letters; the keypad's digits count too
        int limit;
    };

    // A page of the coil letter ("Q", "AS"), offering numbers 1..count.
    CElementPage(int templateId, LadderViewContext* view, const char* letter, int count, NumberKeys keys,
                 QWidget* parent = nullptr);

    int m_nIndex = 0;
    LadderViewContext* m_pView;
    // Block pages: the kind's table as edited, and as handed in.
    BlockArea m_WorkTable;
    BlockArea m_OrigTable;

    // An operand of the timer, counter and comparator records.
    struct OperandField {
        int typeList;     // a CModeComboBox
        int numberEdit;
        int constEdit;    // 0: none
        int onRadio;      // "1~6,7(on)"; "Mode 7(off)" is offRadio
        int offRadio;
        int label;        // "T Mode select:"; 0: none
        OperandBytes at;
        const char* numberName; // the number edit as the page labels it ("Preset Number")
        bool hasConstant = true; // the list starts with "N"
    };
    // An input contact of a block record.
    struct ContactField {
        int letterList; // "Low", then I Q M T C G F i q m t c g f
        int numberEdit;
        int letterByte;
        int numberByte;
        const char* numberName; // the group the contact's edit is in ("Direction Set")
    };
    // Shows number index + 1 and, on a block page, its record.
    virtual void ShowNumber(int index) = 0;
    // Hands the kind's table in, as the working and the original copy.
    void SetTable(const BlockArea& table);
    void FocusNumber();

    // The page's Enter: the dialog's OK; its Escape closes the dialog.
    void OnOK() override;
    void OnCancel() override;

    // While the view simulates or monitors the page only shows.
    bool IsReadOnly() const;
    // The dialog's OK judges what typing left: the first constant or number
    // field whose text is no value of its range is focused and selected and
    // refused with a message naming the block, the field and its range.
    // False then.
    bool CheckTypedFields();
    // Then what the record holds: a reference whose code the drive keeps
    // in a register with a narrower range (group 14) is refused, naming the
    // field, the code and the range. False after the refusal.
    virtual bool CheckRecord() { return true; }

protected:
    // ---- Layout helpers ----
    // The number list with its letter and range, in a "Select Coil No." box.
    QGroupBox* NumberGroup(const QString& title = QString());
    QComboBox* AddList(int id, const QStringList& items = {});
    CModeComboBox* AddModeList(int id, int modeId, const QStringList& items);
    QLineEdit* AddEdit(int id);
    QRadioButton* AddRadio(int id, const QString& text);
    QWidget* AddStatic(int id, const QString& text);

    // ---- The number list ----
    // The user chose a number (also by typing): block pages drop their
    // unconfirmed edits and show the record chosen.
    virtual void OnSelchangeNumber();
    // The record shown: m_WorkTable's record m_nIndex.
    BYTE* Rec() { return m_WorkTable.Record(m_nIndex); }

    // ---- Two-digit number edits ----
    struct NumberEdit {
        QString name; // as the page labels the field ("Direction Set"), for OK's refusal
        // Accepted values lo..hi; hi 0 accepts any number 01..FF.
        std::function<std::pair<int, int>()> range;
        // Stores an accepted number.
        std::function<void(int)> store;
        QString previous;

        // The numbers the field takes now.
        std::pair<int, int> Limits() const;
    };
    // The edit's text changes run the field's typing rule: hex digits stand
    // where they were typed, a number of the range (leading zeros aside) is
    // stored, OK refuses any other text, the empty one too.
    void AddNumberEdit(int id, NumberEdit field);
    // Shows a number text without running the check.
    void ShowNumberText(int id, const QString& text);

    // ---- Operand fields of the timer, counter and comparator records ----
    // Shows the operand of the record: type, reference number, T selector;
    // enables what the type uses.
    void ShowOperand(const OperandField& field, bool enabled = true);
    // The type list's entry for the operand's type, and back.
    int ListEntryOf(const OperandField& field, int type) const { return field.hasConstant ? type : type - 1; }
    int TypeOfListEntry(const OperandField& field, int entry) const
    {
        return entry < 0 ? -1 : field.hasConstant ? entry : entry + 1;
    }
    // Binds the type list, the reference number edit and the T selector.
    void BindOperand(const OperandField& field, std::function<void()> show);

    // The mode list of the timer, counter and comparator: the high nibble
    // of byte 1 is the mode, from 1.
    void BindModeList(int listId);

    // ---- Contact fields (block inputs) ----
    void ShowContact(const ContactField& field, bool enabled = true);
    void BindContact(const ContactField& field, std::function<void()> show);
    static QStringList ContactLetters();

    // Disables the controls (the read-only state).
    void DisableControls(std::initializer_list<int> ids);
    // Text of an edit, set without running its handler.
    void SetTextQuietly(int id, const QString& text);
    // The values a constant field takes, in the record's units, the
    // decimals its text shows them with (40000 at 2 is 400.00) and the
    // field a refusal names.
    struct FieldRange {
        ConstantRange units;
        int decimals;
        BlockField field;
        QString Text() const;
    };
    // The block constants' ranges as the view's drive works.
    BlockRanges Ranges() const;
    FieldRange RangeOf(BlockKind kind, BlockField field, int decimals) const;
    // Shows a record's constant, its digits in the field's mask ("01500" as
    // "015.00"), without running the field's handler; a key the field
    // refuses shows the range.
    void ShowConstant(int id, const QString& digits, const FieldRange& range);
    // What a constant field holds, judged once the text changed: every key
    // that can be part of a number stands where it was typed, and the text
    // is a value when it is a number of the field's decimals and places, a
    // sign only where the range holds negatives, within the range (leading
    // zeros and zeros beyond the decimals change no value). The value in the
    // record's units, for the caller to store; none otherwise: the record
    // keeps its value and OK refuses the field until it holds one.
    std::optional<int> TakeTyped(int id, const FieldRange& range);
    void SelectQuietly(int id, int index);
    // A masked edit's mask, its text refitted without running its handler.
    void SetMaskQuietly(int id, const QString& mask);
    // A refusal with the editor's caption (the view's texts; a bare message
    // box without a view).
    void ShowRefusal(const QString& text) const;
    // Radio buttons that exclude each other (the page holds several pairs).
    void GroupRadios(std::initializer_list<int> ids);
    int Selection(int id) const;
    int InputCount() const;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnChangeNumberEdit(int id);

    // Fields whose text is no value of their range, with what OK's refusal
    // shows: the range and the field it names, a constant field by the
    // tool's name of its block field, a number edit by its label.
    struct Refusal {
        QString range;
        std::optional<BlockField> field;
        QString name;
    };
    std::map<int, Refusal> m_typedFields;
    QString m_letter;
    int m_nCount;
    NumberKeys m_keys;
    std::map<int, NumberEdit> m_numberEdits;
};
