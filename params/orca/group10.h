#pragma once
// The pages of parameter group 10 (PID control).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 10-00 to 10-10: the target and feedback sources (item k is source k + 1,
// wherever the value goes), gains and times. 10-00 can be chosen only while
// the drive's main frequency source, 00-05, is communication; neither source
// is written to a drive whose other source is the same.
class COrcaPage10a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage10a(OrcaPolicy& policy);

protected:
    void OnPageInit() override;

private:
    OrcaPolicy& m_orca;
};

// 10-11 to 10-24: feedback loss detection, sleep and wake-up, output limits.
extern const PageDef COrcaPage10b;

// 10-25 to 10-29: output reverse, target ramp, feedback display.
extern const PageDef COrcaPage10c;

} // namespace orca
