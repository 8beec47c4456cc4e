#pragma once
// Cuts the bytes a slave receives into requests, as a slave on a shared
// line must: a request is a run of bytes, from any position, that its
// length rule and its CRC make whole; the earliest position that may still
// become whole goes first, so a run inside a request that happens to pass a
// CRC never hides the request, however the bytes arrive. A silence on the
// line ends every frame in progress: the positions that are not whole by
// then never will be. Bytes before the request taken belong to no request
// and are dropped. Every position is followed only until it is whole or can
// no longer be (a frame is at most 256 bytes), and its CRC is carried on
// byte by byte: line noise costs a bounded amount per byte, however long it
// lasts.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <span>
#include <vector>

class RequestFramer {
public:
    using Frame = std::vector<std::uint8_t>;
    using Clock = std::chrono::steady_clock;
    // Length of the request at the front of the bytes (CRC included); 0
    // while more bytes are needed to tell; kLengthByCrc (modbusframing.h)
    // when the first CRC that matches ends it.
    using RequestLength = std::function<int(std::span<const std::uint8_t> bytes)>;

    explicit RequestFramer(RequestLength requestLength);

    void Append(std::span<const std::uint8_t> bytes, Clock::time_point arrived = {});
    // The line has been quiet since the last byte for a frame's silence:
    // what came before it is complete.
    void LineQuiet();
    // Takes the first whole request out, with the bytes before it; false
    // when there is none yet, or when an earlier position may still become
    // whole. received: when its first byte came in.
    bool Take(Frame* frame, Clock::time_point* received = nullptr);
    // The bytes kept: those that may still begin a request.
    std::size_t Pending() const { return m_bytes.size(); }
    Clock::time_point LastArrival() const { return m_arrival.empty() ? Clock::time_point {} : m_arrival.back(); }

private:
    static constexpr std::size_t kOpen = std::numeric_limits<std::size_t>::max();
    // A position a request may start at, and how far it has been followed.
    struct Start {
        std::size_t at; // index into m_bytes
        std::size_t quietAt = kOpen; // where the line fell quiet after it
        int length = 0; // 0 not known yet
        std::uint16_t crc = 0xFFFF; // over the bytes from at, up to crcEnd
        std::size_t crcEnd = 0;
        bool dead = false;
    };
    // Follows the position over the bytes there are; the request's length
    // when it is whole. A position that can no longer be whole is marked
    // dead.
    std::size_t Follow(Start& start);
    void Drop(std::size_t count);

    RequestLength m_requestLength;
    std::vector<std::uint8_t> m_bytes;
    std::vector<Clock::time_point> m_arrival;
    std::deque<Start> m_starts; // in order of position, one per byte kept
};
