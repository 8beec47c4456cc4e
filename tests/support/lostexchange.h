#pragma once
// One exchange with a station of the virtual drive lost on the line: the
// n-th request of a function to a register never reaches the drive, or the
// drive acts on it and its answer is lost; or the drive refuses it with an
// exception reply and does not act on it.
#include "testing/virtualdrive.h"

#include <atomic>
#include <memory>
#include <optional>

class LostExchange {
public:
    enum class Lost { Request, Answer, Refused };

    LostExchange(VirtualDrive& drive, int station, int function, int reg)
    {
        drive.AddHandler([&drive, station, function, reg, state = m_state](
                             int to, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
            if (to != station || request.size() < 4 || request[1] != function || ((request[2] << 8) | request[3]) != reg
                || ++state->seen != state->nth)
                return std::nullopt;
            if (state->lost == Lost::Request)
                return VirtualDrive::Frame {}; // nothing acts, nothing answers
            const auto kind
                = state->lost == Lost::Refused ? VirtualDrive::Fault::Exception : VirtualDrive::Fault::NoReply;
            drive.InjectFault(station, {kind, 4}, reg, reg, 1);
            return std::nullopt;
        });
    }
    // From now, counted afresh: the n-th such request is lost so.
    void Arm(int nth, Lost lost)
    {
        m_state->seen = 0;
        m_state->lost = lost;
        m_state->nth = nth;
    }

private:
    struct State {
        std::atomic<int> seen {0};
        std::atomic<int> nth {0};
        std::atomic<Lost> lost {Lost::Answer};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
