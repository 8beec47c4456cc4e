#include "testing/requestframer.h"
#include "common/modbus.h"
#include "testing/modbusframing.h"

#include <algorithm>

namespace {

// Station, function and CRC.
constexpr std::size_t kMinFrame = 4;

} // namespace

RequestFramer::RequestFramer(RequestLength requestLength)
    : m_requestLength(std::move(requestLength))
{
}

void RequestFramer::Append(std::span<const std::uint8_t> bytes, Clock::time_point arrived)
{
    for (const std::uint8_t byte : bytes) {
        m_starts.push_back({m_bytes.size()});
        m_bytes.push_back(byte);
        m_arrival.push_back(arrived);
    }
}

void RequestFramer::LineQuiet()
{
    for (Start& start : m_starts)
        if (start.quietAt == kOpen)
            start.quietAt = m_bytes.size();
}

std::size_t RequestFramer::Follow(Start& start)
{
    const bool quiet = start.quietAt != kOpen;
    const std::span<const std::uint8_t> bytes = std::span<const std::uint8_t>(m_bytes).subspan(
        start.at, (quiet ? start.quietAt : m_bytes.size()) - start.at);
    // Not whole yet: it may become whole only while bytes may still come.
    const auto notYet = [&](bool mayGrow) {
        start.dead = quiet || !mayGrow;
        return std::size_t(0);
    };
    if (bytes.size() < kMinFrame)
        return notYet(true);
    if (start.length == 0)
        start.length = m_requestLength(bytes);
    if (start.length == 0) // still not told: no frame is that long
        return notYet(bytes.size() < std::size_t(kMaxRtuFrame));
    // A frame ends where its CRC matches: at the fixed length, or by CRC at
    // the first end that matches.
    const bool byCrc = start.length == kLengthByCrc;
    if (!byCrc && (start.length < int(kMinFrame) || start.length > kMaxRtuFrame))
        return notYet(false);
    const std::size_t last = byCrc ? std::min(bytes.size(), std::size_t(kMaxRtuFrame)) : std::size_t(start.length);
    if (last > bytes.size())
        return notYet(true);
    const std::size_t from = byCrc ? std::max(kMinFrame, start.crcEnd + 2) : last;
    for (std::size_t end = from; end <= last; ++end) {
        start.crc = ModbusCrc16(int(end - 2 - start.crcEnd), bytes.data() + start.crcEnd, start.crc);
        start.crcEnd = end - 2;
        if (bytes[end - 2] == (start.crc & 0xFF) && bytes[end - 1] == (start.crc >> 8))
            return end;
    }
    return notYet(byCrc && last < std::size_t(kMaxRtuFrame));
}

bool RequestFramer::Take(Frame* frame, Clock::time_point* received)
{
    // A slave ignores what fails its CRC: a short or damaged frame is
    // passed over, so it never swallows the request behind it. A later
    // position waits while an earlier one may still become whole: the
    // request a master sent starts before any run inside it.
    for (Start& start : m_starts) {
        if (start.dead)
            continue;
        if (const std::size_t length = Follow(start)) {
            frame->assign(m_bytes.begin() + long(start.at), m_bytes.begin() + long(start.at + length));
            if (received)
                *received = m_arrival[start.at];
            Drop(start.at + length);
            return true;
        }
        if (!start.dead)
            break;
    }
    // Bytes before the first position that may still start a request are
    // no request's.
    const auto live = std::find_if(m_starts.begin(), m_starts.end(), [](const Start& s) { return !s.dead; });
    Drop(live == m_starts.end() ? m_bytes.size() : live->at);
    return false;
}

void RequestFramer::Drop(std::size_t count)
{
    if (count == 0)
        return;
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + long(count));
    m_arrival.erase(m_arrival.begin(), m_arrival.begin() + long(count));
    while (!m_starts.empty() && m_starts.front().at < count)
        m_starts.pop_front();
    for (Start& start : m_starts) {
        start.at -= count;
        if (start.quietAt != kOpen)
            start.quietAt -= count;
    }
}
