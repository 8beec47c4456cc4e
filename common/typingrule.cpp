#include "common/typingrule.h"

#include <algorithm>
#include <cmath>

namespace {
// Values are counted in units of the form's last decimal; beyond this no
// box holds a number.
constexpr double kUnitsBound = 1e15;

// The digits' value in the base; -1 when a character is no digit of it.
double DigitsValue(const QString& digits, int base)
{
    double value = 0;
    for (const QChar c : digits) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0 || digit >= base)
            return -1;
        value = value * base + digit;
    }
    return value;
}

double Power(int base, int exponent)
{
    double p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= base;
    return p;
}
} // namespace

NumberForm MaskForm(const QString& mask)
{
    const qsizetype point = mask.indexOf(u'.');
    NumberForm form;
    form.places = int(point < 0 ? mask.size() : point);
    form.decimals = int(point < 0 ? 0 : mask.size() - point - 1);
    return form;
}

bool CanBecomeValue(const QString& text, double lo, double hi, const NumberForm& form)
{
    const int base = form.base == 16 ? 16 : 10;
    const int decimals = base == 10 ? std::max(form.decimals, 0) : 0;
    const double scale = Power(base, decimals);
    const double loUnits = std::isfinite(lo) ? std::ceil(lo * scale - 1e-6) : -kUnitsBound;
    const double hiUnits = std::isfinite(hi) ? std::floor(hi * scale + 1e-6) : kUnitsBound;
    if (loUnits > hiUnits)
        return false;

    // The magnitudes a value of the text's sign may have.
    QString rest = text;
    const bool negative = rest.startsWith(u'-');
    if (negative)
        rest.remove(0, 1);
    if (negative && loUnits >= 0)
        return false;
    const double from = negative ? std::max(0.0, -hiUnits) : std::max(0.0, loUnits);
    const double to = negative ? -loUnits : hiUnits;
    if (to < from)
        return false;
    const auto reaches = [&](double least, double most) { return least <= to && most >= from; };

    const qsizetype point = rest.indexOf(u'.');
    if (point >= 0 && base != 10)
        return false;
    const QString whole = point < 0 ? rest : rest.left(point);
    const QString fraction = point < 0 ? QString() : rest.mid(point + 1);
    const double wholeValue = DigitsValue(whole, base);
    if (wholeValue < 0 || DigitsValue(fraction, base) < 0)
        return false;
    if (form.places >= 0 && whole.size() > form.places)
        return false;

    if (point >= 0) {
        if (fraction.size() > decimals)
            return false;
        const int open = decimals - int(fraction.size());
        const double least = (wholeValue * Power(base, int(fraction.size())) + DigitsValue(fraction, base)) * Power(base, open);
        return reaches(least, least + Power(base, open) - 1);
    }
    if (whole.isEmpty())
        return form.places < 0 || reaches(0, Power(base, form.places) * scale - 1);
    // More whole digits may follow: as many as the box has places left (all
    // of them in a filled field), none after a lone 0 whose zeros stand for
    // nothing (it goes on with the point only).
    const bool extends = form.zeros != NumberForm::Zeros::Dropped || wholeValue > 0;
    const int freePlaces = form.places < 0 ? 64 : form.places - int(whole.size());
    const int fewest = form.zeros == NumberForm::Zeros::Filled ? freePlaces : 0;
    for (int more = fewest; more <= freePlaces; ++more) {
        const double step = Power(base, more) * scale;
        const double least = wholeValue * step;
        if (reaches(least, least + step - 1))
            return true;
        if (!extends || least > to)
            break;
    }
    return false;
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

bool IsNumberOfForm(const QString& text, const NumberForm& form)
{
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
    if (form.places >= 0 && whole.size() > form.places)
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

QString TypedPart(const QString& text, int caret, int fieldLength)
{
    if (text.size() < fieldLength || caret >= text.size())
        return text;
    return text.left(std::max(caret, 0));
}
