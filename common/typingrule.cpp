#include "common/typingrule.h"
#include "common/droppedkey.h"
#include "platform/atoi.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

NumberForm MaskForm(const QString& mask)
{
    const qsizetype point = mask.indexOf(u'.');
    NumberForm form;
    form.places = int(point < 0 ? mask.size() : point);
    form.decimals = int(point < 0 ? 0 : mask.size() - point - 1);
    return form;
}

NumberForm RegisterForm(int decimals, bool negatives)
{
    NumberForm form;
    form.decimals = std::max(decimals, 0);
    const qlonglong largest = negatives ? 32768 : 65535;
    form.places = std::max(int(QString::number(largest).size()) - form.decimals, 1);
    form.negatives = negatives;
    return form;
}

bool IsNumberChar(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; }

bool IsHexDigitChar(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

bool IsNumberCharacters(QStringView text, int base)
{
    return std::all_of(text.begin(), text.end(), base == 16 ? IsHexDigitChar : IsNumberChar);
}

bool KeepTypedChars(QLineEdit* edit, QString& accepted, bool (*allowed)(QChar), const QString& range)
{
    const QString text = edit->text();
    if (std::all_of(text.begin(), text.end(), allowed)) {
        accepted = text;
        return true;
    }
    const int caret = std::clamp(edit->cursorPosition() - int(text.size() - accepted.size()), 0, int(accepted.size()));
    {
        const QSignalBlocker blocker(edit);
        edit->setText(accepted);
        edit->setCursorPosition(caret);
    }
    NoteDroppedKey(edit, range);
    return false;
}

bool IsNumberOfForm(const QString& text, const NumberForm& form)
{
    // Zeros before a number change nothing, but a reader keeps no more than
    // this: a longer text is refused, never cut.
    if (text.size() > kMaxNumberChars)
        return false;
    const int base = form.base == 16 ? 16 : 10;
    const int decimals = base == 10 ? std::max(form.decimals, 0) : 0;
    QStringView rest(text);
    if (rest.startsWith(u'-')) {
        if (!form.negatives)
            return false;
        rest = rest.mid(1);
    }
    const qsizetype point = rest.indexOf(u'.');
    if (point >= 0 && decimals == 0)
        return false;
    const QStringView whole = point < 0 ? rest : rest.left(point);
    const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
    qsizetype zeros = 0;
    while (!form.field && zeros < whole.size() && whole[zeros] == u'0')
        ++zeros;
    if (form.places >= 0 && whole.size() - zeros > form.places)
        return false;
    if (fraction.size() > decimals)
        return false;
    const auto digits = [base](QStringView part) {
        for (const QChar c : part) {
            const bool decimal = c >= u'0' && c <= u'9';
            if (!decimal && !(base == 16 && c >= u'A' && c <= u'F'))
                return false;
        }
        return true;
    };
    return digits(whole) && digits(fraction);
}
