#pragma once
// Asks, before a write to the copy module, for the module group, the name
// stored with it and the copy module's serial port.
#include "platform/dialog.h"

class QComboBox;

class CCopyModuleDlg : public CDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_GROUP = 1048, IDC_NAME = 1049, IDC_PORT = 1050 };
    static constexpr int kMaxNameChars = 15;

    explicit CCopyModuleDlg(QWidget* parent = nullptr);

    QString m_strPort;  // the port's device path, taken at OK
    int m_nGroup = 1;   // the module group, 1 to 128
    QComboBox* m_cbPort = nullptr;
    QComboBox* m_cbGroup = nullptr;
    QString m_strName;

    // Lists the serial ports present and selects the first: 0, or -1 when
    // there is none (a device path can still be typed).
    int FillPortList(QComboBox* combo);
    void OnSelChangeGroup();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The module groups a copy module holds, "1" to "128", first selected.
void FillModuleGroupList(QComboBox* combo);
