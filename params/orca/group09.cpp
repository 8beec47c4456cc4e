#include "params/orca/group09.h"
#include "params/orca/orcapolicy.h"

namespace orca {

namespace {
// The exchange visits the lists, then 09-09, 09-06 and 09-00: of two edits
// that hold no number, 09-09's is named.
constexpr int kExchangeOrder09a[] = {5, 3, 2, 1, 6, 4, 0};

constexpr ParamRow kRows09a[] = {
    // 09-00: edited and stored, never written.
    WholeMemberRow(0x0900, 1034, Limits {0, 65535, 0}, ControlKind::UIntEdit)
        .Typing(Filter {})
        .ValidateCheck(Untested())
        .ReadOnly()
        .WritesBy(OrcaPolicy::kReadOnlyPlan),
    ComboRow(0x0902, 1025), // 09-02
    ComboRow(0x0903, 1026), // 09-03
    ComboRow(0x0904, 1027), // 09-04
    DecimalRow(0x0906, 1035, Limits {0.0, 25.5, 1}), // 09-06
    ComboRow(0x0907, 1028), // 09-07
    WholeMemberRow(0x0909, 1036, Limits {5, 65, 0}), // 09-09
};
} // namespace

const PageDef COrcaPage09a {169, 9, 0, 244, kRows09a, kExchangeOrder09a};

} // namespace orca
