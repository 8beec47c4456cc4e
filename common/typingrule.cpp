/*
 * Filters what is typed into a number box and separately judges the finished text. KeepTypedChars
 * looks at characters alone and puts the last accepted text back when a foreign one appears, so
 * half-typed numbers pass. IsNumberOfForm checks sign, places and decimals, and FormUnits builds
 * on it to turn a decimal text into a whole count of its smallest unit, without floating point.
 * The NumberForm they judge by can come from a register's range or from a '#' mask.
 */
#include "common/typingrule.h"
#include "common/droppedkey.h"
#include "platform/atoi.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

bool IsNumberMask(const QString& mask)
{
    const qsizetype point = mask.indexOf(u'.');
    // The empty test comes first because front() and back() need a character. The '#' count plus
    // the point must equal the length, so any other character fails: "##,#" counts 3 against a
    // size of 4.
    return !mask.isEmpty() && mask.front() == u'#' && mask.back() == u'#' && mask.count(u'.') <= 1
        && mask.count(u'#') + (point < 0 ? 0 : 1) == mask.size();
}

NumberForm MaskForm(const QString& mask)
{
    const qsizetype point = mask.indexOf(u'.');
    NumberForm form;
    // For "###.##" the point is at 3 and the size is 6, which gives 3 places and 6 - 3 - 1 = 2
    // decimals.
    form.places = int(point < 0 ? mask.size() : point);
    form.decimals = int(point < 0 ? 0 : mask.size() - point - 1);
    return form;
}

NumberForm RegisterForm(int decimals, bool negatives)
{
    NumberForm form;
    form.decimals = std::max(decimals, 0);
    const qlonglong largest = negatives ? 32768 : 65535;
    // Both limits have five digits, so one decimal leaves four places, and five or more decimals
    // still leave one.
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
    // The caret moves back by as much as the text grew: "12" turned into "1x2" has its caret at 2,
    // and 2 - (3 - 2) = 1. The clamp keeps it inside accepted when the two texts differ by more
    // than one edit.
    const int caret = std::clamp(edit->cursorPosition() - int(text.size() - accepted.size()), 0, int(accepted.size()));
    {
        // Without the blocker, putting the text back would emit textChanged and run the filter
        // again.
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
        // Only one sign is taken off; a second '-' stays in whole and fails the digit test.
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
    // An empty part passes, which is what lets an unfinished "-" or "5." through.
    return digits(whole) && digits(fraction);
}

std::optional<qlonglong> FormUnits(const QString& text, const NumberForm& form)
{
    if (form.base != 10)
        return std::nullopt;
    // The shape first, whatever the places and decimals: the zeros set aside
    // below are then zeros of a number.
    NumberForm anyLength = form;
    anyLength.places = -1;
    anyLength.decimals = std::numeric_limits<int>::max();
    if (!IsNumberOfForm(text, anyLength) || std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int decimals = std::max(form.decimals, 0);
    const bool negative = text.startsWith(u'-');
    const QStringView rest = QStringView(text).mid(negative ? 1 : 0);
    const qsizetype point = rest.indexOf(u'.');
    QStringView whole = point < 0 ? rest : rest.left(point);
    QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    while (fraction.size() > decimals && fraction.back() == u'0')
        fraction.chop(1);
    QString kept = negative ? QStringLiteral("-") : QString();
    kept += whole;
    // The point stays even when its fraction was trimmed away, so "5.0" becomes "5." and a form
    // without decimals refuses it.
    if (point >= 0)
        kept += u'.' + fraction.toString();
    constexpr qsizetype kMostDigits = 18; // a qlonglong holds them all
    // The decimals count in full because the loop below pads missing ones with zeros. Checked
    // before the loops, the limit keeps units from overflowing.
    if (!IsNumberOfForm(kept, form) || whole.size() + decimals > kMostDigits)
        return std::nullopt;
    qlonglong units = 0;
    for (const QChar c : whole)
        units = units * 10 + c.digitValue();
    // "-2.5" at two decimals runs 2, 25, 250 and returns -250.
    for (qsizetype i = 0; i < decimals; ++i)
        units = units * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    return negative ? -units : units;
}
