#pragma once
// A drive that drops out of a broadcast after its judgement: switched off
// for some of its frames and answering again after them, or off for good
// from one of them on.
#include "testing/virtualdrive.h"

#include <memory>
#include <optional>

class BroadcastDropout {
public:
    explicit BroadcastDropout(VirtualDrive& drive)
        : m_drive(drive)
        , m_state(std::make_shared<State>())
    {
        drive.AddHandler([&drive, state = m_state](int station, const VirtualDrive::Frame&) -> std::optional<VirtualDrive::Frame> {
            if (state->station == 0)
                return std::nullopt;
            if (station == 0) {
                const int n = ++state->frames;
                drive.SetSwitchedOff(state->station, n >= state->from && (state->forGood || n < state->to));
            } else if (!state->forGood) {
                drive.SetSwitchedOff(state->station, false); // on again for what follows
            }
            return std::nullopt;
        });
    }
    // From now on, the station misses broadcast frames from..to-1 (counted
    // from 1) and answers everything else; to 0: it is off from frame from
    // on, for good.
    void Drop(int station, int from, int to)
    {
        *m_state = {station, from, to, 0, to == 0};
    }
    // Every station answers again as before.
    void End()
    {
        if (m_state->station != 0)
            m_drive.SetSwitchedOff(m_state->station, false);
        *m_state = {};
    }

private:
    struct State {
        int station = 0, from = 0, to = 0, frames = 0;
        bool forGood = false;
    };
    VirtualDrive& m_drive;
    std::shared_ptr<State> m_state;
};
