#pragma once
// A drive that drops out of a broadcast after its judgement: switched off
// for some of its frames (or those that write a register) and answering
// again after them, or off for good from one of them on.
#include "testing/virtualdrive.h"

#include <memory>
#include <optional>

class BroadcastDropout {
public:
    explicit BroadcastDropout(VirtualDrive& drive)
        : m_drive(drive)
        , m_state(std::make_shared<State>())
    {
        drive.AddHandler([&drive, state = m_state](int station, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
            if (state->station == 0)
                return std::nullopt;
            if (station == 0) {
                const int n = ++state->frames;
                const bool carries = state->reg >= 0 && Carries(request, state->reg);
                drive.SetSwitchedOff(state->station,
                                     carries || (n >= state->from && (state->forGood || n < state->to)));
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
    // From now on, the station misses every broadcast frame that writes reg
    // and answers everything else.
    void DropCarrying(int station, int reg)
    {
        *m_state = {station, 0, 0, 0, false, reg};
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
        int reg = -1;
    };
    static bool Carries(const VirtualDrive::Frame& request, int reg)
    {
        const int first = request[2] << 8 | request[3];
        const int count = request[1] == 0x06 ? 1 : request[4] << 8 | request[5];
        return first <= reg && reg < first + count;
    }
    VirtualDrive& m_drive;
    std::shared_ptr<State> m_state;
};
