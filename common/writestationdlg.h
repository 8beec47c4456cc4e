#pragma once
// The targets of a write: one station or a list of linked stations, or every
// drive at once by broadcast (station 0). The edit takes every character;
// OK judges the whole text as a list. The tools differ in the text the edit
// starts with and in the words of their refusals.
#include "common/stationlist.h"
#include "platform/dialog.h"

#include <vector>

struct WriteStationTexts {
    unsigned emptyList;  // string id: no station typed
    unsigned notLinked;  // string id with a %d: a station outside the link
    StationListTexts list;
};

class CWriteStationDlgBase : public CDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_SINGLE = 1072, IDC_ALL_INVERTER = 1059, IDC_STATIONS = 1034 };

    // initialText: what the edit offers when the dialog opens.
    CWriteStationDlgBase(const WriteStationTexts& texts, std::vector<int> linked, QString initialText,
                         QWidget* parent = nullptr);

    std::vector<int> m_Stations; // the result, in list order; {0} for all drives
    QString m_strStations;
    int m_nMode = 0; // 0 Single, 1 All Inverter

    void OnOK() override;
    void OnSingle();
    void OnAllInverter();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    WriteStationTexts m_texts;
    std::vector<int> m_linked;
    QString m_initialText;
};
