// The virtual drive's request framing: any bytes, in chunks as a line
// delivers them, are cut into the same requests as the plain rule gives
// (the first position from which the length rule and the CRC make a whole
// request), and the bytes kept never outgrow one frame and the last chunk.
// The input: a byte that sets the chunk sizes, then the bytes of the line.
#include "fuzz/fuzzsupport.h"

#include "common/modbus.h"
#include "testing/modbusframing.h"
#include "testing/requestframer.h"

#include <span>
#include <vector>

using namespace fuzz;

namespace {

using Frame = RequestFramer::Frame;

bool CrcMatches(std::span<const std::uint8_t> frame)
{
    const std::uint16_t crc = ModbusCrc16(int(frame.size() - 2), frame.data());
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

// The rule as plainly as it can be put: every position, every time.
std::size_t CompleteRequest(std::span<const std::uint8_t> bytes)
{
    const int length = ModbusRequestLength(bytes);
    if (length == kLengthByCrc) {
        for (std::size_t end = 4; end <= std::min<std::size_t>(bytes.size(), kMaxRtuFrame); ++end)
            if (CrcMatches(bytes.first(end)))
                return end;
        return 0;
    }
    if (length < 4 || length > kMaxRtuFrame || std::size_t(length) > bytes.size())
        return 0;
    return CrcMatches(bytes.first(std::size_t(length))) ? std::size_t(length) : 0;
}

bool TakePlainly(Frame& buffer, Frame* frame)
{
    for (std::size_t start = 0; start + 4 <= buffer.size(); ++start) {
        if (const std::size_t length = CompleteRequest(std::span(buffer).subspan(start))) {
            frame->assign(buffer.begin() + long(start), buffer.begin() + long(start + length));
            buffer.erase(buffer.begin(), buffer.begin() + long(start + length));
            return true;
        }
    }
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
    const std::span<const std::uint8_t> line(data + 1, size - 1);
    RequestFramer framer(ModbusRequestLength);
    Frame plain;
    bool any = false;
    for (std::size_t at = 0, i = 0; at < line.size(); ++i) {
        const std::size_t chunk = std::min(line.size() - at, std::size_t(1 + (chunking + 7 * i) % 32));
        framer.Append(line.subspan(at, chunk));
        plain.insert(plain.end(), line.begin() + long(at), line.begin() + long(at + chunk));
        at += chunk;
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
