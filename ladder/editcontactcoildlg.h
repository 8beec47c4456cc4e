#pragma once
// The Edit Contact/Coil dialog: the coil of a program line with the function
// block a T, C, G, AS, MD or F coil drives, one tab page per coil kind. OK
// refuses a coil number used twice, writes the shown kind's block table into
// the document and leaves the coil slot to the view.
#include "ladder/blockarea.h"
#include "platform/dialog.h"

#include <array>
#include <memory>

class CElementPage;
class LadderViewContext;
class CTabCtrl;

class CEditContactCoilDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 5762;
    static constexpr int IDC_TAB = 1033;

    explicit CEditContactCoilDlg(LadderViewContext* view, QWidget* parent = nullptr);
    ~CEditContactCoilDlg() override;

    // The coil kind of a slot: its letter's, AS by its kind byte; -1 none.
    static int KindFromLetters(BYTE kind, BYTE letter);

    LadderViewContext* m_pView;
    LadderProgram* m_pDoc;
    int m_nKind = COIL_BLANK;      // ECoilKind shown now
    int m_nOrigKind = COIL_BLANK;  // kind when opened
    BYTE m_chLetter = ' ';
    int m_nOrigNumber = 0;
    int m_nOutputKind = kCoilNormal; // coil kind byte to write
    int m_nNumber = 1;
    int m_nOutputType = 0;           // of the Q, M and T pages
    // The document's block tables as opened: T, C, G, AS, MD, F.
    std::array<BlockArea, 6> m_Blocks;
    int m_nLine = 0;

    // The page of a kind, once shown; null before and for blank.
    CElementPage* Page(int kind) const;
    CElementPage* CurrentPage() const { return Page(m_nKind); }
    void FocusPageNumber();
    void OnSelchangeTab();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    // Creates (first time), places and shows the page of the kind alone.
    CElementPage* ShowPage(int kind);
    // Hands the page its number, output type and table, and shows them.
    void LoadPage(CElementPage* page, int index);
    // The line whose coil conflicts with the chosen one; false: none, else
    // the message was shown.
    bool ReportConflict();
    int PageIndex(int kind) const;

    CTabCtrl* m_tab;
    int m_nTabCount = 0;
    std::array<std::unique_ptr<CElementPage>, 8> m_pages;
};
