#pragma once
// The pages of parameter group 03 (digital inputs and outputs).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 03-00 to 03-09: ten drop-down rows, written as the selected item.
class COrcaPage03a : public CParamPage {
    Q_OBJECT
public:
    static constexpr int IDD = 153;
    explicit COrcaPage03a(OrcaPolicy& policy);
};

// 03-10 to 03-14, 03-19 and 03-27 to 03-30: drop-down rows and the two
// frequency detection values.
class COrcaPage03b : public CParamPage {
    Q_OBJECT
public:
    static constexpr int IDD = 154;
    explicit COrcaPage03b(OrcaPolicy& policy);
};

// 03-31 to 03-38: the pulse input and output and the timers. 03-35's list
// starts at the value 1; 03-33 may be negative (only from the project).
class COrcaPage03c : public CParamPage {
    Q_OBJECT
public:
    static constexpr int IDD = 155;
    explicit COrcaPage03c(OrcaPolicy& policy);
};

} // namespace orca
