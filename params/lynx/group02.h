#pragma once
// The pages of parameter group 02 (motor parameters): entries 02-00 to
// 02-07, 02-14, 02-15 and 02-16. The rated current and power have a range
// per drive model, the rated voltage one per voltage class.
#include "params/parampage.h"

namespace lynx {

class LynxPolicy;

// 02-00 to 02-15. 02-01 and 02-05 are checked against the model's range
// and show it (no check for a model the table lacks); 02-04 against its
// class's (1205 and 201 to 220, or 401 to 425; none for any other model).
// 02-00 may not exceed 02-01 as the drive holds it: it is read after the
// station is chosen and before the lock is looked at.
class CLynxPage02a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit CLynxPage02a(LynxPolicy& policy);

protected:
    bool CrossCheck(int row, const QString& text, int station) override;
};

// 02-16, held within 0 to 8192 by its exchange alone.
extern const PageDef CLynxPage02b;

} // namespace lynx
