/*
 * Joins an edit to its mask rules: each override passes the call on to the CMaskedBehavior base,
 * which works on this same object.
 */
#include "common/maskededit.h"

CMaskedEdit::CMaskedEdit(const QString& mask, QWidget* parent) : CValidEdit(parent), CMaskedBehavior(this, mask) {}

QString CMaskedEdit::ValidText(const QString& text) const
{
    return CMaskedBehavior::ValidText(text);
}

void CMaskedEdit::HandleChar(QChar c)
{
    CMaskedBehavior::OnChar(c);
}

void CMaskedEdit::HandleKeyDown(int key)
{
    CMaskedBehavior::OnKeyDown(key);
}

void CMaskedEdit::HandlePaste()
{
    CMaskedBehavior::OnPaste();
}
