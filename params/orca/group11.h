#pragma once
// The pages of parameter group 11 (auxiliary parameters).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 11-00 to 11-09: lists, S-curve times, jump frequencies 1 and 2 (checked at
// OK by the frequency mode, at their write buttons up to 400.0).
extern const PageDef COrcaPage11a;

// 11-10 to 11-24: jump frequency 3 and 11-18 checked by the frequency mode,
// energy saving, and 11-24, whose '-' text is kept but never sent.
extern const PageDef COrcaPage11b;

// 11-29 to 11-38: the carrier range (a '-' text opens as -1), 11-32 as one
// or two digits, power loss times, hunting prevention and 11-38, whose
// limits and range text follow the voltage class.
class COrcaPage11c : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage11c(OrcaPolicy& policy);

protected:
    void OnPageInit() override;
};

// 11-39 to 11-48: 11-39 and 11-48 with limits and range texts by the voltage
// class (their write buttons take the 200 V and 400 V classes only), the
// frequency hold and KEB rows.
extern const PageDef COrcaPage11d;

// 11-49 to 11-58 (no 11-57): zero servo, braking, deceleration stop and the
// keypad's lists.
extern const PageDef COrcaPage11e;

} // namespace orca
