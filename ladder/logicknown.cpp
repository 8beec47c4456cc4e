#include "ladder/logicknown.h"

#include <algorithm>

void LogicKnown::Note(int station, LogicSeen seen)
{
    if (seen == LogicSeen::MayRun)
        mayRun.insert(station);
    else
        mayRun.erase(station);
    if (seen == LogicSeen::Stopped)
        stopped.insert(station);
    else
        stopped.erase(station);
}

std::optional<bool> LogicKnown::State(const std::vector<int>& linked) const
{
    if (!mayRun.empty())
        return true;
    if (linked.empty() || std::ranges::any_of(linked, [this](int station) { return stopped.contains(station); }))
        return false;
    return std::nullopt;
}
