#include "common/multimaskedit.h"
#include "common/typingrule.h"

#include <algorithm>

namespace {
constexpr int kAnyLength = 32767; // the line edit's own limit
}

CMultiMaskEdit::CMultiMaskEdit(QWidget* parent)
    : CValidEdit(parent), m_numeric(this, 9, 4), m_masked(this), m_active(&m_numeric)
{
}

void CMultiMaskEdit::SetMask(const QString& mask)
{
    if (!mask.contains(u'#')) {
        m_active = nullptr;
        setMaxLength(mask.size());
        return;
    }
    setMaxLength(kAnyLength);
    // A number's mask ("###.##", "###") holds what was typed, as every box
    // of a number does, whatever point the locale has.
    if (!IsNumberMask(mask) && IsNumericMask(mask)) {
        m_active = &m_numeric;
        m_numeric.SetMask(mask);
    } else {
        m_active = &m_masked;
        m_masked.SetMask(QString());
        m_masked.SetMask(mask);
    }
}

bool CMultiMaskEdit::IsNumericMask(const QString& mask) const
{
    // Judged with the point and separator the number rules hold now: the
    // locale's, or those an earlier numeric mask set.
    const QString rest = mask.mid(mask.indexOf(u'#') + 1);
    if (!rest.isEmpty() && !rest.endsWith(u'#'))
        return false;
    return std::all_of(rest.begin(), rest.end(), [this](QChar c) {
        return c == u'#' || c == m_numeric.DecimalPoint() || c == m_numeric.GroupSeparator();
    });
}

QString CMultiMaskEdit::ValidText(const QString& text) const
{
    return m_active ? m_active->ValidText(text) : text;
}

void CMultiMaskEdit::HandleChar(QChar c)
{
    if (m_active)
        m_active->OnChar(c);
    else
        DefaultChar(c);
}

void CMultiMaskEdit::HandleKeyDown(int key)
{
    if (m_active)
        m_active->OnKeyDown(key);
    else
        DefaultKeyDown();
}

void CMultiMaskEdit::HandlePaste()
{
    if (m_active)
        m_active->OnPaste();
    else
        OnPaste();
}
