#pragma once
// The Compare command's window: the parameters whose value in the project
// differs from the value just read from the drive.
#include "common/comparedlg.h"
#include "orca/paramtable.h"

#include <vector>

namespace orca {

class CMainFrame;

// The parameters that differ, group by group in table order. Groups and
// entries are matched by position; two values are the same when they are the
// same register value in the parameter's value format ("5.00" and "5.50"
// differ, " 7" and "7" do not). A project value "--" and the model (13-00)
// are never listed.
std::vector<CompareRow> CompareParameters(const ParamTable& project, const ParamTable& drive, int freqResolution);

class CCompareDlg : public CCompareDlgBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 5777;
    enum ControlId { IDC_LIST = 1089 };

    // frame: whose document and drive values are compared.
    explicit CCompareDlg(CMainFrame* frame, QWidget* parent = nullptr);
};

} // namespace orca
