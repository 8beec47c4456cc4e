#pragma once
// What the shared ladder view and its dialogs ask of the Lynx main frame.
#include "ladder/ladderhost.h"

namespace lynx {

class CMainFrame;

class LynxLadderHost : public LadderHost {
public:
    explicit LynxLadderHost(CMainFrame* frame);

    LadderProgram* LadderDocument() const override;
    void SetDocumentModified() override;
    bool LadderToolbarsShown() const override;
    void ShowLadderToolbars(bool show) override;
    // A progress window that no transfer uses any more goes away.
    void LadderViewPainted() override;
    QWidget* MainWindow() const override;
    bool CheckDoubleCoils() override;
    bool IsLinked() const override;
    // While a program is read or written the simulator and the monitor wait.
    bool IsTransferring() const override;
    void SetPlcStateText(const QString& text) override;
    FrequencyLimits SimulatorFrequencyLimits() const override;
    // The password dialogs check against the drive's ladder password, and
    // while a Read runs take only it.
    int PlcPassword() const override;
    bool IsReadingDrive() const override;
    // The online monitor's: the program-wide port, the linked stations and
    // the station dialog; the station pane names the monitored station.
    CDriveSerial* LinkPort() const override;
    std::vector<int> LinkedStations() const override;
    bool SelectStation(int* station, int offered, const QString& note) override;
    void ShowMonitoredStation(int station) override;
    bool ReadForMonitor(int station) override;
    void DropLink() override;
    const LogicKnown& Logic() const override;
    void NoteLogic(int station, LogicSeen seen) override;
    void SetDriveFault(int code) override;
    QString DriveFaultText() const override;

private:
    CMainFrame* m_frame;
};

} // namespace lynx
