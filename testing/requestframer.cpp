#include "testing/requestframer.h"
#include "testing/modbusframing.h"

#include <algorithm>

namespace {

// Station, function and CRC.
constexpr std::size_t kMinFrame = 4;

std::uint16_t CrcStep(std::uint16_t crc, std::uint8_t byte)
{
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    return crc;
}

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

void RequestFramer::Clear()
{
    m_bytes.clear();
    m_arrival.clear();
    m_starts.clear();
}

std::size_t RequestFramer::Follow(Start& start)
{
    const std::span<const std::uint8_t> bytes = std::span<const std::uint8_t>(m_bytes).subspan(start.at);
    if (start.length == 0)
        start.length = m_requestLength(bytes);
    if (start.length == 0) {
        // Still not told: no frame is that long.
        start.dead = bytes.size() >= std::size_t(kMaxRtuFrame);
        return 0;
    }
    // A frame ends where its CRC matches: at the fixed length, or by CRC at
    // the first end that matches.
    const bool byCrc = start.length == kLengthByCrc;
    if (!byCrc && (start.length < int(kMinFrame) || start.length > kMaxRtuFrame)) {
        start.dead = true;
        return 0;
    }
    const std::size_t last = byCrc ? std::min(bytes.size(), std::size_t(kMaxRtuFrame)) : std::size_t(start.length);
    if (last > bytes.size())
        return 0;
    const std::size_t from = byCrc ? std::max(kMinFrame, start.crcEnd + 2) : last;
    for (std::size_t end = from; end <= last; ++end) {
        for (; start.crcEnd < end - 2; ++start.crcEnd)
            start.crc = CrcStep(start.crc, bytes[start.crcEnd]);
        if (bytes[end - 2] == (start.crc & 0xFF) && bytes[end - 1] == (start.crc >> 8))
            return end;
        if (!byCrc)
            break;
    }
    start.dead = !byCrc || last == std::size_t(kMaxRtuFrame);
    return 0;
}

bool RequestFramer::Take(Frame* frame, Clock::time_point* received)
{
    // A slave ignores what fails its CRC: a short or damaged frame is
    // passed over, so it never swallows the request behind it.
    for (Start& start : m_starts) {
        if (start.dead || m_bytes.size() - start.at < kMinFrame)
            continue;
        if (const std::size_t length = Follow(start)) {
            frame->assign(m_bytes.begin() + long(start.at), m_bytes.begin() + long(start.at + length));
            if (received)
                *received = m_arrival[start.at];
            Drop(start.at + length);
            return true;
        }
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
    for (Start& start : m_starts)
        start.at -= count;
}
