#pragma once
// The Link dialog the tools share: the serial port, the line settings as
// radio groups and the station list, with Link, Unlink and Close. What Link
// and Unlink do, the texts, the ids and the choices offered are the tool's;
// a tool may do without Unlink and add a list of its own (the launcher's
// frequency).
#include "common/stationlist.h"
#include "platform/dialog.h"
#include "platform/serial.h"

#include <QString>
#include <vector>

class QComboBox;

// A link the tool lost under a failure (its port closed): the Link dialog
// offers it again. None while the port is empty.
struct LostLink {
    CSerial::LineSettings line;
    std::vector<int> stations;
};

struct LinkDialogSettings {
    struct Choice {
        int id;           // the radio button
        const char* text; // UTF-8
        int value;        // as InitComm takes it
    };
    struct Group {
        const char* title; // UTF-8; none for an untitled frame
        std::vector<Choice> choices; // in radio index order
    };

    int templateId;
    const char* caption;
    const char* portLabel;
    const char* stationLabel;
    const char* hint;
    const char* linkText;
    const char* unlinkText;
    const char* closeText;
    int unlinkId; // 0: no Unlink button
    Group bauds, dataBits, parities, stopBits;
    int initialBaudIndex;
    unsigned emptyStationText; // string id
    StationListTexts stationListTexts;
    // A drop-down list below the station row; none without an id.
    struct List {
        int id = 0;
        const char* title = nullptr;
        std::vector<const char*> items = {};
    } extraList = {};
};

class CLinkDlgBase : public CDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_PORT = 1057, IDC_STATIONS = 1070 };

    CLinkDlgBase(const LinkDialogSettings& settings, QWidget* parent = nullptr);

    int UnlinkId() const { return m_settings.unlinkId; }

    QComboBox* m_cbPort = nullptr;
    QString m_strStations = QStringLiteral("1");
    int m_nBaudIndex = 0;
    int m_nDataBitsIndex = 1; // 8 bits
    int m_nParityIndex = 2;   // none
    int m_nStopBitsIndex = 0; // 1 bit

    // The serial devices present, selecting current (typed in where the
    // system does not list it, a pseudo-terminal), else the first.
    void FillPortList(const QString& current = QString());
    // The port and the line settings of the chosen radio buttons, in the
    // values InitComm takes (0, which InitComm refuses, where none is
    // chosen).
    void GetSettings(QString& port, int& baud, int& dataBits, int& parity, int& stopBits) const;

protected:
    // With Unlink: Link enabled only while unlinked, Unlink only while
    // linked.
    virtual bool IsLinked() const { return false; }
    virtual void OnUnlink() { }
    // While linked the dialog opens on the link in use: its serial object
    // and its stations.
    virtual const CSerial* LinkedPort() const { return nullptr; }
    virtual std::vector<int> LinkedStations() const { return {}; }
    // Unlinked after a lost link, it opens on that link.
    virtual LostLink LinkLost() const { return {}; }

    // The radio index of a line setting's value in its group; fallback
    // where the group has none.
    static int RadioIndexOf(const LinkDialogSettings::Group& group, int value, int fallback);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(int id) override;
    // Link and Unlink as the link stands now.
    void EnableLinkButtons();
    // The dialog's values, then the station text into the list: FALSE
    // (the dialog stays open) when the exchange fails, the text is empty or
    // the list is refused; each refusal has been shown.
    BOOL TakeStationList(std::vector<int>* stations);
    // Opens the port with the dialog's settings and queues of 2048 bytes.
    BOOL OpenPort(CSerial& port) const;

private:
    const LinkDialogSettings& m_settings;
    // The link state the buttons show: a failure may drop the link while
    // the dialog is open.
    bool m_bShownLinked = false;
};
