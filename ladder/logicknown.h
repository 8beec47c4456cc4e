#pragma once
// What a tool knows of its drives' logic (their PLC), from what was last
// read from each drive or what it took, so that no status, tick or note
// says more than that.
#include <optional>
#include <set>
#include <vector>

enum class LogicSeen {
    Unread,  // a read of it failed: a stop seen before no longer holds, a logic that may run still may
    Running, // read running by the monitor that watches it
    MayRun,  // started, or a start or stop whose answer went wrong, or running when last read, with nothing watching it
    Stopped, // a stop it took, or a read, found it stopped
};

// What a read of a station's run state (0xA600) tells: running or not, or
// nothing where the read failed. The monitor's own polls watch the logic
// they read.
LogicSeen SeenInRunState(std::optional<bool> running, bool watched = false);

struct LogicKnown {
    // Stations whose logic may run with nothing watching it: Unlink and
    // Exit name them.
    std::set<int> mayRun;
    // Stations whose logic the monitor watches and last read running.
    std::set<int> running;
    // Stations whose logic was seen stopped on this link, nothing started
    // since.
    std::set<int> stopped;
    // Stations whose last read failed, nothing else known of them.
    std::set<int> unread;

    void Note(int station, LogicSeen seen);
    // A new link: a drive may have been started meanwhile.
    void Linked()
    {
        stopped.clear();
        unread.clear();
    }
    // What the tool shows of the stations it stands for (the linked ones,
    // or the one the monitor watches): running where one of them may run;
    // stopped where each was seen stopped; else nothing, as nothing read
    // says it. With none (no link): running where any station may run,
    // stopped where no last read failed.
    std::optional<bool> State(const std::vector<int>& stations) const;
};
