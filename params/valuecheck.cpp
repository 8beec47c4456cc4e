#include "params/valuecheck.h"
#include "common/typingrule.h"
#include "params/pageresources.h"
#include "params/parampage.h"
#include "params/valuetext.h"
#include "platform/stringtable.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kRegisterMax = 0xFFFF;

bool BeginsWithDash(const QString& text) { return !text.isEmpty() && text[0] == u'-'; }

// The form of the values the limits take: their decimals, a sign where
// they reach below 0, the places of a register or of a wider bound (a value
// of two registers), leading zeros aside; or the width of the check's field,
// which keeps the text as typed, leading zeros too.
NumberForm FormOf(const Limits& limits, int places)
{
    NumberForm form = RegisterForm(limits.decimals, std::isfinite(limits.lo) && limits.lo < 0);
    if (places > 0) {
        form.places = places;
        form.field = true;
        return form;
    }
    for (const double bound : {limits.lo, limits.hi})
        if (std::isfinite(bound))
            form.places = std::max(form.places, int(QString::number(qlonglong(std::fabs(bound))).size()));
    return form;
}

// A list's value: one of its items through the row's map. A list the
// bundle gives no items for cannot be judged here; the family's rule still
// holds.
bool IsListed(const PageDef& page, const ParamRow& row, const QString& text, const ValueRules& rules)
{
    bool whole = false;
    const int value = text.trimmed().toInt(&whole);
    if (!whole)
        return false;
    const qsizetype items = PageItems(page.templateId, row.id).size();
    if (items == 0)
        return rules.TextToRegister(row.reg, text).has_value();
    const int item = row.map.Item(value);
    return item >= 0 && item < items && row.map.Value(item) == value;
}

// Digit lists: every character a digit its list offers, no more digits than
// lists (a text filled from the right may have fewer), within 16 bits.
bool IsDigitValue(const PageDef& page, const ParamRow& row, const QString& text)
{
    const qsizetype count = row.digitCount;
    if (text.isEmpty() || text.size() > count || (!row.digitsFromRight && text.size() != count))
        return false;
    const qsizetype shift = count - text.size();
    int value = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c.digitValue();
        const qsizetype items = PageItems(page.templateId, row.digitIds[size_t(i + shift)]).size();
        if (digit >= items && items > 0)
            return false;
        value = value * row.digitBase + digit;
        if (value > kRegisterMax)
            return false;
    }
    return true;
}

// A list on the last digit, the digits before it kept as they stand.
bool IsKeptDigitsValue(const PageDef& page, const ParamRow& row, const QString& text)
{
    if (text.size() != row.keptDigits + 1)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    const qsizetype items = PageItems(page.templateId, row.id).size();
    return text.toInt() <= kRegisterMax && (items == 0 || text.back().digitValue() < items);
}

// An int or unsigned edit: a whole number its exchange takes, within the
// exchange's bounds and the row's range.
bool IsNumberValue(const ParamRow& row, const QString& text, const ValueRules& rules)
{
    return MemberValue(row, text) && TestText(text.trimmed(), RowRange(row), rules)
           && rules.TextToRegister(row.reg, text.trimmed());
}

// An edit's text: within the row's range, and a value of the parameter
// unless the range keeps it as a placeholder.
bool IsTextValue(const ParamRow& row, const QString& text, const ValueRules& rules)
{
    const Check range = RowRange(row);
    if (!TestText(text, range, rules))
        return false;
    return IsPlaceholder(text, range) || rules.TextToRegister(row.reg, text).has_value();
}

} // namespace

std::optional<qlonglong> MemberValue(const ParamRow& row, const QString& text)
{
    const QString number = text.trimmed();
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    const bool isUnsigned = row.control == ControlKind::UIntEdit;
    if (!ok || (isUnsigned && number.startsWith(u'-')) || value < (isUnsigned ? 0 : INT_MIN)
        || value > (isUnsigned ? qlonglong(UINT_MAX) : qlonglong(INT_MAX)))
        return std::nullopt;
    if (row.exchangeBounded && (value < row.exchangeMin || value > row.exchangeMax))
        return std::nullopt;
    return value;
}

bool IsPlaceholder(const QString& text, const Check& check)
{
    return check.tested
           && ((check.skipDash && BeginsWithDash(text)) || (check.passText && text == QLatin1String(check.passText)));
}

std::optional<QString> TestText(const QString& text, const Check& check, const ValueRules& rules)
{
    if (!check.tested)
        return text;
    if (IsPlaceholder(text, check))
        return text;
    if (check.dashRefused && BeginsWithDash(text))
        return std::nullopt;
    if (!check.hex && !IsNumberText(text))
        return std::nullopt; // "", "-", "." and the like are no 0
    const auto chosen = rules.Choose(check.limits);
    if (!chosen.value)
        return std::nullopt; // a drive value the row has no range for
    if (!chosen.tested)
        return text;
    const Limits& limits = *chosen.value;
    // A point or a decimal more than the limits keep, a sign where they hold
    // no negative value, a place too many: no value of them, never a
    // rounded or cut one. Zeros at the end change no value ("6.00" of a
    // 0.01 Hz data file in the 0.1 Hz mode), nor do zeros in front ("0148.00").
    if (!check.hex && !IsNumberOfForm(WithoutSurplusZeros(text.trimmed(), limits.decimals), FormOf(limits, check.places)))
        return std::nullopt;
    if (check.hex) {
        const QString highest = QString::number(qlonglong(limits.hi), 16);
        bool ok = !text.isEmpty() && text.size() <= highest.size();
        for (const QChar c : text)
            ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
        const int v = ok ? text.toInt(nullptr, 16) : -1;
        return ok && v >= limits.lo && v <= limits.hi ? std::optional<QString>(text) : std::nullopt;
    }
    if (limits.decimals == 0) {
        const int v = CAtoi(text);
        if ((v < limits.lo || v > limits.hi) && !(check.zeroPasses && v == 0))
            return std::nullopt;
        return check.keepText ? text : QString::number(v);
    }
    double v = CAtof(text);
    if (check.singlePrecision)
        v = double(float(v));
    if (!InRange(v, limits.lo, limits.hi, check.tolerance))
        return std::nullopt;
    return check.keepText ? text : FormatFixed(v, limits.decimals);
}

Check RowRange(const ParamRow& row)
{
    // A field of a few digits takes no more than it has.
    const auto inField = [&row](Check check) {
        if (row.filter.maxLength > 0)
            check.places = row.filter.maxLength;
        return check;
    };
    if (row.validate.tested)
        return inField(row.validate);
    if (row.write.tested)
        return inField(row.write);
    switch (row.filter.kind) {
    case FilterKind::Decimal:
    case FilterKind::Digits:
    case FilterKind::Whole:
    case FilterKind::Range: return inField(Tested(row.filter.limits).KeepText());
    case FilterKind::None:
    case FilterKind::Custom: break;
    }
    return Untested();
}

std::optional<QString> RangeLimitsText(const ParamRow& row, const ValueRules& keys)
{
    const Check range = RowRange(row);
    const auto chosen = keys.Choose(range.limits);
    const Limits* limits = chosen.tested ? chosen.value : nullptr;
    if (!range.tested || !limits || !std::isfinite(limits->lo) || !std::isfinite(limits->hi))
        return std::nullopt;
    return FormatFixed(limits->lo, limits->decimals) + u'~' + FormatFixed(limits->hi, limits->decimals);
}

std::optional<QString> RangeStaticText(const ParamRow& row, const ValueRules& keys)
{
    const Keyed<RangeLabel>& label = row.rangeText.label;
    const RangeLabel* chosen = keys.Choose(label).value;
    if (!chosen)
        return std::nullopt;
    if (chosen->ofRange)
        return RangeLimitsText(row, keys);
    if (chosen->stringId)
        return LoadString(chosen->stringId);
    if (chosen->text)
        return QString::fromUtf8(chosen->text);
    return std::nullopt;
}

std::optional<QString> TestRowText(const ParamRow& row, const QString& text, const ValueRules& rules)
{
    std::optional<QString> passed = TestText(text, RowRange(row), rules);
    if (passed && row.write.tested)
        passed = TestText(text, row.write, rules);
    return passed;
}

bool KeyedOn(const ParamRow& row, DriveKey key)
{
    for (const DriveKey on : {row.shown.on, row.stored.on, row.filter.limits.on, row.write.limits.on,
                              row.validate.limits.on, row.rangeText.label.on})
        if (on == key)
            return true;
    return false;
}

bool IsRowValue(const PageDef& page, int row, const QString& text, const ValueRules& rules)
{
    const ParamRow& r = page.rows[size_t(row)];
    if (r.readOnly)
        return true;
    switch (r.control) {
    case ControlKind::Combo:
        return r.keptDigits > 0 ? IsKeptDigitsValue(page, r, text) : IsListed(page, r, text, rules);
    case ControlKind::DigitCombos: return IsDigitValue(page, r, text);
    case ControlKind::IntEdit:
    case ControlKind::UIntEdit: return IsNumberValue(r, text, rules);
    case ControlKind::TextEdit: break;
    }
    return IsTextValue(r, text, rules);
}

ParamValueRule::ParamValueRule(std::vector<const PageDef*> pages, EntryRegister entryRegister)
    : m_pages(std::move(pages))
    , m_entryRegister(entryRegister)
{
}

std::optional<ParamValueRule::RowRef> ParamValueRule::RowOf(int group, int entry) const
{
    for (const PageDef* page : m_pages) {
        const int row = entry - page->entryBase;
        if (page->group == group && row >= 0 && row < int(page->rows.size()))
            return RowRef {page, row};
    }
    return std::nullopt;
}

bool ParamValueRule::IsValue(int group, int entry, const QString& text, const ValueRules& rules) const
{
    if (const std::optional<RowRef> at = RowOf(group, entry))
        return IsRowValue(*at->page, at->row, text, rules);
    // An entry the family names no register for is its writers' to refuse.
    const int reg = m_entryRegister(group, entry);
    return reg < 0 || rules.TextToRegister(reg, text).has_value();
}

std::optional<int> ParamValueRule::FirstRefused(int group, std::span<const int> entries, std::span<const QString> values,
                                                const ValueRules& rules) const
{
    for (const int entry : entries)
        if (entry >= 0 && size_t(entry) < values.size() && !IsValue(group, entry, values[size_t(entry)], rules))
            return entry;
    return std::nullopt;
}
