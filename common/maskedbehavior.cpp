/*
 * Decides what each key, a Delete and a paste may do to an edit's text so that it keeps the shape
 * of its mask. Fields with a number's mask branch off early and take keys through TypeIntoNumber.
 * For other masks OnChar lets TypeBeyondMask take the cases without a mask place, then goes by the
 * mask character at the caret. Some steps send a further key to the edit instead of changing the
 * text themselves.
 */
#include "common/maskedbehavior.h"

#include "common/typingrule.h"
#include "common/validedit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace {
constexpr QChar kDigitPlace = u'#';
}

CMaskedBehavior::CMaskedBehavior(CValidEdit* edit, const QString& mask) : CEditBehavior(edit), m_mask(mask) {}

void CMaskedBehavior::SetMask(const QString& mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    m_edit->RefreshText();
}

bool CMaskedBehavior::HoldsNumber() const { return IsNumberMask(m_mask); }

QString CMaskedBehavior::ValidText(const QString& text) const
{
    return HoldsNumber() ? text : MaskText(text);
}

QString CMaskedBehavior::MaskText(const QString& text) const
{
    if (m_mask.isEmpty())
        return text;
    QString result;
    int m = 0;
    for (QChar c : text) {
        if (m >= m_mask.size())
            break;
        if (IsDigitChar(c)) {
            // A digit skips ahead to the next '#' and takes the literals on the way with it:
            // "1234" in "##-##" gives "12-34". Without a further digit no literal is added, so
            // "12" stays "12".
            while (m < m_mask.size() && m_mask[m] != kDigitPlace)
                result += m_mask[m++];
            if (m >= m_mask.size())
                break;
            result += c;
        } else if (c != m_mask[m] || c == kDigitPlace) {
            // A '#' in the text is no digit: it does not fill a digit place.
            break;
        } else {
            result += c;
        }
        ++m;
    }
    return result;
}

void CMaskedBehavior::TypeIntoNumber(QChar c)
{
    if (!c.isPrint()) {
        m_edit->DefaultChar(c);
        return;
    }
    if (!IsNumberChar(c)) {
        m_edit->NoteRefusedKey();
        return;
    }
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);
    const QString text = m_edit->text();
    if (start != end || start >= text.size() || text.size() < m_mask.size()) {
        m_edit->DefaultChar(c);
        return;
    }
    // Here the text is full and the caret stands inside it. In "12.34" a 5 typed on the point goes
    // to position 3 and gives "12.54"; a point that is the last character leaves an empty range,
    // and the digit is appended.
    const int at = IsDigitChar(c) && text[start] == u'.' ? start + 1 : start;
    m_edit->SelectAndReplace(at, std::min<int>(at + 1, text.size()), QString(c));
}

bool CMaskedBehavior::TypeBeyondMask(QChar c)
{
    if (m_mask.isEmpty()) {
        m_edit->DefaultChar(c);
        return true;
    }
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);
    if (start >= m_mask.size() && c != EditChar::Backspace)
        return true;
    if (!c.isPrint()) {
        // Backspace in the middle would move the literals: it deletes
        // forward under the Delete rule instead.
        if (c == EditChar::Backspace && start != m_edit->text().size())
            m_edit->SendDeleteKey();
        else
            m_edit->DefaultChar(c);
        return true;
    }
    return false;
}

void CMaskedBehavior::TypeAtLiteral(QChar c, int start)
{
    const QString text = m_edit->text();
    const QChar literal = m_mask[start];
    if (c == literal) {
        if (start >= text.size()) {
            m_edit->DefaultChar(c);
            return;
        }
        // Where the literal already stands the caret steps over it; typing
        // it in again would break the shape.
        const bool insert = text.size() < m_mask.size() && text[start] != literal;
        m_edit->SelectAndReplace(start, insert ? start : start + 1, QString(c));
        return;
    }
    if (!IsDigitChar(c))
        return;
    const int digitPlace = m_mask.indexOf(kDigitPlace, start);
    if (digitPlace < 0)
        return;
    // In "##-##" a 3 typed after "12" first puts in the "-" and is then sent again, to meet a
    // digit place this time.
    m_edit->SelectAndReplace(start, digitPlace, m_mask.mid(start, digitPlace - start));
    m_edit->SendChar(c);
}

void CMaskedBehavior::PutDigit(int start, int end, QChar digit)
{
    // The replacement is tried on a copy. In "##-##", a 9 inserted at 1 into "12-3" would give
    // "192-3", which the mask cuts to "19-2"; the two differ, so the 9 overwrites one character
    // and gives "19-3".
    QString result = m_edit->text();
    end = std::min<int>(end, result.size());
    result.replace(start, end - start, digit);
    if (ValidText(result) != result)
        end = start + 1;
    m_edit->SelectAndReplace(start, end, QString(digit));
}

void CMaskedBehavior::OnChar(QChar c)
{
    if (HoldsNumber()) {
        TypeIntoNumber(c);
        return;
    }
    if (TypeBeyondMask(c))
        return;
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);
    // The index is in range: TypeBeyondMask has already handled an empty mask and a caret at or
    // past the mask's end, Backspace included.
    if (m_mask[start] != kDigitPlace) {
        TypeAtLiteral(c, start);
        return;
    }
    if (!IsDigitChar(c))
        return;
    if (start >= m_edit->text().size()) {
        m_edit->DefaultChar(c);
        return;
    }
    m_edit->SendDeleteKey();
    // Measured after the Delete key, which may have shortened the text: with a place free the
    // digit is inserted, in a full text it overwrites.
    const int length = m_edit->text().size();
    PutDigit(start, start < end ? end : length < m_mask.size() ? start : start + 1, c);
    // A '.' literal right behind the digit is typed over at once.
    m_edit->SendChar(u'.');
}

void CMaskedBehavior::OnKeyDown(int key)
{
    if (key != Qt::Key_Delete || HoldsNumber()) {
        m_edit->DefaultKeyDown();
        return;
    }
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);
    // In "12-34" Delete works with the caret before the 4 or with "34" selected; with the caret
    // before the 1 it does nothing.
    const int length = m_edit->text().size();
    if (end == length || (start == end && start == length - 1))
        m_edit->DefaultKeyDown();
}

void CMaskedBehavior::OnPaste()
{
    if (HoldsNumber() && !IsNumberCharacters(QGuiApplication::clipboard()->text())) {
        m_edit->NoteRefusedKey();
        return;
    }
    CEditBehavior::OnPaste();
}
