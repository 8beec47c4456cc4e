// The ladder editor's tool windows: the symbol table dialog (from the Edit
// menu and the usage pane's buttons), Find and Replace. Each is made on
// first use and afterwards only shown and hidden.
#include "ladder/finddlg.h"
#include "ladder/plcview.h"
#include "ladder/replacedlg.h"
#include "ladder/symboldlg.h"

void CPlcView::CentreOnMainWindow(QWidget* window) const
{
    const QWidget* main = m_pHost->MainWindow();
    if (!main)
        return;
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    window->move(frame.topLeft());
}

void CPlcView::OnEditSymbol() { OnShowSymbols(SYM_I); }

void CPlcView::OnShowSymbols(ESymbolType type)
{
    if (!m_pSymbolDlg)
        m_pSymbolDlg = new CSymbolDlg(this, this);
    if (m_pSymbolDlg->IsCreated() && m_pSymbolDlg->isVisible()) {
        m_pSymbolDlg->ShowWindow(false);
        return;
    }
    m_pSymbolDlg->Create(this);
    m_pSymbolDlg->SetView(this);
    LadderProgram* doc = GetDocument();
    m_pSymbolDlg->SetNotes(doc ? doc->m_pElemNote.get() : nullptr);
    m_pSymbolDlg->SetType(type);
    m_pSymbolDlg->ShowType();
    m_pSymbolDlg->ShowWindow(true);
}

void CPlcView::OnEditFind()
{
    if (!m_pFindDlg) {
        m_pFindDlg = new CFindDlg(this, this);
        m_pFindDlg->Create(this);
        CentreOnMainWindow(m_pFindDlg);
    }
    m_pFindDlg->SetView(this);
    m_pFindDlg->ShowFocused();
}

void CPlcView::OnEditReplace()
{
    if (!m_pReplaceDlg) {
        m_pReplaceDlg = new CReplaceDlg(this, this);
        m_pReplaceDlg->Create(this);
        CentreOnMainWindow(m_pReplaceDlg);
    }
    m_pReplaceDlg->SetView(this);
    m_pReplaceDlg->ShowWindow(true);
}
