#pragma once
// The pages of parameter group 21 (torque control).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 21-00 to 21-09. The torque command 21-03 takes -120 to 120; a torque
// limit (21-05 to 21-08) whose project text begins with '-' opens as -1, so
// that OK and its button refuse it until a limit is entered.
class COrcaPage21a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage21a(OrcaPolicy& policy);

protected:
    void OnPageInit() override;
};

// 21-10 to 21-41: the torque profile points, -9999 to 9999, which the
// exchange itself tests too.
extern const PageDef COrcaPage21b;
extern const PageDef COrcaPage21c;
extern const PageDef COrcaPage21d;
extern const PageDef COrcaPage21e;

} // namespace orca
