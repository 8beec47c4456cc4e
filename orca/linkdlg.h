#pragma once
// The Link dialog: serial port, line settings and station list; Link opens
// the port, Unlink closes the link. The main frame identifies the stations
// once the dialog has closed.
#include "platform/dialog.h"

#include <QString>

class QComboBox;

namespace orca {

class CMainFrame;

class CLinkDlg : public CDialog {
    Q_OBJECT
public:
    enum ControlId {
        IDC_UNLINK = 1069,
        IDC_PORT = 1057,
        IDC_BAUD_4800 = 1058,
        IDC_DATA_7 = 1062,
        IDC_PARITY_EVEN = 1064,
        IDC_STOP_1 = 1067,
        IDC_STATIONS = 1070,
    };

    explicit CLinkDlg(CMainFrame& frame, QWidget* parent = nullptr);

    int m_bLinkOk = 0; // 1 once Link has opened the port
    QComboBox* m_cbPort = nullptr;
    QString m_strStations = QStringLiteral("1");
    int m_nBaudIndex = 1;     // 9600
    int m_nDataBitsIndex = 1; // 8 bits
    int m_nParityIndex = 2;   // none
    int m_nStopBitsIndex = 0; // 1 bit

    void OnOK() override; // Link
    void OnUnlink();
    // The serial devices present; the list is editable, so a port the
    // system does not list (a pseudo-terminal) can be typed in.
    void FillPortList();
    // The port and the line settings of the chosen radio buttons, in the
    // values InitComm takes.
    void GetSettings(QString& port, int& baud, int& dataBits, int& parity, int& stopBits) const;

    // 00-00 of the first station into the frame's control mode; unchanged,
    // silently, when it cannot be read. Also used by the start-up connect.
    static void ReadControlMode(CMainFrame& frame);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableLinkButtons();

    CMainFrame& m_frame;
};

} // namespace orca
