/*
 * Sorts stations into four sets by what was last seen of their logic and answers from them whether
 * it runs. Note takes one sighting and leaves the station in exactly one set; State combines the
 * sets for several stations.
 */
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

std::optional<bool> LogicKnown::State(const std::vector<int>& stations) const
{
    // No link: a logic left running at Unlink still shows.
    if (stations.empty()) {
        if (!mayRun.empty() || !running.empty())
            return true;
        return unread.empty() ? std::optional<bool>(false) : std::nullopt;
    }
    const auto mayRunAt = [this](int station) { return mayRun.contains(station) || running.contains(station); };
    // One station that may run decides the answer before the stops are weighed: with 1 stopped and
    // 2 in mayRun the result is true, with 2 in no set it is empty.
    if (std::ranges::any_of(stations, mayRunAt))
        return true;
    const auto seenStopped = [this](int station) { return stopped.contains(station); };
    if (std::ranges::all_of(stations, seenStopped))
        return false;
    return std::nullopt;
}
