#include "common/decimalmaskedit.h"

CDecimalMaskEdit::CDecimalMaskEdit(const QString& mask, QWidget* parent) : CMaskedEdit(mask, parent) {}

void CDecimalMaskEdit::HandleChar(QChar c)
{
    if (TypeBeyondMask(c))
        return;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const QString& mask = GetMask();
    if (mask[start] != u'#') {
        TypeAtLiteral(c, start);
        return;
    }
    if (c == u'.') {
        PadWholePart(start);
        return;
    }
    if (!IsDigitChar(c))
        return;
    const int length = text().size();
    if (start >= length) {
        DefaultChar(c);
        return;
    }
    // The place to fill is judged on the text as it was before the Delete.
    const int replaceEnd = start < end ? end : length < mask.size() ? start : start + 1;
    SendDeleteKey();
    PutDigit(start, replaceEnd, c);
}

void CDecimalMaskEdit::PadWholePart(int start)
{
    const int point = GetMask().indexOf(u'.');
    if (point < 0 || start >= point)
        return;
    const int zeros = point - start;
    int caret = start;
    for (int i = 0; i < zeros; ++i) {
        SetText(QLatin1Char('0') + text());
        ++caret;
    }
    SetSel(caret, caret + zeros - 1);
    SendChar(u'.');
}
