#include "orca/linkdlg.h"
#include "common/messagedlg.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/portcombo.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace orca {

namespace {
constexpr int kTemplateId = 207;

struct Choice {
    int id;
    const char* text;
    int value; // as InitComm takes it
};

// Each radio group in index order.
constexpr std::array<Choice, 6> kBauds {{
    {1058, "4800", 4800}, {1059, "9600", 9600}, {1060, "19200", 19200},
    {1061, "38400", 38400}, {1073, "1200", 1200}, {1074, "2400", 2400},
}};
constexpr std::array<Choice, 2> kDataBits {{{1062, "7 Bits", 7}, {1063, "8 Bits", 8}}};
constexpr std::array<Choice, 3> kParities {{{1064, "Even", 2}, {1065, "Odd", 1}, {1066, "None", 0}}};
constexpr std::array<Choice, 2> kStopBits {{{1067, "1 Bit", 1}, {1068, "2 Bits", 2}}};

// The value of the radio index; 0 (refused by InitComm) when none is chosen.
template <size_t N>
int ValueAt(const std::array<Choice, N>& choices, int index)
{
    return index >= 0 && size_t(index) < N ? choices[size_t(index)].value : 0;
}
} // namespace

CLinkDlg::CLinkDlg(CMainFrame& frame, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_frame(frame)
{
    setWindowTitle(QStringLiteral("Link"));
    auto* layout = new QVBoxLayout(this);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(QStringLiteral("Port:"), this));
    m_cbPort = AddControl(IDC_PORT, NewPortCombo(this));
    portRow->addWidget(m_cbPort, 1);
    layout->addLayout(portRow);

    // One frame per radio group; buttons in one frame exclude each other.
    // The rates are shown in ascending order, whatever their index.
    auto* settings = new QGridLayout;
    const auto addGroup = [this, settings](const auto& choices, int row, int column, int columns, bool byValue) {
        auto* box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        std::vector<int> ids;
        for (const Choice& choice : choices) {
            const auto place = byValue ? std::count_if(choices.begin(), choices.end(),
                                                       [&choice](const Choice& c) { return c.value < choice.value; })
                                       : std::ptrdiff_t(ids.size());
            auto* radio = AddControl(choice.id, new QRadioButton(QString::fromLatin1(choice.text), box));
            grid->addWidget(radio, int(place) / columns, int(place) % columns);
            ids.push_back(choice.id);
        }
        SetRadioGroup(ids);
        settings->addWidget(box, row, column);
    };
    addGroup(kBauds, 0, 0, 3, true);
    addGroup(kDataBits, 0, 1, 1, false);
    addGroup(kParities, 1, 0, 3, false);
    addGroup(kStopBits, 1, 1, 1, false);
    layout->addLayout(settings);

    auto* stationRow = new QHBoxLayout;
    stationRow->addWidget(new QLabel(QStringLiteral("Station Num:"), this));
    stationRow->addWidget(AddControl(IDC_STATIONS, new QLineEdit(this)), 1);
    layout->addLayout(stationRow);
    layout->addWidget(new QLabel(QStringLiteral("(Single or specified range, e.g.: 1,3,5-12)"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDOK, QStringLiteral("Link"), true));
    buttons->addWidget(AddButton(IDC_UNLINK, QStringLiteral("Unlink")));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("Close")));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OnButton(IDC_UNLINK, [this] { OnUnlink(); });
}

BOOL CLinkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableLinkButtons();
    FillPortList();
    return TRUE;
}

void CLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PORT, m_cbPort);
    DDX_Text(pDX, IDC_STATIONS, m_strStations);
    DDX_Radio(pDX, IDC_BAUD_4800, m_nBaudIndex);
    DDX_Radio(pDX, IDC_DATA_7, m_nDataBitsIndex);
    DDX_Radio(pDX, IDC_PARITY_EVEN, m_nParityIndex);
    DDX_Radio(pDX, IDC_STOP_1, m_nStopBitsIndex);
}

void CLinkDlg::EnableLinkButtons()
{
    EnableDlgItem(IDOK, !m_frame.m_bLinked);
    EnableDlgItem(IDC_UNLINK, m_frame.m_bLinked != 0);
}

void CLinkDlg::FillPortList()
{
    FillPortCombo(m_cbPort);
}

void CLinkDlg::GetSettings(QString& port, int& baud, int& dataBits, int& parity, int& stopBits) const
{
    port = m_cbPort->currentText().trimmed();
    baud = ValueAt(kBauds, m_nBaudIndex);
    dataBits = ValueAt(kDataBits, m_nDataBitsIndex);
    parity = ValueAt(kParities, m_nParityIndex);
    stopBits = ValueAt(kStopBits, m_nStopBitsIndex);
}

void CLinkDlg::OnOK()
{
    m_frame.m_Stations.clear();
    CDriveSerial& port = m_frame.CreatePort();
    if (!UpdateData(TRUE))
        return;
    if (m_strStations.isEmpty()) {
        AfxMessageBox(IDS_STATION_EMPTY, MB_OK);
        return;
    }
    if (!CMainFrame::ParseStationList(&m_frame.m_Stations, m_strStations))
        return;

    QString portName;
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0;
    GetSettings(portName, baud, dataBits, parity, stopBits);
    if (port.InitComm(portName, baud, dataBits, parity, double(stopBits), 2048, 2048)) {
        ReadControlMode(m_frame);
        m_bLinkOk = 1;
    } else {
        CErrorDlg error;
        error.m_strText = port.OpenFailureText(LoadString(IDS_CANT_OPEN_PORT));
        error.DoModal();
    }
    EndDialog(IDOK);
}

void CLinkDlg::OnUnlink()
{
    m_frame.Unlink();
    EnableLinkButtons();
}

void CLinkDlg::ReadControlMode(CMainFrame& frame) { frame.ReadControlMode(); }

} // namespace orca
