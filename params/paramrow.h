#pragma once
// The row table of a parameter page: one ParamRow per row, in row order,
// saying everything the page engine needs to show, filter, check, write and
// store that row. A row states its parameter (the register), its control
// and ids, its typing filter, its write and validation ranges, its range
// text and its own rules; the register's scale and the decimals of its value
// text come from the family's one description of the parameter
// (FamilyPolicy::ValueDecimals, TextToRegister), which the group readers and
// writers use too. What a table cannot say is a hook of a page class
// (parampage.h). Rows are built with the constexpr helpers at the end:
//
//   ComboRow(0x0000, 1025)
//   DecimalRow(0x000C, 1035, Limits {0.1, 109.0, 1}).Typing(D(0.1, 109.0, 1))
//
// Numbers: a value text is a number as a whole (valuetext.h); limits with 0
// decimals are whole numbers (integer bounds); with 1 to 3 decimals the
// number is tested against the bounds widened by a small tolerance.
#include "params/keyed.h"

#include <array>
#include <limits>
#include <span>

struct WritePlan;

struct Limits {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    int decimals = 0; // the format a value within the limits takes
};

// The row's value control, each kind one strategy of the engine.
enum class ControlKind {
    Combo,       // a drop-down list; the value is its (mapped) item index
    DigitCombos, // several one-digit lists forming one value
    TextEdit,    // an edit exchanged as text
    IntEdit,     // an edit exchanged with an int: a text that is no integer fails the exchange
    UIntEdit,    // an edit exchanged with an unsigned int
};

// How a text is shown and stored.
enum class TextRule {
    Format,    // the value in the row's decimals
    Unchanged, // the text as it stands
    KeepDash,  // a text beginning with '-' as it stands, any other in the row's decimals
};

// The keystroke filter of an edit, run on every change of its text: the
// text stands while each character can be part of a number (digits, the
// point, '-'), whatever its decimals, sign and range (OK and the write
// button judge those, with the row's range); any other character gives way
// to the text before it. The kinds differ in the value the row holds.
enum class FilterKind {
    None,    // no limits of its own (the typing rule holds all the same)
    Decimal, // a number of the limits' decimals
    Digits,  // a whole number (a text edit)
    Whole,   // a whole number, an int or unsigned edit's member following it
    Range,   // a whole number held as text
    Custom,  // the page's OnChangeCustom
};

struct Filter {
    FilterKind kind = FilterKind::None;
    Keyed<Limits> limits = Always(Limits {}); // the row's range where it has no check of its own
    int maxLength = 0;                        // digits at most, a field's length (0: a register's places)

    constexpr Filter MaxLength(int n) const { Filter f = *this; f.maxLength = n; return f; }
};

// A range test: the write button's before it sends, or ValidatePage's.
struct Check {
    bool tested = false;
    Keyed<Limits> limits = Always(Limits {}); // and the format a passing value takes
    bool keepText = false;         // a passing text is not re-formatted (sent or kept as typed)
    bool dashRefused = false;      // a text beginning with '-' fails first
    bool skipDash = false;         // a text beginning with '-' passes untested and unchanged
    bool singlePrecision = false;  // the value is held as a float
    bool zeroPasses = false;       // a whole number 0 (a value left unset) passes besides the range
    const char* passText = nullptr; // a text equal to this (a placeholder) passes untested and unchanged
    bool hex = false;              // upper-case hexadecimal digits, no more than the upper bound has
    int places = 0;                // a field's digits before the point, leading zeros too (0: a register's, zeros aside)
    double tolerance = 0.000001;

    constexpr Check KeepText() const { Check c = *this; c.keepText = true; return c; }
    constexpr Check DashRefused() const { Check c = *this; c.dashRefused = true; return c; }
    constexpr Check SkipDash() const { Check c = *this; c.skipDash = true; return c; }
    constexpr Check SinglePrecision() const { Check c = *this; c.singlePrecision = true; return c; }
    constexpr Check Tolerance(double t) const { Check c = *this; c.tolerance = t; return c; }
    constexpr Check ZeroPasses() const { Check c = *this; c.zeroPasses = true; return c; }
    constexpr Check Passes(const char* text) const { Check c = *this; c.passText = text; return c; }
    constexpr Check Hex() const { Check c = *this; c.hex = true; return c; }
};

// A range static's text: a string of the tool's table, a fixed text of the
// page, or the row's own range ("lo~hi" in the range's decimals); none of
// them leaves the template's text.
struct RangeLabel {
    unsigned stringId = 0;
    const char* text = nullptr;
    bool ofRange = false;
};

// A static of the page whose text the page sets when it opens.
struct RangeText {
    int staticId = 0;              // 0: none
    const char* templateText = ""; // the static's text before the page sets one
    Keyed<RangeLabel> label;
    bool leading = false;          // stands before the value control (a value's fixed digits)

    constexpr RangeText Leading() const { RangeText t = *this; t.leading = true; return t; }
};

// Maps a combo's item index to the parameter value: value = mul x item +
// add, the items after gapAfter standing one step further on (a list that
// skips one value). The value of the skipped step shows the item before it.
// A list whose items stand for values without a rule lists them instead
// (Listed): a value not listed shows otherItem, or no item.
struct ComboMap {
    int mul = 1;
    int add = 0;
    int gapAfter = -1; // -1: no gap
    std::span<const int> values {}; // item k stands for values[k]
    int otherItem = -1;             // with values: the item of a value not listed (-1: none)

    constexpr int Value(int item) const
    {
        if (!values.empty())
            return item >= 0 && item < int(values.size()) ? values[size_t(item)] : -1;
        return mul * (gapAfter >= 0 && item > gapAfter ? item + 1 : item) + add;
    }
    constexpr int Item(int value) const
    {
        if (!values.empty()) {
            for (size_t k = 0; k < values.size(); ++k)
                if (values[k] == value)
                    return int(k);
            return otherItem;
        }
        const int step = value / mul - add / mul;
        return gapAfter >= 0 && step > gapAfter ? step - 1 : step;
    }
};

constexpr ComboMap Listed(std::span<const int> values, int otherItem = -1)
{
    ComboMap m;
    m.values = values;
    m.otherItem = otherItem;
    return m;
}

// A value that may not equal its partner's as the drive holds it (two
// sources of one quantity): the write plan's CrossCheck step reads the
// partner register from every drive the write reaches and refuses a value
// whose register value (a list's through its map) equals the drive's.
struct Partner {
    int reg = -1;                       // -1: no partner
    unsigned message = 0;               // the refusal, a string id of the tool
    std::array<const char*, 4> args {}; // its printf arguments, where it has any
};

// Display and store decimals that follow the parameter's own description.
constexpr int kParamDecimals = -1;

struct ParamRow {
    int reg = 0;                    // the parameter: its register (GG x 256 + NN; Lynx groups 14 and 15: the
                                    // function block's register in the drive's 0xA2xx block)
    ControlKind control = ControlKind::TextEdit;
    int id = 0;                     // the value control (a DigitCombos row: its first combo)
    int buttonId = 0;               // 0: the family's id for the row's position
    int labelId = 0;                // 0: the family's id for the row's position
    ComboMap map;                   // Combo rows
    std::array<int, 5> digitIds {}; // DigitCombos: the combos, most significant first
    int digitCount = 0;
    int digitBase = 2;              // DigitCombos: the register weighs the digits by this base
    bool digitsFromRight = false;   // DigitCombos: a text's last character is the last digit (a
                                    // shorter text has leading zeros, a longer one shows zeros)
    int keptDigits = 0;             // Combo: the list is the value's last digit, the digits before it are
                                    // kept as they stand (shown by the row's leading range static)
    Keyed<int> shown = Always(kParamDecimals); // display decimals
    TextRule showRule = TextRule::Format;
    Filter filter;
    Check write;                    // the write button's test and the format of the text sent
    Check validate;                 // ValidatePage's test
    Keyed<int> stored = Always(kParamDecimals); // store decimals; the text sent is rounded to them too
    TextRule storeRule = TextRule::Format;
    int storeWidth = 0;             // a list's value stored with leading zeros to this many digits
    RangeText rangeText;
    bool exchangeBounded = false;   // Int/UInt edits: the exchange tests its own bounds (DDV)
    int exchangeMin = 0, exchangeMax = 0;
    bool stopRequired = false;      // written only while the drive stands (besides the family's attributes)
    bool readOnly = false;          // the write button refuses it with the family's read-only message
    bool disabled = false;          // the value control cannot be changed (its write button still answers)
    unsigned readOnlyMessage = 0;   // a read-only row's own message instead (a string id of the tool)
    bool masked = false;            // an edit shows mask characters for its text
    Partner partner;                // a value its partner on the drive may not hold
    int whileZero = -1;             // a drive setting's register: the row goes to a drive only while the drive
                                    // itself holds 0 there (00-01 while 00-02 is 0); any other drive of the
                                    // list is left out and named at the end (-1: none)
    const WritePlan* plan = nullptr; // the row's own write sequence; null: the page's

    // Chained adjustments, for the row tables.
    constexpr ParamRow Typing(Filter f) const { ParamRow r = *this; r.filter = f; return r; }
    constexpr ParamRow WriteCheck(Check c) const { ParamRow r = *this; r.write = c; return r; }
    constexpr ParamRow ValidateCheck(Check c) const { ParamRow r = *this; r.validate = c; return r; }
    constexpr ParamRow Shown(Keyed<int> decimals, TextRule rule = TextRule::Format) const
    {
        ParamRow r = *this;
        r.shown = decimals;
        r.showRule = rule;
        return r;
    }
    constexpr ParamRow ShownAs(TextRule rule) const { ParamRow r = *this; r.showRule = rule; return r; }
    constexpr ParamRow Stored(Keyed<int> decimals, TextRule rule = TextRule::Format) const
    {
        ParamRow r = *this;
        r.stored = decimals;
        r.storeRule = rule;
        return r;
    }
    constexpr ParamRow StoredAs(TextRule rule) const { ParamRow r = *this; r.storeRule = rule; return r; }
    constexpr ParamRow StoredInDigits(int width) const { ParamRow r = *this; r.storeWidth = width; return r; }
    constexpr ParamRow WithRangeText(RangeText t) const { ParamRow r = *this; r.rangeText = t; return r; }
    constexpr ParamRow Mapped(ComboMap m) const { ParamRow r = *this; r.map = m; return r; }
    constexpr ParamRow ExchangeBounds(int lo, int hi) const
    {
        ParamRow r = *this;
        r.exchangeBounded = true;
        r.exchangeMin = lo;
        r.exchangeMax = hi;
        return r;
    }
    constexpr ParamRow NeedsStop() const { ParamRow r = *this; r.stopRequired = true; return r; }
    constexpr ParamRow ReadOnly() const { ParamRow r = *this; r.readOnly = true; return r; }
    constexpr ParamRow ReadOnly(unsigned message) const
    {
        ParamRow r = ReadOnly();
        r.readOnlyMessage = message;
        return r;
    }
    constexpr ParamRow Disabled() const { ParamRow r = *this; r.disabled = true; return r; }
    constexpr ParamRow Masked() const { ParamRow r = *this; r.masked = true; return r; }
    constexpr ParamRow Ids(int button, int label) const { ParamRow r = *this; r.buttonId = button; r.labelId = label; return r; }
    constexpr ParamRow WritesBy(const WritePlan& p) const { ParamRow r = *this; r.plan = &p; return r; }
    constexpr ParamRow DiffersFrom(int partnerReg, unsigned message, std::array<const char*, 4> args = {}) const
    {
        ParamRow r = *this;
        r.partner = Partner {partnerReg, message, args};
        return r;
    }
    constexpr ParamRow OnlyWhileZero(int settingReg) const { ParamRow r = *this; r.whileZero = settingReg; return r; }
    constexpr ParamRow DigitsFromRight() const { ParamRow r = *this; r.digitsFromRight = true; return r; }
    constexpr ParamRow KeepsDigits(int n) const { ParamRow r = *this; r.keptDigits = n; return r; }
};

// ---- Builders ----

constexpr Limits Decimals(int decimals)
{
    Limits l;
    l.decimals = decimals;
    return l;
}

// A tested range with its format.
constexpr Check Tested(Keyed<Limits> limits)
{
    Check c;
    c.tested = true;
    c.limits = limits;
    return c;
}
constexpr Check Tested(Limits range) { return Tested(Always(range)); }
constexpr Check Untested() { return Check {}; }

constexpr RangeText RangeStatic(int staticId, Keyed<RangeLabel> label, const char* templateText = "")
{
    RangeText t;
    t.staticId = staticId;
    t.templateText = templateText;
    t.label = label;
    return t;
}

// A static set to string a or b of the tool's table as the pick chooses;
// a string id of 0 leaves the template's text.
constexpr RangeText RangeStatic(int staticId, Pick pick, unsigned stringA, unsigned stringB,
                                const char* templateText = "")
{
    return RangeStatic(staticId, ByDrive(pick, RangeLabel {stringA, nullptr}, RangeLabel {stringB, nullptr}),
                       templateText);
}

// A static set to a fixed text of the page (not from the string table).
constexpr RangeText RangeLiteral(int staticId, Pick pick, const char* textA, const char* textB,
                                 const char* templateText = "")
{
    return RangeStatic(staticId, ByDrive(pick, RangeLabel {0, textA}, RangeLabel {0, textB}), templateText);
}

// A static showing the row's own range, so that what it says and what the
// row takes cannot differ; where the range has no limits for the drive it
// keeps the template's text.
constexpr RangeText RangeOfRow(int staticId, const char* templateText = "")
{
    return RangeStatic(staticId, Always(RangeLabel {0, nullptr, true}), templateText);
}

// A drop-down row: shown, written and stored as its (mapped) item index.
constexpr ParamRow ComboRow(int reg, int id, ComboMap map = {})
{
    ParamRow r;
    r.reg = reg;
    r.control = ControlKind::Combo;
    r.id = id;
    r.map = map;
    return r;
}

// Several one-digit combos forming one value: stored as the digits side by
// side, written as the digits weighed by base (a register's 16 bits at most).
constexpr ParamRow DigitRow(int reg, std::array<int, 5> ids, int count, int base)
{
    ParamRow r;
    r.reg = reg;
    r.control = ControlKind::DigitCombos;
    r.id = ids[0];
    r.digitIds = ids;
    r.digitCount = count;
    r.digitBase = base;
    return r;
}

// Decimal filter: a number of the limits' decimals.
constexpr Filter D(double lo, double hi, int decimals)
{
    Filter f;
    f.kind = FilterKind::Decimal;
    f.limits = Always(Limits {lo, hi, decimals});
    return f;
}
// A decimal filter with limits by the frequency mode: a in any mode but 0, b in mode 0.
constexpr Filter DF(Filter a, Filter b)
{
    Filter f = a;
    f.limits = ByDrive(kFreqNonZero, *a.limits.For({}).value, *b.limits.For({}).value);
    return f;
}
// A decimal filter with limits by the voltage class: a in the 200 V class, b in any other.
constexpr Filter DV(Filter a, Filter b)
{
    Filter f = a;
    f.limits = ByDrive(kClass2Else, *a.limits.For({}).value, *b.limits.For({}).value);
    return f;
}
// A filter with limits of its own choice (a model table, a class by list).
constexpr Filter KeyedFilter(Filter f, Keyed<Limits> limits)
{
    f.limits = limits;
    return f;
}
// Digits filter.
constexpr Filter I(int lo, int hi)
{
    Filter f;
    f.kind = FilterKind::Digits;
    f.limits = Always(Limits {double(lo), double(hi), 0});
    return f;
}
constexpr Filter WholeFilter(int lo, int hi)
{
    Filter f = I(lo, hi);
    f.kind = FilterKind::Whole;
    return f;
}
constexpr Filter RangeFilter(double lo, double hi)
{
    Filter f = D(lo, hi, 0);
    f.kind = FilterKind::Range;
    return f;
}
constexpr Filter CustomFilter()
{
    Filter f;
    f.kind = FilterKind::Custom;
    return f;
}

// A decimal edit row whose filter, write and validation use the one range
// and format; shown, stored and sent in the parameter's own decimals.
constexpr ParamRow DecimalRow(int reg, int id, Limits range)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    r.filter = D(range.lo, range.hi, range.decimals);
    r.write = Tested(range);
    r.validate = r.write;
    return r;
}

// A text edit shown and stored as the project holds it, with no filter or
// check.
constexpr ParamRow HeldTextRow(int reg, int id)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    r.showRule = TextRule::Unchanged;
    r.storeRule = TextRule::Unchanged;
    return r;
}

// A whole number held as text: shown "%d" of atoi, integer bounds (the text
// kept as typed), sent as the whole number.
constexpr ParamRow WholeTextRow(int reg, int id, Limits range)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    range.decimals = 0;
    r.filter = I(int(range.lo), int(range.hi));
    r.write = Tested(range).KeepText();
    r.validate = r.write;
    return r;
}

// A whole number exchanged with an int (or unsigned) member.
constexpr ParamRow WholeMemberRow(int reg, int id, Limits range, ControlKind kind = ControlKind::IntEdit)
{
    ParamRow r = WholeTextRow(reg, id, range);
    r.control = kind;
    r.filter = WholeFilter(int(range.lo), int(range.hi));
    return r;
}
