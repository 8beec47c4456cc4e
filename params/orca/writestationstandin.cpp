/*
 * Asks which stations a write goes to and leaves the answer in m_Stations, to be read once the
 * dialog ends with IDOK. OnOK copies the controls into the members, then takes either the
 * broadcast or the typed list. Every refusal returns before EndDialog, so the dialog stays open
 * for a correction.
 */
#include "params/orca/writestationstandin.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orca {

CWriteStationStandIn::CWriteStationStandIn(CMainFrame& frame, QWidget* parent)
    : CDialog(IDD, parent)
    , m_frame(frame)
{
    setWindowTitle(QStringLiteral("Write"));
    SetTemplate(QStringLiteral("Tahoma"), 10, 200, 80);
    AddControl(IDC_SINGLE, new QRadioButton(QStringLiteral("Single"), this))->setGeometry(MapDialogRect(10, 10, 60, 12));
    AddControl(IDC_ALL_INVERTER, new QRadioButton(QStringLiteral("All Inverter"), this))
        ->setGeometry(MapDialogRect(10, 40, 80, 12));
    // The order gives m_nMode its values: Single is 0, All Inverter 1.
    SetRadioGroup({IDC_SINGLE, IDC_ALL_INVERTER});
    AddControl(IDC_STATIONS, new QLineEdit(this))->setGeometry(MapDialogRect(75, 9, 115, 14));
    AddButton(IDOK, QStringLiteral("OK"), true)->setGeometry(MapDialogRect(40, 60, 50, 14));
    AddButton(IDCANCEL, QStringLiteral("Cancel"))->setGeometry(MapDialogRect(110, 60, 50, 14));
}

void CWriteStationStandIn::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_SINGLE, m_nMode);
    DDX_Text(pDX, IDC_STATIONS, m_strStations);
}

void CWriteStationStandIn::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_Stations.clear();
    if (m_nMode == 1) {
        // Station 0 is the broadcast; the typed text is not looked at.
        m_Stations = {0};
        EndDialog(IDOK);
        return;
    }
    if (m_strStations.trimmed().isEmpty()) {
        AfxMessageBox(IDS_STATION_EMPTY, MB_OK);
        return;
    }
    if (!CMainFrame::ParseStationList(&m_Stations, m_strStations))
        return;
    for (const int station : m_Stations) {
        // One unlinked station refuses the whole list: with 1 and 2 linked, typing 1 and 5 reports
        // 5 and keeps neither.
        if (std::find(m_frame.m_Stations.begin(), m_frame.m_Stations.end(), station) == m_frame.m_Stations.end()) {
            AfxMessageBox(FormatString(IDS_STATION_NOT_LINKED, station), MB_OK);
            m_Stations.clear();
            return;
        }
    }
    EndDialog(IDOK);
}

} // namespace orca
