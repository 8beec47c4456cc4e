#include "params/orca/group01.h"
#include "common/typingrule.h"
#include "params/orca/orcapolicy.h"
#include "params/valuetext.h"

namespace orca {

namespace {
constexpr int kCurveRow = 0; // 01-00

// A frequency row: lo..1200.0 in 0.1 Hz mode, lo..400.0 in 0.01 Hz mode,
// one decimal in both. The write button takes only the modes 1 and 0 and
// holds the value in single precision; the check takes any non-zero mode as
// 0.1 Hz. The range text is the row's range in the drive's mode.
constexpr ParamRow FreqRow(int reg, int id, double lo, int staticId, const char* templateText)
{
    const Limits tenths {lo, 1200.0, 1};
    const Limits hundredths {lo, 400.0, 1};
    return DecimalRow(reg, id, tenths)
        .Typing(DF(D(lo, 1200.0, 1), D(lo, 400.0, 1)))
        .WriteCheck(Tested(ByDrive(kFreqStrict, tenths, hundredths)).SinglePrecision())
        .ValidateCheck(Tested(ByDrive(kFreqNonZero, tenths, hundredths)))
        .WithRangeText(RangeOfRow(staticId, templateText));
}

// A voltage row: class 2 and class 4 limits. The write button takes only
// those classes, in single precision; the check and the filter take any
// class but 2 as class 4, and the range text shows the class's range.
constexpr ParamRow VoltRow(int reg, int id, Limits class2, Limits class4, int staticId)
{
    return DecimalRow(reg, id, class2)
        .Typing(DV(D(class2.lo, class2.hi, 1), D(class4.lo, class4.hi, 1)))
        .WriteCheck(Tested(ByDrive(kClassStrict, class2, class4)).SinglePrecision())
        .ValidateCheck(Tested(ByDrive(kClass2Else, class2, class4)))
        .WithRangeText(RangeOfRow(staticId));
}

constexpr Limits kVolt2 {0.0, 255.0, 1};
constexpr Limits kVolt4 {0.0, 510.0, 1};
constexpr Limits kMaxVolt2 {0.1, 255.0, 1};
constexpr Limits kMaxVolt4 {0.2, 510.0, 1};

constexpr ParamRow VoltRow(int reg, int id, int staticId) { return VoltRow(reg, id, kVolt2, kVolt4, staticId); }

// 01-00: shown and stored as its text, one or two upper-case hexadecimal
// digits ("FF" is 255), never sent as a number it is not.
constexpr ParamRow HexDigitsRow(int reg, int id)
{
    return HeldTextRow(reg, id)
        .Typing(CustomFilter())
        .WriteCheck(Tested(Limits {0, 0xFF, 0}).Hex())
        .WithRangeText(RangeStatic(1075, Always(RangeLabel {}), "0~FF"));
}

constexpr ParamRow kRows01a[] = {
    HexDigitsRow(0x0100, 1034), // 01-00
    FreqRow(0x0102, 1035, 40.0, 1076, "40.0~400.0"), // 01-02
    VoltRow(0x0103, 1036, kMaxVolt2, kMaxVolt4, 1077), // 01-03
    FreqRow(0x0104, 1037, 0.0, 1078, "0.0~400.0"), // 01-04
    VoltRow(0x0105, 1038, 1079), // 01-05
    FreqRow(0x0106, 1039, 0.0, 1080, "0.0~400.0"), // 01-06
    VoltRow(0x0107, 1040, 1002), // 01-07
    FreqRow(0x0108, 1041, 0.0, 1003, "0.0~400.0"), // 01-08
    VoltRow(0x0109, 1042, 1004), // 01-09
    DecimalRow(0x010A, 1043, Limits {0.0, 2.0, 1}).WithRangeText(RangeStatic(1025, Always(RangeLabel {}), "0.0~2.0")), // 01-10
};

constexpr ParamRow kRows01b[] = {
    FreqRow(0x010C, 1034, 10.0, 1075, "10.0~400.0"), // 01-12
    VoltRow(0x010D, 1035, 1076), // 01-13
    VoltRow(0x010E, 1036, Limits {155.0, 255.0, 1}, Limits {310.0, 510.0, 1}, 1077), // 01-14
    WholeTextRow(0x010F, 1037, Limits {0, 10000, 0}) // 01-15
        .ShownAs(TextRule::Unchanged)
        .WithRangeText(RangeStatic(1078, Always(RangeLabel {}), "0~10000")),
    FreqRow(0x0110, 1038, 40.0, 1079, "40.0~400.0"), // 01-16
    VoltRow(0x0111, 1039, kMaxVolt2, kMaxVolt4, 1080), // 01-17
    FreqRow(0x0112, 1040, 0.0, 1002, "0.0~400.0"), // 01-18
    VoltRow(0x0113, 1041, 1003), // 01-19
    FreqRow(0x0114, 1042, 0.0, 1004, "0.0~400.0"), // 01-20
    VoltRow(0x0115, 1043, 1025), // 01-21
};

constexpr ParamRow kRows01c[] = {
    FreqRow(0x0116, 1034, 0.0, 1075, "0.0~400.0"), // 01-22
    VoltRow(0x0117, 1035, 1076), // 01-23
    FreqRow(0x0118, 1036, 10.0, 1077, "10.0~400.0"), // 01-24
    VoltRow(0x0119, 1037, 1078), // 01-25
};
} // namespace

QString COrcaPage01a::ShowText(int row, const QString& stored) const
{
    if (row != kCurveRow)
        return CParamPage::ShowText(row, stored);
    // A decimal 10-15 becomes its digit, anything larger "FF"; a digit text
    // (a leading letter reads as 0) stays as it is.
    const int n = CAtoi(stored);
    if (n >= 16)
        return QStringLiteral("FF");
    if (n >= 10)
        return QString(QChar(u'A' + (n - 10)));
    return stored;
}

void COrcaPage01a::OnChangeCustom(int row)
{
    if (row != kCurveRow)
        return;
    // Hexadecimal digits (lower case taken as upper case); how many and
    // their value are judged with the value. A wrong character is named
    // as well.
    if (!TakeTyped(row, 16))
        Policy().Show(FamilyPolicy::Message::OutOfRange);
}

const PageDef COrcaPage01a::kPage {146, 1, 0, 28, kRows01a};
const PageDef COrcaPage01b {147, 1, 10, 38, kRows01b};
const PageDef COrcaPage01c {148, 1, 20, 48, kRows01c};

COrcaPage01a::COrcaPage01a(OrcaPolicy& policy)
    : CParamPage(kPage, policy)
{
}

} // namespace orca
