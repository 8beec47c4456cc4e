#pragma once
// The Contact/Coil Symbol tool window: the symbols of one element type,
// typed into the list in place, which elements the program uses and, while
// the simulator or the monitor runs, which are on; and what the view draws
// by each element (its name, its symbol or both). The list is a working
// copy: OK and a change of type store it into the symbol table.
#include "ladder/elemnote.h"
#include "platform/dialog.h"

#include <vector>

class LadderViewContext;
class CSymbolListCtrl;
class LadderProgram;
class QComboBox;

class CSymbolDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_TYPE = 999,
        IDC_LIST = 1004,
        IDC_SHOW_NAMES = 1117,
        IDC_SHOW_SYMBOLS = 1118,
        IDC_SHOW_BOTH = 1119,
        IDC_APPLY = 1145,
        kTimer = 0,
        kTimerMs = 500,
        kMaxSymbol = 12,
    };
    // The list's columns.
    enum { ColHidden, ColLabel, ColSymbol, ColUsed, ColStatus };

    explicit CSymbolDlg(LadderViewContext* view, QWidget* parent = nullptr);

    // What the view gives before each showing.
    void SetView(LadderViewContext* view) { m_pView = view; }
    void SetNotes(CElemNote* notes) { m_pNotes = notes; }
    void SetType(ESymbolType type) { m_nType = type; }
    ESymbolType Type() const { return m_nType; }

    // Fills the dialog for the type.
    void ShowType();
    void FillList(ESymbolType type);
    // Stores the list into the table and marks the document modified.
    void ApplyEdits();
    void OnSelchangeType();
    void OnApply();
    // A left-button press on the list (viewport coordinates): an edit box
    // over a symbol cell.
    void OnListButtonDown(const QPoint& point);

    // Rows of a type: its elements, as many as the tool has.
    int RowCount(ESymbolType type) const;
    // The elements of the type that the program uses, by number - 1.
    std::vector<bool> UsedElements(const LadderProgram& program, ESymbolType type) const;

    CSymbolListCtrl* List() const { return m_pList; }

protected:
    void OnTimer(int id) override;
    void OnOK() override {} // Enter belongs to the edit box
    void OnCancel() override;

private:
    void MarkUsed(bool refill);

    LadderViewContext* m_pView;
    int m_nEditRow = -1;
    CElemNote* m_pNotes = nullptr;
    ESymbolType m_nType = SYM_I;
    CSymbolListCtrl* m_pList;
    QComboBox* m_pCombo;
    int m_nLastIndex = 0;
};
