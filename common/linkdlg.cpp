/*
 * Builds the shared Link dialog from a settings table and turns what the user picks into arguments
 * for opening a serial port. The constructor lays out the controls, and OnInitDialog then
 * overwrites the default radio indexes and station text with those of a live or lost link, if
 * there is one. A derived tool supplies the link state through virtual methods. To link,
 * TakeStationList has to run before OpenPort, because it brings the controls' state into the
 * members that OpenPort reads through GetSettings.
 */
#include "common/linkdlg.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/portcombo.h"
#include "platform/serial.h"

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

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// How often an open dialog looks whether the link it shows still stands.
constexpr int kLinkStateTimer = 1;
constexpr int kLinkStateMs = 200;

// The value of the radio index; 0 (refused by InitComm) when none is chosen.
int ValueAt(const LinkDialogSettings::Group& group, int index)
{
    // The sign is tested before the cast: -1 turned into size_t would be a huge number, and only
    // the size test would stop it.
    return index >= 0 && size_t(index) < group.choices.size() ? group.choices[size_t(index)].value : 0;
}

} // namespace

// The settings are kept by reference, so they must outlive the dialog. The link is not looked at
// here: a virtual call in a constructor would reach this class's IsLinked, not the tool's.
CLinkDlgBase::CLinkDlgBase(const LinkDialogSettings& settings, QWidget* parent)
    : CDialog(settings.templateId, parent)
    , m_nBaudIndex(settings.initialBaudIndex)
    , m_settings(settings)
{
    setWindowTitle(Text(settings.caption));
    auto* layout = new QVBoxLayout(this);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(Text(settings.portLabel), this));
    m_cbPort = AddControl(IDC_PORT, NewPortCombo(this));
    portRow->addWidget(m_cbPort, 1);
    layout->addLayout(portRow);

    // One frame per radio group; buttons in one frame exclude each other.
    // The rates are shown in ascending order, whatever their index.
    auto* groups = new QGridLayout;
    const auto addGroup = [this, groups](const LinkDialogSettings::Group& group, int row, int column, int columns,
                                         bool byValue) {
        auto* box = new QGroupBox(group.title ? Text(group.title) : QString(), this);
        auto* grid = new QGridLayout(box);
        std::vector<int> ids;
        for (const LinkDialogSettings::Choice& choice : group.choices) {
            // A choice's place is the number of smaller values in its group. With 9600, 4800,
            // 19200 in index order, 9600 has one smaller value and goes to place 1, though its
            // index is 0. Two equal values would share one cell.
            const auto place = byValue ? std::count_if(group.choices.begin(), group.choices.end(),
                                                       [&choice](const auto& c) { return c.value < choice.value; })
                                       : std::ptrdiff_t(ids.size());
            auto* radio = AddControl(choice.id, new QRadioButton(Text(choice.text), box));
            // Places fill row by row: place 4 in three columns is row 1, column 1.
            grid->addWidget(radio, int(place) / columns, int(place) % columns);
            ids.push_back(choice.id);
        }
        // The ids go in choice order, not in the order shown, so that a radio index also finds its
        // value in group.choices.
        SetRadioGroup(ids);
        groups->addWidget(box, row, column);
    };
    addGroup(settings.bauds, 0, 0, 3, true);
    addGroup(settings.dataBits, 0, 1, 1, false);
    addGroup(settings.parities, 1, 0, 3, false);
    addGroup(settings.stopBits, 1, 1, 1, false);
    layout->addLayout(groups);

    auto* stationRow = new QHBoxLayout;
    stationRow->addWidget(new QLabel(Text(settings.stationLabel), this));
    stationRow->addWidget(AddControl(IDC_STATIONS, new QLineEdit(this)), 1);
    layout->addLayout(stationRow);
    layout->addWidget(new QLabel(Text(settings.hint), this));

    if (settings.extraList.id != 0) {
        auto* box = new QGroupBox(Text(settings.extraList.title), this);
        auto* row = new QHBoxLayout(box);
        auto* list = AddControl(settings.extraList.id, new QComboBox(box));
        for (const char* item : settings.extraList.items)
            list->addItem(Text(item));
        row->addWidget(list, 1);
        layout->addWidget(box);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDOK, Text(settings.linkText), true));
    if (settings.unlinkId != 0) {
        buttons->addWidget(AddButton(settings.unlinkId, Text(settings.unlinkText)));
        OnButton(settings.unlinkId, [this] { OnUnlink(); });
    }
    buttons->addWidget(AddButton(IDCANCEL, Text(settings.closeText)));
    layout->addLayout(buttons);
    // The window keeps the size its contents need; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

BOOL CLinkDlgBase::OnInitDialog()
{
    // The link in use, else one that was lost, else the defaults.
    const CSerial* linked = IsLinked() ? LinkedPort() : nullptr;
    // Held by value, since inUse below refers into it for the rest of the method.
    const LostLink offered = linked ? LostLink {linked->OpenSettings(), LinkedStations()} : LinkLost();
    const CSerial::LineSettings& inUse = offered.line;
    if (!inUse.port.isEmpty()) {
        // A rate the group does not offer leaves the initial index selected, so the dialog may
        // then show another rate than the link's.
        m_nBaudIndex = RadioIndexOf(m_settings.bauds, inUse.baud, m_nBaudIndex);
        m_nDataBitsIndex = RadioIndexOf(m_settings.dataBits, inUse.dataBits, m_nDataBitsIndex);
        m_nParityIndex = RadioIndexOf(m_settings.parities, inUse.parity, m_nParityIndex);
        m_nStopBitsIndex = RadioIndexOf(m_settings.stopBits, inUse.stopBits, m_nStopBitsIndex);
        m_strStations = FormatStationList(offered.stations);
    }
    // The members are set before the base call, which is where a dialog of this kind carries them
    // into its controls.
    CDialog::OnInitDialog();
    EnableLinkButtons();
    FillPortList(inUse.port);
    if (m_settings.unlinkId != 0)
        SetTimer(kLinkStateTimer, kLinkStateMs);
    return TRUE;
}

// The buttons are touched only when the link state differs from the one they show; other timers go
// to the base class.
void CLinkDlgBase::OnTimer(int id)
{
    // A link dropped under the dialog (a monitor's failure) is offered
    // again: the fields already show it, Link takes it.
    if (id == kLinkStateTimer && IsLinked() != m_bShownLinked)
        EnableLinkButtons();
    else if (id != kLinkStateTimer)
        CDialog::OnTimer(id);
}

int CLinkDlgBase::RadioIndexOf(const LinkDialogSettings::Group& group, int value, int fallback)
{
    for (size_t i = 0; i < group.choices.size(); ++i)
        if (group.choices[i].value == value)
            return int(i);
    return fallback;
}

void CLinkDlgBase::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PORT, m_cbPort);
    DDX_Text(pDX, IDC_STATIONS, m_strStations);
    // A radio group is named by its first button's id. front() needs an element, so each of the
    // four groups must offer at least one choice.
    DDX_Radio(pDX, m_settings.bauds.choices.front().id, m_nBaudIndex);
    DDX_Radio(pDX, m_settings.dataBits.choices.front().id, m_nDataBitsIndex);
    DDX_Radio(pDX, m_settings.parities.choices.front().id, m_nParityIndex);
    DDX_Radio(pDX, m_settings.stopBits.choices.front().id, m_nStopBitsIndex);
}

void CLinkDlgBase::EnableLinkButtons()
{
    if (m_settings.unlinkId == 0)
        return;
    const bool linked = IsLinked();
    m_bShownLinked = linked;
    EnableDlgItem(IDOK, !linked);
    EnableDlgItem(m_settings.unlinkId, linked);
}

void CLinkDlgBase::FillPortList(const QString& current) { FillPortCombo(m_cbPort, current); }

void CLinkDlgBase::GetSettings(QString& port, int& baud, int& dataBits, int& parity, int& stopBits) const
{
    // The port is read straight from the combo box, but the indexes below are members as of the
    // last data exchange.
    port = m_cbPort->currentText().trimmed();
    baud = ValueAt(m_settings.bauds, m_nBaudIndex);
    dataBits = ValueAt(m_settings.dataBits, m_nDataBitsIndex);
    parity = ValueAt(m_settings.parities, m_nParityIndex);
    stopBits = ValueAt(m_settings.stopBits, m_nStopBitsIndex);
}

BOOL CLinkDlgBase::TakeStationList(std::vector<int>* stations)
{
    if (!UpdateData(TRUE))
        return FALSE;
    // An empty text gets the tool's own message here and never reaches the parser.
    if (m_strStations.isEmpty()) {
        AfxMessageBox(m_settings.emptyStationText, MB_OK);
        return FALSE;
    }
    return ParseStationList(stations, m_strStations, m_settings.stationListTexts);
}

BOOL CLinkDlgBase::OpenPort(CSerial& port) const
{
    QString portName;
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0;
    GetSettings(portName, baud, dataBits, parity, stopBits);
    return port.InitComm(portName, baud, dataBits, parity, double(stopBits), 2048, 2048);
}
