/*
 * Describes the single page of group 09, which mixes link settings that are only displayed with
 * four ordinary rows. LinkSetting wraps a finished row and adds the read-only mark, the disabled
 * control and the refusing write plan in one place.
 */
#include "params/lynx/group09.h"
#include "params/lynx/lynxpolicy.h"
#include "params/lynx/lynxrows.h"

namespace lynx {

namespace {
// The link settings: shown, never changed; their buttons ask for the
// station, then refuse.
constexpr ParamRow LinkSetting(ParamRow row) { return row.ReadOnly().Disabled().WritesBy(LynxPolicy::kAskThenRefusePlan); }

// 09-00 drops its filter and both checks, since its edit takes no input; its range text remains.
// The rows from 09-06 on are not wrapped and keep their normal limits and writing.
constexpr ParamRow kRows09a[] = {
    LinkSetting(WholeEdit(0x0900, 1491, Limits {1, 32, 0}, "1~32") // 09-00
                    .Typing(Filter {})
                    .WriteCheck(Untested())
                    .ValidateCheck(Untested())),
    LinkSetting(ComboRow(0x0901, 1025)),                           // 09-01
    LinkSetting(ComboRow(0x0902, 1026)),                           // 09-02
    LinkSetting(ComboRow(0x0903, 1027)),                           // 09-03
    LinkSetting(ComboRow(0x0904, 1028)),                           // 09-04
    LinkSetting(ComboRow(0x0905, 1029)),                           // 09-05
    DecimalEdit(0x0906, 1492, Limits {0.0, 25.5, 1}, "0.0~25.5"),  // 09-06
    ComboRow(0x0907, 1030),                                        // 09-07
    CountEdit(0x0908, 1493, 1, 20, "1~20"),                        // 09-08
    WholeEdit(0x0909, 1494, Limits {5, 65, 0}, "5~65"),            // 09-09
};
} // namespace

const PageDef CLynxPage09a {271, 9, 0, -1, kRows09a};

} // namespace lynx
