#pragma once
// STAND-IN for CWriteStationDlg (dialog 144 "Write"), which the station
// dialogs' work brings; the write buttons and Transmit Group run this until
// then, through the same template id and control ids, so that a test's
// answer to dialog 144 serves both. Replace its one use in orcapolicy.cpp.
#include "platform/dialog.h"

#include <vector>

namespace orca {

class CMainFrame;

class CWriteStationStandIn : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 144;
    static constexpr int IDC_SINGLE = 1072;
    static constexpr int IDC_ALL_INVERTER = 1059;
    static constexpr int IDC_STATIONS = 1034;

    CWriteStationStandIn(CMainFrame& frame, QWidget* parent = nullptr);

    // After OK: the stations typed, in order, or {0} for All Inverter.
    std::vector<int> m_Stations;
    QString m_strStations;
    int m_nMode = 0; // 0 Single, 1 All Inverter

    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CMainFrame& m_frame;
};

} // namespace orca
