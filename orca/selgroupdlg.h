#pragma once
// Asks which module group to read from the copy module, and on which port:
// a read works whether or not a write opened the port before it.
#include "platform/dialog.h"

class QComboBox;

namespace orca {

class CSelGroupDlg : public CDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_GROUP = 1025, IDC_PORT = 1050 };

    explicit CSelGroupDlg(QWidget* parent = nullptr);

    QComboBox* m_cbGroup = nullptr;
    QComboBox* m_cbPort = nullptr;
    int m_nGroup = 1;  // the module group, 1 to 128
    QString m_strPort; // preselected when set; the chosen port after OK

    void OnSelChangeGroup();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace orca
