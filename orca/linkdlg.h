#pragma once
// The Link dialog: serial port, line settings and station list; Link opens
// the port, Unlink closes the link. The main frame identifies the stations
// once the dialog has closed.
#include "common/linkdlg.h"

namespace orca {

class CMainFrame;

class CLinkDlg : public CLinkDlgBase {
    Q_OBJECT
public:
    enum ControlId {
        IDC_UNLINK = 1069,
        IDC_BAUD_4800 = 1058,
        IDC_DATA_7 = 1062,
        IDC_PARITY_EVEN = 1064,
        IDC_STOP_1 = 1067,
    };

    explicit CLinkDlg(CMainFrame& frame, QWidget* parent = nullptr);

    int m_bLinkOk = 0; // 1 once Link has opened the port

    void OnOK() override; // Link
    void OnUnlink() override;

    // 00-00 of the first station into the frame's control mode; unchanged,
    // silently, when it cannot be read. Also used by the start-up connect.
    static void ReadControlMode(CMainFrame& frame);

protected:
    bool IsLinked() const override;
    const CSerial* LinkedPort() const override;
    std::vector<int> LinkedStations() const override;
    LostLink LinkLost() const override;

private:
    CMainFrame& m_frame;
};

} // namespace orca
