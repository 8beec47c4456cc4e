/*
 * Sets up the shared write-station dialog with this tool's message texts and the station data of
 * the main frame.
 */
#include "wren/writestationdlg.h"

#include "wren/mainframe.h"
#include "wren/strings.h"

namespace wren {

namespace {
const WriteStationTexts kTexts {IDS_STATION_EMPTY, IDS_STATION_NOT_LINKED, kStationListTexts};
} // namespace

CWriteStationDlg::CWriteStationDlg(const CMainFrame& frame, QWidget* parent)
    : CWriteStationDlgBase(kTexts, frame.m_Stations, frame.m_strStations, parent)
{
}

} // namespace wren
