// The drive's request framing under line noise.
#include "common/modbus.h"
#include "testing/modbusframing.h"
#include "testing/requestframer.h"

#include <gtest/gtest.h>

namespace {

// Noise byte after byte, as a noisy line delivers it: each byte is looked at
// a bounded number of times, the bytes kept never outgrow one frame, and the
// request a master sends after the line's silence is found.
TEST(RequestFramer, NoiseCostsABoundedAmountPerByte)
{
    long long lengthCalls = 0;
    RequestFramer framer([&](std::span<const std::uint8_t> bytes) {
        ++lengthCalls;
        return ModbusRequestLength(bytes);
    });
    std::vector<std::uint8_t> request {1, 0x03, 0x01, 0x00, 0x00, 0x01};
    AppendModbusCrc(request);
    constexpr int kNoise = 20000;
    RequestFramer::Frame frame;
    std::uint32_t seed = 1;
    for (int i = 0; i < kNoise; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Writes of every length among bytes of any kind.
        const std::uint8_t noise[] = {std::uint8_t(1 + seed % 247), 0x10, std::uint8_t(seed >> 8), std::uint8_t(seed >> 16)};
        framer.Append(std::span(noise).subspan(i % 4, 1));
        while (framer.Take(&frame)) {
            // a frame of noise whose CRC happens to match
        }
        ASSERT_LE(framer.Pending(), std::size_t(kMaxRtuFrame));
    }
    EXPECT_LE(lengthCalls, 4LL * kNoise);
    framer.LineQuiet();
    framer.Append(request);
    ASSERT_TRUE(framer.Take(&frame));
    EXPECT_EQ(frame, request);
}

// A silence ends every frame in progress: a request cut by it is never
// made whole by what follows, and bytes that might still have been a
// request (here a function framed by its CRC) stop holding back the request
// behind them.
TEST(RequestFramer, SilenceEndsTheFramesInProgress)
{
    std::vector<std::uint8_t> request {1, 0x03, 0x00, 0x02, 0x00, 0x01};
    AppendModbusCrc(request);
    const std::span<const std::uint8_t> head = std::span(request).first(5);
    const std::span<const std::uint8_t> rest = std::span(request).subspan(5);
    RequestFramer::Frame frame;

    RequestFramer cut(ModbusRequestLength);
    cut.Append(head);
    cut.LineQuiet();
    cut.Append(rest);
    cut.LineQuiet();
    EXPECT_FALSE(cut.Take(&frame)) << "the halves of a request a silence parted";
    cut.Append(request);
    ASSERT_TRUE(cut.Take(&frame));
    EXPECT_EQ(frame, request);

    RequestFramer noisy(ModbusRequestLength);
    noisy.Append(std::vector<std::uint8_t> {0xFF, 0x00});
    noisy.Append(request);
    EXPECT_FALSE(noisy.Take(&frame)) << "the noise may still be a request";
    noisy.LineQuiet();
    ASSERT_TRUE(noisy.Take(&frame));
    EXPECT_EQ(frame, request);
    EXPECT_EQ(noisy.Pending(), 0u);
}

} // namespace
