#pragma once
// The launcher's Link dialog: the port, the line settings, one station and
// the frequency. Link opens the port; the application identifies the drive
// once the dialog has closed. Close takes only the station over.
#include "common/linkdlg.h"

namespace kiv {

class CKivApp;

class CLinkDlg : public CLinkDlgBase {
    Q_OBJECT
public:
    enum ControlId {
        IDC_BAUD_4800 = 1058,
        IDC_DATA_7 = 1062,
        IDC_PARITY_EVEN = 1064,
        IDC_STOP_1 = 1067,
        IDC_FREQUENCY = 1001,
    };
    static constexpr int kTemplateId = 138;

    explicit CLinkDlg(CKivApp& app, QWidget* parent = nullptr);

    int m_bPortOpened = 0;
    int m_nStation; // set by Link and Close
    int m_nBaud = 0;
    int m_nDataBits = 0;
    int m_nParity = 0;
    int m_nStopBits = 0;
    QString m_strPort;
    int m_nFreqIndex = -1;

    void OnOK() override;     // Link
    void OnCancel() override; // Close

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The station text: digits only, 1 to 32; each refusal is shown and
    // keeps the dialog open.
    bool TakeStation();

    CKivApp& m_app;
};

} // namespace kiv
