#pragma once
// The Link dialog: serial port, line settings and station list. Link opens
// the port, checks the series of every station and identifies them; the
// dialog closes only on a link that succeeded. Unlink ends the link and
// leaves the dialog open.
#include "common/linkdlg.h"

namespace wren {

class CMainFrame;

class CLinkDlg : public CLinkDlgBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 138;
    enum ControlId {
        IDC_UNLINK = 1069,
        IDC_BAUD_4800 = 1058,
        IDC_DATA_7 = 1062,
        IDC_PARITY_EVEN = 1064,
        IDC_STOP_1 = 1067,
    };

    explicit CLinkDlg(CMainFrame& frame, QWidget* parent = nullptr);

    void OnOK() override; // Link
    void OnUnlink() override;

protected:
    bool IsLinked() const override;
    const CSerial* LinkedPort() const override;
    std::vector<int> LinkedStations() const override;

private:
    CMainFrame& m_frame;
};

} // namespace wren
