#pragma once
// The Compare command's window: the parameters whose value in the project
// differs, as text, from the value just read from the drive.
#include "common/comparedlg.h"
#include "common/paramtable.h"

#include <vector>

namespace lynx {

class CMainFrame;

// The entries whose current value and compared value differ as texts
// (" 5" is not "5"), group by group in table order.
std::vector<CompareRow> CompareParameters(const ParamTable& params);

class CCompareDlg : public CCompareDlgBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 517;
    enum ControlId { IDC_LIST = 1352 };

    // frame: whose current document is compared.
    explicit CCompareDlg(CMainFrame* frame, QWidget* parent = nullptr);
};

} // namespace lynx
