#pragma once
// What a tool knows of its drives' logic (their PLC) while no monitor of
// its own watches it, so that no status, tick or note says more than that.
#include <optional>
#include <set>
#include <vector>

enum class LogicSeen {
    Unknown, // watched by the monitor, or nothing known
    MayRun,  // started, or a start or stop whose answer went wrong, or running when last seen
    Stopped, // a stop it took, or a read, found it stopped
};

struct LogicKnown {
    // Stations whose logic may run with nothing watching it: Unlink and
    // Exit name them.
    std::set<int> mayRun;
    // Stations whose logic was seen stopped on this link, nothing started
    // since.
    std::set<int> stopped;

    void Note(int station, LogicSeen seen);
    // A new link: a drive may have been started meanwhile.
    void Linked() { stopped.clear(); }
    // What the tool shows: running where any may run; stopped where none
    // may and a linked station was seen stopped (the one the tool last
    // acted on), or none is linked; else nothing, as nothing read says it.
    std::optional<bool> State(const std::vector<int>& linked) const;
};
