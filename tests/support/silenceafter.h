#pragma once
// A station of the virtual drive switched off right after it answered its
// n-th request touching a register: what follows gets no answer, as when a
// drive is switched off midway through a command.
#include "testing/virtualdrive.h"

#include <atomic>
#include <memory>

class SilenceAfter {
public:
    SilenceAfter(VirtualDrive& drive, int station, int reg)
    {
        drive.AddHandler([&drive, station, reg, state = m_state](int to, const VirtualDrive::Frame& request) {
            if (to == station && request.size() >= 4 && ((request[2] << 8) | request[3]) == reg
                && ++state->seen == state->limit)
                drive.SetSwitchedOff(station, true);
            return std::optional<VirtualDrive::Frame>();
        });
    }
    // From now, counted afresh: the station answers n more such requests.
    void Arm(int n)
    {
        m_state->seen = 0;
        m_state->limit = n;
    }

private:
    struct State {
        std::atomic<int> seen {0};
        std::atomic<int> limit {0};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
