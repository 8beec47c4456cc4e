#pragma once
// The small on-screen number pad of the group editors: eleven keys that type
// a digit or a decimal point into the target edit at its caret, as if typed,
// so that the edit's own filter still judges the result.
#include "platform/dialog.h"

#include <QPointer>

class CSmallKeyboardDlg;

// What the parameter view keeps of the keyboard between editors: the open
// keyboard (null when none), the edit last clicked in a page and its
// selection (low word start, high word end).
struct SmallKeyboardSlot {
    QPointer<CSmallKeyboardDlg> m_pKeyboard;
    QPointer<QWidget> m_pKeyTarget;
    DWORD m_dwKeySel = 0;
};

class CSmallKeyboardDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 137;
    // Its caption in the running tool's string table ("小键盘" in Lynx).
    static constexpr unsigned IDS_CAPTION = 62926;
    static constexpr int kFirstKey = 1046;
    static constexpr int kLastKey = 1056;

    // slot: the view's record, cleared when the keyboard is closed.
    explicit CSmallKeyboardDlg(SmallKeyboardSlot* slot, QWidget* parent = nullptr);

    // Types the key's character into the target; nothing without a target.
    void OnKey(int id);

    QPointer<QWidget> m_pTarget;
    DWORD m_dwSel = 0;

    // Enter, Escape and the close box all close it the one way.
    void OnOK() override { OnClose(); }
    void OnCancel() override { OnClose(); }

protected:
    BOOL OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnClose();

    SmallKeyboardSlot* m_slot;
};
