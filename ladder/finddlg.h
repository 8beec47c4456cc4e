#pragma once
// The Find tool window of the ladder view: an element by its text (I01,
// q02, D, a line) or every element that carries a symbol; Next moves the
// view's cursor to the nearest match above or below it, All lists every
// match, and a listed match chosen with the mouse gets the cursor.
#include "ladder/laddersearch.h"
#include "platform/dialog.h"
#include "platform/listctrl.h"

#include <vector>

class LadderViewContext;

// The result list: a left-button press selects the row under it and is
// handed to the dialog; the list takes no keys.
class CFindListCtrl : public CListCtrl {
    Q_OBJECT
public:
    explicit CFindListCtrl(QWidget* parent = nullptr);

signals:
    void LeftButtonDown(const QPoint& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class CFindDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_MODE_CONTACT = 1163,
        IDC_MODE_SYMBOL = 1118,
        IDC_KEY = 1168,
        IDC_SYMBOL = 1169,
        IDC_UP = 1165,
        IDC_DOWN = 1166,
        IDC_NEXT = 1167,
        IDC_ALL = 1219,
        IDC_SEPARATOR = 1389,
        IDC_RESULTS = 1221,
    };

    explicit CFindDlg(LadderViewContext* view, QWidget* parent = nullptr);

    void SetView(LadderViewContext* view) { m_pView = view; }
    // Shows the window in front with the search text of the chosen mode
    // focused, so that typing goes there and not to the ladder.
    void ShowFocused();
    // The view's next match of the search texts in the chosen direction:
    // the cursor moves there. False when there is none.
    bool FindNext();

    void OnFindNext();
    void OnFindAll();
    // A left-button press on the result list, in its viewport coordinates.
    void OnResultClick(const QPoint& point);
    CFindListCtrl* ResultList() const { return m_pList; }

    std::vector<QByteArray> m_Targets;
    std::vector<LadderCell> m_Results;
    QString m_strSymbol;
    QString m_strKey;
    int m_nDirection;
    int m_nMode = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {} // Enter does nothing
    void OnCancel() override { ShowWindow(false); }

private:
    void OnModeChanged();
    // The search texts of the chosen mode.
    std::vector<QByteArray> BuildTargets() const;
    void ShowNotFound(const QString& what, bool blanks);

    LadderViewContext* m_pView;
    CFindListCtrl* m_pList;
};
