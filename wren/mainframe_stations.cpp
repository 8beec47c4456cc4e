// The station list of a link: "1,3,5-12" and the like.
#include "common/stationlist.h"
#include "wren/mainframe.h"
#include "wren/strings.h"

namespace wren {

const StationListTexts kStationListTexts {IDS_STATION_OVER_32, IDS_STATION_RANGE_ORDER, IDS_STATION_REPEATED};

BOOL CMainFrame::ParseStationList(std::vector<int>* stations, const QString& text)
{
    return ::ParseStationList(stations, text, kStationListTexts);
}

} // namespace wren
