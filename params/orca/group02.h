#pragma once
// The pages of parameter group 02 (motor parameters). Most rows show a
// project text beginning with '-' as it stands; the two pole-count lists
// hold even numbers (item k is 2k + 2).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 02-00 to 02-11: the first motor's ratings. 02-01 is checked at OK only in
// the 200 V class; 02-04's limits follow the voltage class, 02-06's upper
// limit the frequency mode.
extern const PageDef COrcaPage02a;

// 02-12 to 02-22: the motor's equivalent circuit and the second motor's
// ratings. The range text of 02-19 is set only when its value is shown
// formatted.
class COrcaPage02b : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage02b(OrcaPolicy& policy);

protected:
    std::optional<QString> RangeTextFor(int row) const override;
};

// 02-23 to 02-32: the rest of the second motor. 02-25 is shown and written
// with two decimals but checked and stored in tenths, the parameter's own
// format; what is sent is the stored value.
extern const PageDef COrcaPage02c;

} // namespace orca
