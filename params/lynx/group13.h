#pragma once
// The page of parameter group 13 (maintenance).
#include "params/parampage.h"

namespace lynx {

class LynxPolicy;

// 13-00 to 13-08: the model code, firmware version, last fault and
// parameter password as the drive reports them (refused before the station
// is asked for; the password masked), the elapsed-time counters and mode,
// the parameter write protection and the reset to factory values.
// 13-02's list holds one item per fault code and 13-08's one per reset
// code: both show and store the code, not the item's place.
class CLynxPage13a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit CLynxPage13a(LynxPolicy& policy);

    // The fault code of an item of 13-02's list and the item of a code; -1
    // for none.
    static int FaultCode(int item);
    static int FaultItem(int code);
    // The four-digit text of an item of 13-08's list; "0000" for none.
    static QString ResetText(int item);
    // The item a stored text of 13-08 selects: any text but the three reset
    // codes selects "0000".
    static int ResetItem(const QString& stored);

protected:
    void OnPageInit() override;
    bool RowValueText(int row, QString* text) override;
    std::optional<QString> StoreText(int row) const override;
};

} // namespace lynx
