#pragma once
// The Edit Contact dialog: one contact slot's device kind, number and
// whether it is normally open ("STR") or closed ("STR NOT"); or a wire, or
// nothing.
#include "ladder/ladderedit.h"
#include "platform/dialog.h"

class LadderViewContext;
class CTabCtrl;
class NumberListTyping;

class CEditContactDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 246;
    enum : int {
        IDC_NUMBER = 1002,
        IDC_STR = 1004,
        IDC_STR_NOT = 1005,
        IDC_LETTER = 1006,
        IDC_RANGE = 1007,
        IDC_TAB = 1082,
        IDC_KIND_GROUP = 1211,
    };
    // Tabs: I Q M T C G F D, the wire, blank.
    enum { TAB_D = 7, TAB_LINE = 8, TAB_BLANK = 9 };

    // The view gives the input count and whether Shift was held.
    explicit CEditContactDlg(LadderViewContext* view, QWidget* parent = nullptr);

    // Letter, two number characters, junction byte.
    ContactCell m_Cell {};
    int m_bOpen = 1;

    void OnSelchangeTab();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    // Shows the kind of the tab: letter, range, numbers and caption.
    void ShowKind(int tab);
    // Highest number of the kind shown; 0 without numbers.
    int HighestNumber() const;

    LadderViewContext* m_pView;
    CTabCtrl* m_tab;
    NumberListTyping* m_typing;
};
