#include "common/stationlist.h"
#include "platform/atoi.h"
#include "platform/messagebox.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr int kLastStation = 32;
constexpr int kLongestItem = 5; // characters of the last item, or after a '-'
} // namespace

BOOL ParseStationList(std::vector<int>* stations, const QString& text, const StationListTexts& texts)
{
    const auto fail = [stations](unsigned id) {
        AfxMessageBox(id, MB_OK);
        stations->clear();
        return FALSE;
    };
    const auto add = [stations, &fail, &texts](int n) -> bool {
        if (n > kLastStation)
            return fail(texts.tooBig), false;
        if (std::find(stations->begin(), stations->end(), n) != stations->end())
            return fail(texts.repeat), false;
        stations->push_back(n);
        return true;
    };
    if (text.isEmpty())
        return TRUE;
    QStringList items = text.split(u',');
    if (items.size() > 1 && items.last().isEmpty())
        items.removeLast(); // a comma at the very end ends the list
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        const qsizetype dash = item.indexOf(u'-');
        if (dash < 0) {
            if (i == items.size() - 1 && item.size() > kLongestItem)
                return fail(texts.tooBig);
            if (!add(Atoi(item)))
                return FALSE;
            continue;
        }
        const QString after = item.mid(dash + 1);
        if (after.size() > kLongestItem)
            return fail(texts.tooBig);
        const int first = Atoi(item.left(dash));
        const int last = Atoi(after);
        if (first > last)
            return fail(texts.rangeOrder);
        for (int n = first; n <= last; ++n)
            if (!add(n))
                return FALSE;
    }
    return TRUE;
}

QString FormatStationList(const std::vector<int>& stations)
{
    QStringList items;
    for (size_t i = 0; i < stations.size();) {
        size_t end = i + 1;
        while (end < stations.size() && stations[end] == stations[end - 1] + 1)
            ++end;
        if (end - i >= 3) {
            items << QStringLiteral("%1-%2").arg(stations[i]).arg(stations[end - 1]);
        } else {
            for (size_t k = i; k < end; ++k)
                items << QString::number(stations[k]);
        }
        i = end;
    }
    return items.join(u',');
}
