#pragma once
// The page of parameter group 13 (maintenance).
#include "params/parampage.h"

namespace orca {

class OrcaPolicy;

// 13-00 to 13-10: the drive's capacity, version and operation times, shown
// only (neither stored nor written), and the settings 13-05 to 13-10. After
// each confirmed write to a drive, that drive's 13-06 is read into the main
// frame: it chooses the rows that editors opened later offer, and whether
// Transmit Group may run.
class COrcaPage13a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage13a(OrcaPolicy& policy);

protected:
    std::optional<QString> StoreText(int row) const override;
    void AfterWrite(int row, const QString& text, int station) override;

private:
    OrcaPolicy& m_orca;
};

} // namespace orca
