// Replies to the register runs every group and ladder transfer sends: a
// function 03 read of 1-125 registers, a function 16 write of 1-123 and a
// function 06 write. The input: the routine, its count, then the replies as
// the serial-reply target takes them. A read passes only with a word per
// register; every result is one the callers know.
#include "fuzz/replyline.h"

#include "common/registerruns.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ReplyLine* line = new ReplyLine; // lives as long as the process: its thread serves every run
    if (size < 2)
        return 0;
    line->responder.SetReplies(ParseReplies(data + 2, size - 2));
    const int routine = data[0] % 3;
    int result = ERR_NONE;
    switch (routine) {
    case 0: {
        const int count = 1 + data[1] % 125;
        std::vector<std::uint16_t> words {0xBEEF};
        result = ReadRegisterRun(line->port, 1, 0x2520, count, SendPause::None, &words);
        Check(result == ERR_NONE ? words.size() == size_t(count) : words == std::vector<std::uint16_t> {0xBEEF},
              "a read gives a word per register, or nothing");
        break;
    }
    case 1: {
        const std::vector<std::uint16_t> values(size_t(1 + data[1] % 123), std::uint16_t(data[1] * 257));
        result = WriteRegisterRun(line->port, 1, 0x0500, values, SendPause::None);
        break;
    }
    default: result = WriteRegister(line->port, 1, 0x2000, data[1], SendPause::None); break;
    }
    Check(result == ERR_NONE || result == ERR_CRC || result == ERR_TIMEOUT || result == ERR_DATA || result == kWrongReply,
          "a result the callers know");
    Outcome(result == ERR_NONE);
    return 0;
}
