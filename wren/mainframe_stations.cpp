// The station list of a link: "1,3,5-12" and the like.
#include "platform/atoi.h"
#include "platform/messagebox.h"
#include "wren/mainframe.h"
#include "wren/strings.h"

#include <algorithm>

namespace wren {

namespace {
constexpr int kMaxStation = 32;
constexpr int kLongestNumber = 5; // a longer number text is refused
} // namespace

BOOL CMainFrame::ParseStationList(std::vector<int>* stations, const QString& text)
{
    if (text.isEmpty())
        return TRUE;
    const auto refuse = [stations](unsigned message) {
        AfxMessageBox(message);
        stations->clear();
        return FALSE;
    };
    const auto add = [stations](int station) {
        if (std::find(stations->begin(), stations->end(), station) != stations->end())
            return false;
        stations->push_back(station);
        return true;
    };

    const QStringList pieces = text.split(u',');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        const bool last = i == pieces.size() - 1;
        // After a trailing comma there is nothing more; an empty piece
        // before it reads as 0.
        if (last && piece.isEmpty())
            break;
        const qsizetype dash = piece.indexOf(u'-');
        if (dash < 0) {
            const int station = Atoi(piece);
            if (station > kMaxStation || (last && piece.size() > kLongestNumber))
                return refuse(IDS_STATION_OVER_32);
            if (!add(station))
                return refuse(IDS_STATION_REPEATED);
            continue;
        }
        const QString upper = piece.mid(dash + 1);
        if (upper.size() > kLongestNumber)
            return refuse(IDS_STATION_OVER_32);
        const int first = Atoi(piece.left(dash));
        const int end = Atoi(upper);
        if (end < first)
            return refuse(IDS_STATION_RANGE_ORDER);
        for (int station = first; station <= end; ++station) {
            if (station > kMaxStation)
                return refuse(IDS_STATION_OVER_32);
            if (!add(station))
                return refuse(IDS_STATION_REPEATED);
        }
    }
    return TRUE;
}

} // namespace wren
