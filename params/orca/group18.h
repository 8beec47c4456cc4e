#pragma once
// The page of parameter group 18 (slip compensation).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 18-00 to 18-06. In control modes 2 and 3 the low speed gain 18-00 opens
// at 1.00 whatever the project holds (the mode of the page's opening); a
// text of 18-00 beginning with '-' is kept and never sent. The regenerative
// gain 18-01 takes -1.00 to 1.00.
class COrcaPage18a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage18a(OrcaPolicy& policy);

protected:
    QString ShowText(int row, const QString& stored) const override;
};

} // namespace orca
