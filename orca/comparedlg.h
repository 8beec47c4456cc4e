#pragma once
// The Compare command's window: the parameters whose value in the project
// differs from the value just read from the drive.
#include "orca/paramtable.h"
#include "platform/dialog.h"

#include <vector>

class QTableWidget;

namespace orca {

class CMainFrame;

// One listed parameter: its code GG-NN, description and the two values.
struct CompareRow {
    QString code;
    QString description;
    QString projectValue;
    QString driveValue;
    bool operator==(const CompareRow&) const = default;
};

// The parameters that differ, group by group in table order. Groups and
// entries are matched by position; two values are the same when they are the
// same register value in the parameter's value format ("5.00" and "5.50"
// differ, " 7" and "7" do not). A project value "--" and the model (13-00)
// are never listed.
std::vector<CompareRow> CompareParameters(const ParamTable& project, const ParamTable& drive, int freqResolution);

class CCompareDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 5777;
    enum ControlId { IDC_LIST = 1089 };

    // frame: whose document and drive values are compared.
    explicit CCompareDlg(CMainFrame* frame, QWidget* parent = nullptr);

    // Rebuilds the columns and the rows; the Compare command runs it again
    // on the window it keeps.
    BOOL OnInitDialog() override;
    void FillList();

    QTableWidget* m_List = nullptr;

private:
    CMainFrame* m_frame;
};

} // namespace orca
