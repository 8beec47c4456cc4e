#pragma once
// The page of parameter group 13 (maintenance).
#include "params/parampage.h"

namespace lynx {

class LynxPolicy;

// 13-00 to 13-08: the model code, firmware version, last fault and
// parameter password as the drive reports them (refused before the station
// is asked for; the password masked), the elapsed-time counters and mode,
// the parameter write protection and the reset to factory values. 13-02's
// items stand for the drive's fault codes, 13-08's for the reset codes,
// which the project holds in the four digits a Read gives them.
class CLynxPage13a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit CLynxPage13a(LynxPolicy& policy);

protected:
    std::optional<QString> StoreText(int row) const override;
};

} // namespace lynx
