#pragma once
// The pages of parameter group 01 (V/F curve): every row an edit. The
// frequency rows keep one decimal in both frequency modes, only their upper
// limit follows the mode; the voltage rows' limits follow the voltage class.
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 01-00 to 01-10. 01-00, the V/F curve, is one or two hexadecimal digits:
// shown from a decimal project value, typed through a digit filter, written
// as the number the digits make and stored as typed.
class COrcaPage01a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage01a(OrcaPolicy& policy);

protected:
    QString ShowText(int row, const QString& stored) const override;
    void OnChangeCustom(int row) override;
};

// 01-12 to 01-21: the base frequency and voltages, 01-15 a whole number, and
// the second motor's curve.
extern const PageDef COrcaPage01b;

// 01-22 to 01-25: the rest of the second motor's curve.
extern const PageDef COrcaPage01c;

} // namespace orca
