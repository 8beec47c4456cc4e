/*
 * Each editor hands the caller's values to a modal dialog and copies the results back only after
 * IDOK, so a cancelled dialog leaves the caller's cell, coil or comment variable as it was.
 */
#include "ladder/elementeditors.h"
#include "ladder/editcommentsdlg.h"
#include "ladder/editcontactcoildlg.h"
#include "ladder/editcontactdlg.h"
#include "ladder/ladderviewcontext.h"

namespace ElementEditors {

bool EditContact(LadderViewContext& view, QWidget* parent, ContactCell& cell)
{
    CEditContactDlg dialog(&view, parent);
    dialog.m_Cell = cell;
    if (dialog.DoModal() != IDOK)
        return false;
    cell = dialog.m_Cell;
    return true;
}

bool EditCoil(LadderViewContext& view, QWidget* parent, int line, CoilChoice& coil)
{
    // Refers to the slot in the document itself, so line must be a valid program index.
    const LadderLine& slot = view.GetDocument()->m_Program[size_t(line)];
    CEditContactCoilDlg dialog(&view, parent);
    dialog.m_chLetter = slot[13];
    // The original kind and number come from the slot, while m_nKind and m_nNumber start from
    // coil, which may be a proposal.
    dialog.m_nOrigKind = slot[13] == ' ' ? int(COIL_BLANK) : CEditContactCoilDlg::KindFromLetters(slot[12], slot[13]);
    dialog.m_nOrigNumber = SlotNumber(slot[14], slot[15]);
    dialog.m_nLine = line;
    dialog.m_nKind = coil.kind;
    dialog.m_nOutputKind = coil.outputKind;
    dialog.m_nNumber = coil.number;
    if (dialog.DoModal() != IDOK)
        return false;
    coil.kind = dialog.m_nKind;
    coil.outputKind = dialog.m_nOutputKind;
    coil.number = dialog.m_nNumber;
    return true;
}

bool EditComment(QWidget* parent, LadderComment& comment)
{
    CEditCommentsDlg dialog(parent);
    dialog.SetComment(comment);
    if (dialog.DoModal() != IDOK)
        return false;
    comment = dialog.Comment();
    return true;
}

} // namespace ElementEditors
