// The virtual drive's request framing: any bytes, in chunks as a line
// delivers them, with the line falling quiet between some chunks, are cut
// into the same requests as the plain rule gives (the first position from
// which the length rule and the CRC make a whole request within the bytes
// before the next silence, unless an earlier position may still become
// one), and the bytes kept never outgrow one frame and the last chunk.
// The input: a byte that sets the chunk sizes and the silences, then the
// bytes of the line.
#include "fuzz/fuzzsupport.h"

#include "common/modbus.h"
#include "testing/modbusframing.h"
#include "testing/requestframer.h"

#include <algorithm>
#include <span>
#include <vector>

using namespace fuzz;

namespace {

using Frame = RequestFramer::Frame;

// The length of the request at the front of the bytes when it is whole
// there, else 0.
std::size_t CompleteRequest(std::span<const std::uint8_t> bytes)
{
    const int length = ModbusRequestLength(bytes);
    const std::size_t last = length == kLengthByCrc ? std::min<std::size_t>(bytes.size(), kMaxRtuFrame) : std::size_t(length);
    if (bytes.size() < 4 || length == 0 || last < 4 || last > kMaxRtuFrame || last > bytes.size())
        return 0;
    std::uint16_t crc = ModbusCrc16(length == kLengthByCrc ? 2 : int(last - 2), bytes.data());
    for (std::size_t end = length == kLengthByCrc ? 4 : last;; crc = ModbusCrc16(1, &bytes[end++ - 2], crc)) {
        if (bytes[end - 2] == (crc & 0xFF) && bytes[end - 1] == (crc >> 8))
            return end;
        if (end == last)
            return 0;
    }
}

// Whether more bytes could still make a whole request of it.
bool MayBecomeWhole(std::span<const std::uint8_t> bytes)
{
    const int length = ModbusRequestLength(bytes);
    if (length == 0 || length == kLengthByCrc)
        return bytes.size() < std::size_t(kMaxRtuFrame);
    return length >= 4 && length <= kMaxRtuFrame && std::size_t(length) > bytes.size();
}

// The bytes not yet taken and where the line fell quiet among them.
struct PlainLine {
    Frame bytes;
    std::vector<std::size_t> quietAt; // in order
};

// The rule as plainly as it can be put: every position, every time.
bool TakePlainly(PlainLine& line, Frame* frame)
{
    for (std::size_t start = 0; start < line.bytes.size(); ++start) {
        const auto quiet = std::ranges::upper_bound(line.quietAt, start);
        const std::size_t end = quiet == line.quietAt.end() ? line.bytes.size() : *quiet;
        const auto bytes = std::span<const std::uint8_t>(line.bytes).subspan(start, end - start);
        std::size_t drop = start;
        if (const std::size_t length = CompleteRequest(bytes)) {
            frame->assign(bytes.begin(), bytes.begin() + long(length));
            drop += length;
        } else if (quiet != line.quietAt.end() || !MayBecomeWhole(bytes)) {
            continue;
        }
        // What lies before can never be a request: forget it.
        line.bytes.erase(line.bytes.begin(), line.bytes.begin() + long(drop));
        std::erase_if(line.quietAt, [drop](std::size_t at) { return at <= drop; });
        for (std::size_t& at : line.quietAt)
            at -= drop;
        return drop > start;
    }
    line.bytes.clear();
    line.quietAt.clear();
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int chunking = data[0];
    // The line falls quiet after every n-th chunk (never for 0) and at the end.
    const int quietEvery = chunking >> 5;
    const std::span<const std::uint8_t> line(data + 1, size - 1);
    RequestFramer framer(ModbusRequestLength);
    PlainLine plain;
    bool any = false;
    for (std::size_t at = 0, i = 0; at < line.size(); ++i) {
        const std::size_t chunk = std::min(line.size() - at, std::size_t(1 + (chunking + 7 * i) % 32));
        framer.Append(line.subspan(at, chunk));
        plain.bytes.insert(plain.bytes.end(), line.begin() + long(at), line.begin() + long(at + chunk));
        at += chunk;
        if ((quietEvery && (i + 1) % quietEvery == 0) || at == line.size()) {
            framer.LineQuiet();
            plain.quietAt.push_back(plain.bytes.size());
        }
        Frame taken, expected;
        for (;;) {
            const bool got = framer.Take(&taken);
            const bool due = TakePlainly(plain, &expected);
            Check(got == due, "a request is found where the plain rule finds one");
            if (!got)
                break;
            Check(taken == expected, "the request is the one the plain rule finds");
            any = true;
        }
        Check(framer.Pending() <= std::size_t(kMaxRtuFrame) + chunk, "the bytes kept never outgrow a frame");
    }
    Outcome(any);
    return 0;
}
