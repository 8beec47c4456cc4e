#pragma once
// The targets of a write: one station or a list of linked stations, or every
// drive at once by broadcast (station 0).
#include "platform/dialog.h"

#include <vector>

namespace orca {

class CWriteStationDlg : public CDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_SINGLE = 1072, IDC_ALL_INVERTER = 1059, IDC_STATIONS = 1034 };

    explicit CWriteStationDlg(std::vector<int> linked, QWidget* parent = nullptr);

    std::vector<int> m_Stations; // the result, in list order; {0} for all drives
    QString m_strStations;
    int m_nMode = 0; // 0 Single, 1 All Inverter

    void OnOK() override;
    void OnSingle();
    void OnAllInverter();
    // Puts the previous text back when the new one holds anything but
    // digits, ',' and '-'.
    void OnChangeStations();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::vector<int> m_linked;
    QString m_acceptedText; // the edit's text before the latest change
};

} // namespace orca
