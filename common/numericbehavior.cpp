/*
 * Keeps an edit's text a well-formed number while the user types. OnChar and OnKeyDown read the
 * text and selection first, then either overwrite in place, refuse the key or let the edit insert
 * or delete as usual. After such an edit Reformat puts in the text that ValidText builds: it
 * filters out what the counts forbid, and FormatNumber adds the prefix and group separators. The
 * separator count has to be taken before the edit, because Reformat shifts the caret by the
 * difference.
 */
#include "common/numericbehavior.h"

#include "common/validedit.h"

#include <QLocale>

#include <cstdlib>

namespace {

// The locale's character where it is a single one, else the fallback.
QChar LocaleChar(const QString& text, QChar fallback)
{
    // The rules compare one character at a time, so a longer locale text could never match.
    return text.size() == 1 ? text[0] : fallback;
}

} // namespace

CNumericBehavior::CNumericBehavior(CValidEdit* edit, int maxWholeDigits, int maxDecimalPlaces)
    : CEditBehavior(edit), m_maxWholeDigits(std::abs(maxWholeDigits)), m_maxDecimalPlaces(maxDecimalPlaces),
      m_negativeAllowed(maxWholeDigits >= 0)
{
    const QLocale locale;
    m_negativeSign = LocaleChar(locale.negativeSign(), m_negativeSign);
    m_decimalPoint = LocaleChar(locale.decimalPoint(), m_decimalPoint);
    m_groupSeparator = LocaleChar(locale.groupSeparator(), m_groupSeparator);
}

// Reads the mask from its right end, so places met before the point count as decimals. "#,###.##"
// gives 2 decimals, the point at 5, groups of 5 - 1 - 1 = 3 and 4 whole digits. Negative numbers
// become allowed even if the constructor refused them, and a point or separator the mask lacks
// keeps its earlier character.
void CNumericBehavior::SetMask(const QString& mask)
{
    m_maxWholeDigits = 0;
    m_maxDecimalPlaces = 0;
    m_digitsInGroup = 0;
    m_negativeAllowed = true;
    m_prefix.clear();
    int places = 0;
    int pointAt = -1;
    for (int i = mask.size() - 1; i >= 0; --i) {
        const QChar c = mask[i];
        if (c == u'#') {
            if (pointAt < 0)
                ++m_maxDecimalPlaces;
            else
                ++m_maxWholeDigits;
            ++places;
        } else if ((c == u'.' || c == m_decimalPoint) && pointAt < 0) {
            m_decimalPoint = c;
            pointAt = i;
        } else if (c == u',' || c == m_groupSeparator) {
            // Only the rightmost separator sets the group size; those further left are skipped.
            if (m_digitsInGroup == 0) {
                m_groupSeparator = c;
                m_digitsInGroup = (pointAt >= 0 ? pointAt : mask.size()) - i - 1;
            }
        } else {
            m_prefix = mask.left(i + 1);
            break;
        }
    }
    // Without a point the loop counted each place as a decimal: "###" arrives here with 3 decimals
    // and leaves with 3 whole digits.
    if (pointAt < 0) {
        m_maxWholeDigits = places;
        m_maxDecimalPlaces = 0;
    }
    m_edit->RefreshText();
}

// Surplus whole digits are skipped but a surplus decimal ends the scan: with 3 whole digits and 2
// decimals, "1234.567" becomes "123.56". A sign counts only directly behind the prefix.
QString CNumericBehavior::ValidText(const QString& text) const
{
    QString number;
    int pointAt = -1;
    bool signKept = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == m_negativeSign && i == m_prefix.size() && m_negativeAllowed) {
            number += c;
            signKept = true;
        } else if (IsDigitChar(c)) {
            if (pointAt < 0) {
                if (number.size() < m_maxWholeDigits + (signKept ? 1 : 0))
                    number += c;
            } else {
                if (number.size() - pointAt - 1 >= m_maxDecimalPlaces)
                    break;
                number += c;
            }
        } else if (c == m_decimalPoint && pointAt < 0) {
            // Stopping here turns "12.7" into "12"; skipping just the point would give "127".
            if (m_maxDecimalPlaces == 0)
                break;
            pointAt = number.size();
            number += c;
        }
    }
    return FormatNumber(number);
}

QString CNumericBehavior::FormatNumber(const QString& number) const
{
    const int pointAt = number.indexOf(m_decimalPoint);
    QString whole = pointAt < 0 ? number : number.left(pointAt);
    if (m_digitsInGroup > 0) {
        const int first = whole.startsWith(m_negativeSign) ? 1 : 0;
        // Works from the right so that earlier insertions don't move later positions, and stops
        // before the first digit: "-123456" becomes "-123,456", not "-,123,456".
        for (int i = whole.size() - m_digitsInGroup; i > first; i -= m_digitsInGroup)
            whole.insert(i, m_groupSeparator);
    }
    // An empty number gets no prefix, so a cleared field stays empty.
    if (whole.isEmpty() && pointAt < 0)
        return whole;
    return m_prefix + whole + (pointAt < 0 ? QString() : number.mid(pointAt));
}

QString CNumericBehavior::Reduced(const QString& text) const
{
    QString number;
    for (QChar c : text) {
        if (IsDigitChar(c) || c == m_negativeSign || c == m_decimalPoint)
            number += c;
    }
    return number;
}

void CNumericBehavior::Reformat(int separatorsBefore)
{
    // Taken before setText, which moves the caret to the end.
    CEditSelection selection(m_edit);
    const QString valid = m_edit->GetValidText();
    const int start = selection.Start();
    // While the user erases or types within the prefix, the part up to the caret stays instead of
    // vanishing with the empty number.
    if (valid.isEmpty() && start <= m_prefix.size())
        m_edit->setText(m_prefix.left(start));
    else
        m_edit->setText(valid);
    const int separators = valid.count(m_groupSeparator);
    // Typing 4 after "123" leaves the caret at 4; "1,234" has one separator more, so it moves to
    // 5.
    if (separators != separatorsBefore && start > m_prefix.size())
        selection.Shift(separators - separatorsBefore);
    selection.Apply();
}

void CNumericBehavior::InsertChar(QChar c, bool forceReformat, int numberPoint, int separators)
{
    m_edit->DefaultChar(c);
    // A decimal digit leaves the point's index alone and needs no new format, while a sign put
    // before the number moves it.
    if (forceReformat || Reduced(m_edit->text()).indexOf(m_decimalPoint) != numberPoint)
        Reformat(separators);
}

void CNumericBehavior::OnChar(QChar c)
{
    const QString text = m_edit->text();
    const QString number = Reduced(text);
    const int textPoint = text.indexOf(m_decimalPoint);
    const int numberPoint = number.indexOf(m_decimalPoint);
    const int separators = text.count(m_groupSeparator);
    const int prefixLength = m_prefix.size();
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);

    // Within the prefix, its own next character steps over it, a number character completes it,
    // and others are dropped.
    if (start < prefixLength && c != EditChar::Backspace) {
        if (c == m_prefix[start]) {
            if (text.size() > start)
                m_edit->SelectAndReplace(start, start + 1, QString(c));
            else
                m_edit->DefaultChar(c);
        } else if (IsDigitChar(c) || c == m_negativeSign || c == m_decimalPoint) {
            // Complete the prefix; the character lands behind it.
            m_edit->SelectAndReplace(start, prefixLength, m_prefix.mid(start));
            m_edit->DefaultChar(c);
        }
        return;
    }

    if (c == m_negativeSign && m_negativeAllowed) {
        const bool negative = number.startsWith(m_negativeSign);
        if (start == prefixLength) {
            if (negative)
                m_edit->SelectAndReplace(start, start + 1, QString(c));
            else
                InsertChar(c, false, numberPoint, separators);
            return;
        }
        // Typed anywhere else, the sign toggles and the caret stays put.
        CEditSelection selection(m_edit);
        if (negative) {
            m_edit->SelectAndReplace(prefixLength, prefixLength + 1, QString());
            selection.Shift(-1);
        } else {
            m_edit->SelectAndReplace(prefixLength, prefixLength, QString(c));
            selection.Shift(1);
        }
        selection.Apply();
        return;
    }

    if (c == m_decimalPoint && m_maxDecimalPlaces > 0) {
        // A second point only moves the caret behind the existing one.
        if (textPoint >= 0)
            m_edit->SetSel(textPoint + 1, textPoint + 1);
        else
            InsertChar(c, false, numberPoint, separators);
        return;
    }

    // In "1.25" with 2 decimals, a digit typed at 2 or 3 overwrites; at 4, past the last decimal,
    // it is ignored.
    if (IsDigitChar(c) && textPoint >= 0 && start > textPoint) {
        const int decimals = number.size() - numberPoint - 1;
        if (decimals < m_maxDecimalPlaces)
            InsertChar(c, false, numberPoint, separators);
        else if (start <= textPoint + m_maxDecimalPlaces)
            m_edit->SelectAndReplace(start, start + 1, QString(c));
        return;
    }

    if (IsDigitChar(c)) {
        const int sign = number.startsWith(m_negativeSign) ? 1 : 0;
        // The caret stands behind a full whole part, such as 5 in "9,999" with 4 digits allowed:
        // nothing is left to overwrite.
        if (start == prefixLength + sign + m_maxWholeDigits + separators)
            return;
        const int wholeLength = numberPoint < 0 ? number.size() : numberPoint;
        if (wholeLength >= sign + m_maxWholeDigits) {
            // The whole part is full: the digit overwrites.
            m_edit->SendDeleteKey();
            m_edit->SetSel(start, start);
            m_edit->ReplaceSel(QString(c));
        } else {
            // Forced because without a point its index stays -1, and a new digit would not be
            // regrouped.
            InsertChar(c, true, numberPoint, separators);
        }
        return;
    }

    // Control characters go through to the edit; printable ones that no rule above took are
    // dropped.
    if (!c.isPrint())
        InsertChar(c, true, numberPoint, separators);
}

void CNumericBehavior::OnKeyDown(int key)
{
    if (key != Qt::Key_Delete) {
        m_edit->DefaultKeyDown();
        return;
    }
    const int length = m_edit->text().size();
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);
    // With a number behind it the prefix can't be deleted piecemeal, only in a selection that runs
    // to the end of the text.
    if (start < m_prefix.size() && length > m_prefix.size()) {
        if (end == length)
            m_edit->DefaultKeyDown();
        return;
    }
    const int separators = m_edit->text().count(m_groupSeparator);
    m_edit->DefaultKeyDown();
    Reformat(separators);
    if (end == length)
        m_edit->SetSel(start, start);
}
