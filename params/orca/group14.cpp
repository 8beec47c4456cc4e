/*
 * Lays out five pages of unsigned set values as constexpr row tables, and supplies the page class
 * that words a failed write itself. Value builds a row from a parameter number, a control id and
 * one pair of bounds, and each table enters a PageDef together with kPlan14, so the pages share
 * one order of write steps. When a drive's reply reaches a COrcaSelfJudgedPage, JudgeReply accepts
 * it or fills in the failure text.
 */
#include "params/orca/group14.h"
#include "params/orca/orcarows.h"
#include "params/orca/orcapolicy.h"
#include "orca/strings.h"
#include "platform/serial.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
// The exchange checks the page; the button sends the row's number after it,
// to every chosen station, asking only whether each drive stands.
constexpr WritePlan kPlan14 = Plan({WriteStep::Exchange, WriteStep::Value, WriteStep::Stations, WriteStep::Running,
                                    WriteStep::Send});

// An unsigned row whose exchange tests its range.
constexpr ParamRow Value(int parameter, int id, int lo, int hi)
{
    // The same lo and hi feed the row's limits and the exchange's test, so the two cannot drift
    // apart. Value(38, 1042, 1, 65535) gives register 0x0E26, since 38 is 0x26.
    return WholeMemberRow(0x0E00 + parameter, id, Limits {double(lo), double(hi), 0}, ControlKind::UIntEdit)
        .ExchangeBounds(lo, hi);
}
constexpr ParamRow TimerValue(int parameter, int id) { return Value(parameter, id, 0, 9999); }
// From 1, so the exchange, the plan's first step, refuses a 0 before anything is sent.
constexpr ParamRow Divisor(int parameter, int id) { return Value(parameter, id, 1, 65535); }

constexpr ParamRow kRows14a[] = {
    TimerValue(0, 1034), TimerValue(1, 1035), TimerValue(2, 1036), TimerValue(3, 1037), TimerValue(4, 1038),
    TimerValue(5, 1039), TimerValue(6, 1040), TimerValue(7, 1041), TimerValue(8, 1042), TimerValue(9, 1043),
};
constexpr ParamRow kRows14b[] = {
    Value(10, 1034, 0, 9999),  Value(11, 1035, 0, 9999),  Value(12, 1036, 0, 9999),  Value(13, 1037, 0, 9999),
    Value(14, 1038, 0, 9999),  Value(15, 1039, 0, 9999),  Value(16, 1040, 0, 65535), Value(17, 1041, 0, 65535),
    Value(18, 1042, 0, 65535), Value(19, 1043, 0, 65535),
};
constexpr ParamRow kRows14c[] = {
    Value(20, 1034, 0, 65535), Value(21, 1035, 0, 65535), Value(22, 1036, 0, 65535), Value(23, 1037, 0, 65535),
    Value(24, 1038, 0, 65535), Value(25, 1039, 0, 65535), Value(26, 1040, 0, 65535), Value(27, 1041, 0, 65535),
    Value(28, 1042, 0, 65535), Value(29, 1043, 0, 65535),
};
constexpr ParamRow kRows14d[] = {
    Value(30, 1034, 0, 65535), Value(31, 1035, 0, 65535), Value(32, 1036, 0, 65535), Value(33, 1037, 0, 65535),
    Value(34, 1038, 0, 65535), Value(35, 1039, 0, 65535), Value(36, 1040, 0, 65535), Value(37, 1041, 0, 65535),
    Value(38, 1042, 1, 65535), Value(39, 1043, 0, 65535),
};
constexpr ParamRow kRows14e[] = {
    Value(40, 1034, 0, 65535), Divisor(41, 1035),          Value(42, 1036, 0, 65535), Value(43, 1037, 0, 65535),
    Divisor(44, 1038),         Value(45, 1039, 0, 65535), Value(46, 1040, 0, 65535), Value(47, 1041, 1, 65535),
};
} // namespace

// A namespace-scope const is local to its file unless declared extern first, so these definitions
// need the header's declarations to be visible elsewhere.
const PageDef COrcaPage14a {214, 14, 0, 394, kRows14a, kRowOneTenFirst, &kPlan14};
const PageDef COrcaPage14b {215, 14, 10, 404, kRows14b, kRowOneTenFirst, &kPlan14};
const PageDef COrcaPage14c {216, 14, 20, 414, kRows14c, kRowOneTenFirst, &kPlan14};
const PageDef COrcaPage14d {217, 14, 30, 424, kRows14d, kRowOneTenFirst, &kPlan14};
const PageDef COrcaPage14e {218, 14, 40, 434, kRows14e, {}, &kPlan14};

COrcaSelfJudgedPage::COrcaSelfJudgedPage(const PageDef& def, OrcaPolicy& policy)
    : CParamPage(def, policy)
{
}

bool COrcaSelfJudgedPage::JudgeReply(int, const FamilyPolicy::WriteReply& reply, int station, QString* failure)
{
    if (reply.result == ERR_NONE && reply.function == 0x06)
        return true;
    // Also kept for any result without a case below. A Modbus exception to function 0x06 answers
    // with 0x86, so it fails the test above even when it arrived intact.
    unsigned reason = IDS_DATA_ERROR; // an exception reply among them
    switch (reply.result) {
    case ERR_CRC: reason = IDS_CRC_ERROR; break;
    case ERR_TIMEOUT: reason = IDS_TIMEOUT; break;
    }
    // Of a list of stations, the one that failed.
    *failure = Policy().AboutStation(station, LoadString(reason));
    return false;
}

} // namespace orca
