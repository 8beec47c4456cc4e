#pragma once
// The Compare window of the Wren tool: the parameters whose project text is
// not the same text as the one just read from the drive.
#include "common/comparedlg.h"
#include "common/paramtable.h"

namespace wren {

class CMainFrame;
class CWrenDoc;

// Every entry whose value [2] differs, byte for byte, from the read value
// [3] of the drive table's entry at the same group and index, in table
// order; entries the drive table does not hold are left out.
std::vector<CompareRow> CompareParameters(const ParamTable& project, const ParamTable& drive);

class CCompareDlg : public CCompareDlgBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 193;
    enum ControlId { IDC_LIST = 1090 };

    CCompareDlg(const CWrenDoc* doc, const CMainFrame* frame, QWidget* parent = nullptr);
};

} // namespace wren
