#pragma once
// What the drive panels need of the tool they run in: the drive link, the
// linked stations, the texts of a fault code and the graph monitor the
// control panel opens.
#include <QString>

#include <memory>
#include <vector>

class CDriveSerial;
class CGraphMonitorDlg;
class QComboBox;

// A fault code's text on the drive's display and its description (empty
// where the tool's fault table has none).
struct FaultTexts {
    QString display;
    QString description;
};

class PanelHost {
public:
    virtual ~PanelHost() = default;
    // The drive link's port; null while no link is up.
    virtual CDriveSerial* PanelPort() = 0;
    // The linked stations in the link's order.
    virtual std::vector<int> PanelStations() const = 0;
    virtual FaultTexts FaultText(int code) const = 0;
    // A graph monitor for the control panel to create modeless; null when
    // the tool cannot give one now.
    virtual std::unique_ptr<CGraphMonitorDlg> NewGraphMonitor() = 0;
};

// Fills a panel's station combo with the stations ("%d" each, in link
// order) and selects the item of that index; returns the selected station.
int FillStationCombo(QComboBox* combo, const std::vector<int>& stations, int index);
