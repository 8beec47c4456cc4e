/*
 * Defines the four pages of reported values in 15-00 to 15-32. The rows go through one helper that
 * marks them as reported, and the pages share kRefusePlan. Most registers sit beside the set
 * values of group 14: T1 is set at 0xA201 and 0xA202 and reports at 0xA203 and 0xA204. The group
 * table gives this group no writer either, so Transmit Group stops with a message.
 */
#include "params/lynx/group15.h"
#include "params/lynx/lynxpolicy.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// Held within the range by the exchange: a value beyond it stops the
// editor's OK on its page.
constexpr ParamRow Current(int reg, int id, int hi, const char* text)
{
    return Reported(CountEdit(reg, id, 0, hi, text).Typing(Filter {}));
}
// Same bounds as the Timer of group 14, but reported and without typing limits.
constexpr ParamRow Timer(int reg, int id) { return Current(reg, id, 9999, "0~9999"); }
constexpr ParamRow Value(int reg, int id) { return Current(reg, id, 65535, "0~65535"); }

constexpr ParamRow kRows15a[] = {
    Timer(0xA203, 1491), Timer(0xA204, 1492), Timer(0xA208, 1493), Timer(0xA209, 1494), Timer(0xA20D, 1495),
    Timer(0xA20E, 1496), Timer(0xA212, 1497), Timer(0xA213, 1498), Timer(0xA217, 1499), Timer(0xA218, 1500),
};
// A counter's current value follows its set value directly: C1 is set at 0xA22A and reports at
// 0xA22B.
constexpr ParamRow kRows15b[] = {
    Timer(0xA21C, 1491), Timer(0xA21D, 1492), Timer(0xA221, 1493), Timer(0xA222, 1494), Timer(0xA226, 1495),
    Timer(0xA227, 1496), Value(0xA22B, 1497), Value(0xA22F, 1498), Value(0xA233, 1499), Value(0xA237, 1500),
};
// From 0xA294 on these are block results, each in the register after the block's three set values
// (0xA291 to 0xA293 for AS1).
constexpr ParamRow kRows15c[] = {
    Value(0xA23B, 1491), Value(0xA23F, 1492), Value(0xA243, 1493), Value(0xA247, 1494), Value(0xA294, 1495),
    Value(0xA299, 1496), Value(0xA29E, 1497), Value(0xA2A3, 1498), Value(0xA2A8, 1499), Value(0xA2AD, 1500),
};
// 15-32 leaves the 0xA2xx block and follows the plain pattern of group and entry: 0x0F00 plus 32
// is 0x0F20.
constexpr ParamRow kRows15d[] = {
    Value(0xA2B2, 1491), Value(0xA2B7, 1492), Value(0x0F20, 1493),
};
} // namespace

const PageDef CLynxPage15a {.templateId = 5787, .group = 15, .entryBase = 0, .rows = kRows15a,
                            .plan = &LynxPolicy::kRefusePlan, .keyTargets = false};
const PageDef CLynxPage15b {.templateId = 5788, .group = 15, .entryBase = 10, .rows = kRows15b,
                            .plan = &LynxPolicy::kRefusePlan, .keyTargets = false};
const PageDef CLynxPage15c {.templateId = 5789, .group = 15, .entryBase = 20, .rows = kRows15c,
                            .plan = &LynxPolicy::kRefusePlan, .keyTargets = false};
const PageDef CLynxPage15d {.templateId = 5790, .group = 15, .entryBase = 30, .rows = kRows15d,
                            .plan = &LynxPolicy::kRefusePlan, .keyTargets = false};

} // namespace lynx
