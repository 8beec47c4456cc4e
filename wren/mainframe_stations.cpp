// The station list of a link: "1,3,5-12" and the like.
#include "common/stationlist.h"
#include "wren/mainframe.h"

namespace wren {

BOOL CMainFrame::ParseStationList(std::vector<int>* stations, const QString& text)
{
    return ::ParseStationList(stations, text, kStationListTexts);
}

} // namespace wren
