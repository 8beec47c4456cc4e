#pragma once
// The row table of a parameter page: one ParamRow per row, in row order,
// saying everything the page engine needs to show, filter, check, write and
// store that row. What a table cannot say is a hook of the page class
// (parampage.h). Rows are built with the constexpr helpers at the end:
//
//   ComboRow(0x0000, 1025)
//   DecimalRow(0x000C, 1035, Limits {0.1, 109.0, 1}).Typing(DZ(0.1, 109.0, 1))
//
// Numbers: a decimals count of 0 means a whole number ("%d" of atoi, integer
// bounds); 1, 2 or 3 a decimal text ("%.nf" of atof, bounds with a 0.000001
// tolerance).
#include <array>
#include <limits>

// A value of the linked drive (or the project) on which a column depends.
enum class DriveValue {
    None,
    FreqResolution, // Orca 00-31: 1 = 0.1 Hz steps, 0 = 0.01 Hz steps
    VoltageClass,   // 2 = 200 V class, 4 = 400 V class
    ModelCode,      // Lynx model code
    ControlMode,    // Orca 00-00
};

// Which of a column's two arms applies.
struct Pick {
    enum Else { UseA, UseB, Refuse, Untested };
    static constexpr int kUntested = -2;
    DriveValue on = DriveValue::None; // None: always arm A
    int a = 0;                        // this value picks arm A
    int b = 0;                        // this value picks arm B
    Else otherwise = UseA;            // any other value

    // 0 arm A, 1 arm B, -1 refused, kUntested: a check lets the value pass.
    constexpr int Choose(int value) const
    {
        if (on == DriveValue::None || value == a)
            return 0;
        if (value == b)
            return 1;
        switch (otherwise) {
        case UseA: return 0;
        case UseB: return 1;
        case Refuse: return -1;
        case Untested: return kUntested;
        }
        return -1;
    }
};

// The common picks. "Freq" arms: A = 0.1 Hz mode, B = 0.01 Hz mode.
// "Class" arms: A = 200 V class, B = 400 V class.
constexpr Pick kAlways {};
constexpr Pick kFreqStrict {DriveValue::FreqResolution, 1, 0, Pick::Refuse}; // only 1 and 0
constexpr Pick kFreqNonZero {DriveValue::FreqResolution, 1, 0, Pick::UseA};  // not 0: A
constexpr Pick kFreqIsOne {DriveValue::FreqResolution, 1, 0, Pick::UseB};    // 1: A, else B
constexpr Pick kClassStrict {DriveValue::VoltageClass, 2, 4, Pick::Refuse};  // only 2 and 4
constexpr Pick kClass2Else {DriveValue::VoltageClass, 2, 4, Pick::UseB};     // 2: A, else B
// Checks only: other values pass untested.
constexpr Pick kClass2Only {DriveValue::VoltageClass, 2, 2, Pick::Untested};  // 2: A
constexpr Pick kClassOnly {DriveValue::VoltageClass, 2, 4, Pick::Untested};   // 2: A, 4: B

struct Limits {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    int decimals = 0; // the format that goes with the limits
};

// A column with a drive-dependent choice of two limit sets.
struct Arms {
    Pick pick;
    Limits a;
    Limits b;
    constexpr const Limits* Of(int value) const
    {
        const int arm = pick.Choose(value);
        return arm < 0 ? nullptr : arm == 0 ? &a : &b;
    }
};

enum class ControlKind {
    Combo,        // a drop-down list; the value is its item index (mapped)
    Edit,         // a value edit
    DigitCombos,  // several one-digit combos forming one value
};

// What an edit exchanges with.
enum class Member {
    Text, // a text member (CString)
    Int,  // an int member: the exchange fails on a text that is no integer
    UInt, // an unsigned member
};

// How a text is shown and stored.
enum class TextRule {
    Format,    // the row's format of the number
    Unchanged, // the text as it stands
    KeepDash,  // a non-empty text beginning with '-' unchanged, else Format
};

// The keystroke filter of an edit, run on every change of its text.
enum class FilterKind {
    None,
    Decimal,  // D / DZ / DF / DV: characters, bounds of atof, decimals cut
    Digits,   // I: every character a digit, value within bounds
    Whole,    // an int member: the exchange and its bounds
    Range,    // the value's bounds only, characters not tested
    Custom,   // the page's OnChangeCustom
};

struct Filter {
    FilterKind kind = FilterKind::None;
    Arms arms;                 // bounds (both included) and decimals kept
    bool leadingZero = false;  // DZ: a text of 3+ characters "0x..." with x not '.' is refused
    bool allowSign = false;    // '-' accepted anywhere
    bool readAtof = false;     // Digits: the value read with atof instead of atoi
    bool skipEmpty = true;     // Whole: an empty text is left alone

    constexpr Filter Signed() const { Filter f = *this; f.allowSign = true; return f; }
    constexpr Filter ReadAtof() const { Filter f = *this; f.readAtof = true; return f; }
    constexpr Filter EmptyExchanged() const { Filter f = *this; f.skipEmpty = false; return f; }
};

// A range test: the write button's before it sends, or ValidatePage's.
struct Check {
    bool tested = false;
    Arms arms;                     // limits and the format a passing value takes
    bool keepText = false;         // a passing text is not re-formatted (sent or kept as typed)
    bool dashRefused = false;      // a text beginning with '-' fails first
    bool skipDash = false;         // a text beginning with '-' passes untested and unchanged
    bool singlePrecision = false;  // the value is held as a float
    double tolerance = 0.000001;

    constexpr Check KeepText() const { Check c = *this; c.keepText = true; return c; }
    constexpr Check DashRefused() const { Check c = *this; c.dashRefused = true; return c; }
    constexpr Check SkipDash() const { Check c = *this; c.skipDash = true; return c; }
    constexpr Check SinglePrecision() const { Check c = *this; c.singlePrecision = true; return c; }
    constexpr Check Tolerance(double t) const { Check c = *this; c.tolerance = t; return c; }
};

// How WriteParam turns the value text into the register value: atoi, or
// atof times the scale rounded to the nearest unit (never truncated: a
// binary fraction would lose a unit the text shows).
struct Conversion {
    bool scaled = false;  // false: atoi
    Pick pick;            // chooses scaleA or scaleB
    int scaleA = 1;
    int scaleB = 1;
};

// A static of the page whose text the page sets when it opens.
struct RangeText {
    int staticId = 0;            // 0: none
    Pick pick;
    unsigned stringA = 0;        // string id for arm A; 0 leaves the template text
    unsigned stringB = 0;
    const char* templateText = ""; // the static's text before the page sets one
    const char* textA = nullptr; // a fixed text of the page in place of a string id
    const char* textB = nullptr;
};

// Maps a combo's item index to the parameter value: value = mul x item + add,
// plus one for items above gapAfter (a list that skips a value).
struct ComboMap {
    int mul = 1;
    int add = 0;
    int gapAfter = -1;

    constexpr int Value(int item) const { return mul * item + add + (gapAfter >= 0 && item > gapAfter ? 1 : 0); }
    constexpr int Item(int value) const
    {
        const int item = value / mul - add / mul;
        return gapAfter >= 0 && value > gapAfter ? item - 1 : item;
    }
};

struct ParamRow {
    int reg = 0;                   // the register WriteParam writes (GG x 256 + NN)
    ControlKind control = ControlKind::Edit;
    int id = 0;                    // the value control
    Member member = Member::Text;
    ComboMap map;                  // combo rows
    std::array<int, 5> digitIds {}; // DigitCombos: the combos, most significant first
    int digitCount = 0;
    int digitBase = 2;             // DigitCombos: the register weighs the digits by this base
    Arms show;                     // display format (decimals of arm a/b); Limits unused
    TextRule showRule = TextRule::Format;
    Filter filter;
    Check write;                   // the write button's test and the format of the text sent
    Check validate;                // ValidatePage's test
    Arms store;                    // store format
    TextRule storeRule = TextRule::Format;
    Conversion convert;
    RangeText rangeText;
    int minUInt = -1, maxUInt = -1; // Int/UInt members: the exchange's own bounds (DDV)
    bool stopRequired = false;     // written only while the drive stands (besides the family's attributes)
    bool readOnly = false;         // the write button refuses it with the family's read-only message

    // Chained adjustments, for the row tables.
    constexpr ParamRow Typing(Filter f) const { ParamRow r = *this; r.filter = f; return r; }
    constexpr ParamRow WriteCheck(Check c) const { ParamRow r = *this; r.write = c; return r; }
    constexpr ParamRow ValidateCheck(Check c) const { ParamRow r = *this; r.validate = c; return r; }
    constexpr ParamRow Shown(Arms a, TextRule rule = TextRule::Format) const
    {
        ParamRow r = *this;
        r.show = a;
        r.showRule = rule;
        return r;
    }
    constexpr ParamRow Stored(Arms a, TextRule rule = TextRule::Format) const
    {
        ParamRow r = *this;
        r.store = a;
        r.storeRule = rule;
        return r;
    }
    constexpr ParamRow Converted(Conversion c) const { ParamRow r = *this; r.convert = c; return r; }
    constexpr ParamRow WithRangeText(RangeText t) const { ParamRow r = *this; r.rangeText = t; return r; }
    constexpr ParamRow Mapped(ComboMap m) const { ParamRow r = *this; r.map = m; return r; }
    constexpr ParamRow ExchangeBounds(int lo, int hi) const { ParamRow r = *this; r.minUInt = lo; r.maxUInt = hi; return r; }
    constexpr ParamRow NeedsStop() const { ParamRow r = *this; r.stopRequired = true; return r; }
    constexpr ParamRow ReadOnly() const { ParamRow r = *this; r.readOnly = true; return r; }
};

// ---- Builders ----

constexpr Limits Decimals(int decimals)
{
    Limits l;
    l.decimals = decimals;
    return l;
}
constexpr Arms Fixed(int decimals) { return Arms {kAlways, Decimals(decimals), Decimals(decimals)}; }
constexpr Arms Fixed(Limits l) { return Arms {kAlways, l, l}; }
constexpr Arms ByDrive(Pick pick, Limits a, Limits b) { return Arms {pick, a, b}; }
// Formats only: decimals of arm A and arm B.
constexpr Arms ByDrive(Pick pick, int a, int b) { return Arms {pick, Decimals(a), Decimals(b)}; }

// A tested range with its format.
constexpr Check Tested(Arms arms)
{
    Check c;
    c.tested = true;
    c.arms = arms;
    return c;
}
constexpr Check Tested(Limits range) { return Tested(Fixed(range)); }
constexpr Check Untested() { return Check {}; }

// v x scale; by a drive value: scaleA or scaleB.
constexpr Conversion Scaled(int scale)
{
    Conversion c;
    c.scaled = true;
    c.scaleA = c.scaleB = scale;
    return c;
}
constexpr Conversion Scaled(Pick pick, int scaleA, int scaleB)
{
    Conversion c = Scaled(scaleA);
    c.pick = pick;
    c.scaleB = scaleB;
    return c;
}
constexpr Conversion Atoi() { return Conversion {}; }

constexpr RangeText RangeStatic(int staticId, Pick pick, unsigned stringA, unsigned stringB,
                                const char* templateText = "")
{
    RangeText t;
    t.staticId = staticId;
    t.pick = pick;
    t.stringA = stringA;
    t.stringB = stringB;
    t.templateText = templateText;
    return t;
}

// A range static set to a fixed text of the page (not from the string table).
constexpr RangeText RangeLiteral(int staticId, Pick pick, const char* textA, const char* textB,
                                 const char* templateText = "")
{
    RangeText t = RangeStatic(staticId, pick, 0, 0, templateText);
    t.textA = textA;
    t.textB = textB;
    return t;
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
// side, written as the digits weighed by base.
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

// Filters of the Orca page Parts: D, DZ, DF (A in 0.1 Hz mode, B in 0.01 Hz
// mode), DV (A in the 200 V class, B otherwise), I.
constexpr Filter D(double lo, double hi, int decimals)
{
    Filter f;
    f.kind = FilterKind::Decimal;
    f.arms = Fixed(Limits {lo, hi, decimals});
    return f;
}
constexpr Filter DZ(double lo, double hi, int decimals)
{
    Filter f = D(lo, hi, decimals);
    f.leadingZero = true;
    return f;
}
constexpr Filter DF(Filter a, Filter b)
{
    Filter f = a;
    f.arms = Arms {kFreqNonZero, a.arms.a, b.arms.a};
    return f;
}
constexpr Filter DV(Filter a, Filter b)
{
    Filter f = a;
    f.arms = Arms {kClass2Else, a.arms.a, b.arms.a};
    return f;
}
constexpr Filter I(int lo, int hi)
{
    Filter f;
    f.kind = FilterKind::Digits;
    f.arms = Fixed(Limits {double(lo), double(hi), 0});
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

// A decimal edit row whose display, filter, write and validation use the one
// range and format, stored in its format, sent as v x 10^decimals.
constexpr ParamRow DecimalRow(int reg, int id, Limits range)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    r.show = Fixed(range.decimals);
    r.filter = D(range.lo, range.hi, range.decimals);
    r.write = Tested(range);
    r.validate = r.write;
    r.store = Fixed(range.decimals);
    int scale = 1;
    for (int i = 0; i < range.decimals; ++i)
        scale *= 10;
    r.convert = Scaled(scale);
    return r;
}

// A whole number held as text: shown "%d" of atoi, integer bounds (the text
// kept as typed), sent as atoi.
constexpr ParamRow WholeTextRow(int reg, int id, Limits range)
{
    ParamRow r;
    r.reg = reg;
    r.id = id;
    range.decimals = 0;
    r.show = Fixed(0);
    r.filter = I(int(range.lo), int(range.hi));
    r.write = Tested(range).KeepText();
    r.validate = r.write;
    r.store = Fixed(0);
    return r;
}

// A whole number exchanged with an int (or unsigned) member.
constexpr ParamRow WholeMemberRow(int reg, int id, Limits range, Member member = Member::Int)
{
    ParamRow r = WholeTextRow(reg, id, range);
    r.member = member;
    r.filter = WholeFilter(int(range.lo), int(range.hi));
    return r;
}
