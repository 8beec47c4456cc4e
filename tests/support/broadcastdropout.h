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
        : m_state(std::make_shared<State>())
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
    // The station misses broadcast frames from..to-1 (counted from 1 from
    // now on) and answers everything else.
    void Miss(int station, int from, int to) { Arm(station, from, to, false); }
    // The station is off from the frame on, for good.
    void OffFrom(int station, int from) { Arm(station, from, 0, true); }
    void Clear() { Arm(0, 0, 0, false); }

private:
    struct State {
        int station = 0, from = 0, to = 0, frames = 0;
        bool forGood = false;
    };
    void Arm(int station, int from, int to, bool forGood) { *m_state = {station, from, to, 0, forGood}; }
    std::shared_ptr<State> m_state;
};
