/*
 * Supplies the default behaviour of an edit by handing keys and pastes back to the edit, and moves
 * a saved selection.
 */
#include "common/editbehavior.h"

#include "common/validedit.h"

CEditBehavior::CEditBehavior(CValidEdit* edit) : m_edit(edit) {}

CEditBehavior::~CEditBehavior() = default;

QString CEditBehavior::GetValidText() const
{
    return ValidText(m_edit->text());
}

void CEditBehavior::OnKeyDown(int /*key*/)
{
    m_edit->DefaultKeyDown();
}

void CEditBehavior::OnPaste()
{
    m_edit->OnPaste();
}

CEditSelection::CEditSelection(CValidEdit* edit) : m_edit(edit)
{
    m_edit->GetSel(m_start, m_end);
}

void CEditSelection::Shift(int n)
{
    // Both ends move alike, so the length stays: 2 to 5 shifted by 1 is 3 to 6.
    m_start += n;
    m_end += n;
}

void CEditSelection::Apply() const
{
    m_edit->SetSel(m_start, m_end);
}
