#include "ladder/logicknown.h"

#include <algorithm>

LogicSeen SeenInRunState(std::optional<bool> running, bool watched)
{
    if (!running)
        return LogicSeen::Unread;
    if (!*running)
        return LogicSeen::Stopped;
    return watched ? LogicSeen::Running : LogicSeen::MayRun;
}

void LogicKnown::Note(int station, LogicSeen seen)
{
    // A failed read forgets a stop, never a logic that may run: one the
    // monitor watched runs unwatched.
    if (seen == LogicSeen::Unread && (running.contains(station) || mayRun.contains(station)))
        seen = LogicSeen::MayRun;
    const auto keep = [station](std::set<int>& stations, bool in) {
        if (in)
            stations.insert(station);
        else
            stations.erase(station);
    };
    keep(mayRun, seen == LogicSeen::MayRun);
    keep(running, seen == LogicSeen::Running);
    keep(stopped, seen == LogicSeen::Stopped);
    keep(unread, seen == LogicSeen::Unread);
}

std::optional<bool> LogicKnown::State(const std::vector<int>& linked) const
{
    if (!mayRun.empty() || !running.empty())
        return true;
    const auto seenStopped = [this](int station) { return stopped.contains(station); };
    if (linked.empty() ? unread.empty() : std::ranges::all_of(linked, seenStopped))
        return false;
    return std::nullopt;
}
