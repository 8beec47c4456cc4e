#pragma once
// The Lynx Link dialog: Link opens the port of the program-wide serial
// object and parses the station list; the main frame identifies the
// stations once the dialog has closed. Unlink closes the link.
#include "common/linkdlg.h"

namespace lynx {

class CMainFrame;

class CLinkDlg : public CLinkDlgBase {
    Q_OBJECT
public:
    enum ControlId {
        IDC_UNLINK = 1141,
        IDC_BAUD_4800 = 1058,
        IDC_DATA_7 = 1062,
        IDC_PARITY_EVEN = 1064,
        IDC_STOP_1 = 1067,
    };
    static constexpr int kTemplateId = 138;

    explicit CLinkDlg(CMainFrame& frame, QWidget* parent = nullptr);

    int m_bOpened = 0; // 1 once Link has opened the port

    void OnOK() override; // Link
    void OnUnlink() override;

protected:
    bool IsLinked() const override;
    const CSerial* LinkedPort() const override;
    std::vector<int> LinkedStations() const override;
    LostLink LinkLost() const override;

private:
    CMainFrame& m_frame;
};

} // namespace lynx
