#pragma once
// The pages of parameter group 14: the set values of the ladder's function
// blocks (timers, counters, AS and MD blocks), unsigned whole numbers that
// the exchange itself range-checks. A row goes to every chosen station, with
// no password query; OK and Transmit Group check the pages by their exchange
// alone.
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 14-00 to 14-09: timer set values, 0 to 9999.
extern const PageDef COrcaPage14a;
// 14-10 to 14-19: timer set values, then counter set values up to 65535.
extern const PageDef COrcaPage14b;
// 14-20 to 14-29: counter and AS set values.
extern const PageDef COrcaPage14c;
// 14-30 to 14-39: AS and MD set values; an MD divisor (14-38) from 1.
extern const PageDef COrcaPage14d;
// 14-40 to 14-47: MD set values; the divisors from 1.
extern const PageDef COrcaPage14e;

// Pages 14b to 14e judge a write's reply themselves: a reply that is not
// the echo is a data error, whatever exception it names; the failing
// station is named.
class COrcaSelfJudgedPage : public CParamPage {
    Q_OBJECT
public:
    COrcaSelfJudgedPage(const PageDef& def, OrcaPolicy& policy);

protected:
    bool JudgeReply(int row, const FamilyPolicy::WriteReply& reply, int station, QString* failure) override;
};

} // namespace orca
