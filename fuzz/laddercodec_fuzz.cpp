// The ladder codec as an upload meets it: whatever the drive's registers
// hold, what decodes encodes (a block whose constant is outside its field's
// range is refused as that, never for an element or its digits, and left
// as the drive holds it), the download writes bytes that the upload reads
// back to the same program (upload, download, upload is stable), and the
// program blocks encode to the very bytes they came from. The input:
// a byte whose low bit picks the inputs of an Orca (8) or Lynx (6) drive,
// the 20 program blocks of 20 bytes, the timer mask byte, then the
// registers of every function block in table order (missing bytes are 0).
#include "fuzz/fuzzsupport.h"

#include "ladder/laddercodec.h"

#include <algorithm>
#include <vector>

using namespace fuzz;

namespace {

// The drive's register area as an upload reads it and a download writes it.
struct Registers {
    std::vector<LadderBlock> program = std::vector<LadderBlock>(kLadderBlocks);
    BYTE mask = 0;
    std::vector<std::vector<BYTE>> blocks; // per table, per record: 2 x stride bytes

    Registers()
    {
        for (const BlockTable& table : kBlockTables)
            for (int n = 1; n <= table.count; ++n)
                blocks.emplace_back(size_t(2 * table.stride), 0);
    }
};

Registers FromInput(const std::uint8_t* data, std::size_t size)
{
    Registers r;
    std::size_t at = 1;
    const auto next = [&] { return at < size ? data[at++] : BYTE(0); };
    for (LadderBlock& block : r.program)
        for (BYTE& b : block)
            b = next();
    r.mask = next();
    for (auto& record : r.blocks)
        for (BYTE& b : record)
            b = next();
    return r;
}

// An upload of every block, used or not; false when a code is refused.
bool Upload(const Registers& r, int inputs, LadderProgram* program)
{
    program->InitFunctionBlockDefaults();
    for (LadderLine& line : program->m_Program)
        line.fill(0);
    for (LadderLinkRow& links : program->m_Links)
        links.fill(0);
    for (int b = 0; b < kLadderBlocks; ++b)
        if (!DecodeLadderBlock(r.program[size_t(b)].data(), *program, b, inputs, nullptr))
            return false;
    size_t record = 0;
    for (const BlockTable& table : kBlockTables) {
        for (int n = 1; n <= table.count; ++n, ++record) {
            const bool maskBit = (r.mask >> (n - 1)) & 1;
            if (!DecodeBlock(table.kind, r.blocks[record].data(), maskBit, inputs, BlockRecord(*program, table.kind, n),
                             nullptr))
                return false;
        }
    }
    return true;
}

// A download over the registers: what it writes replaces their first
// registers, the others (and the blocks refused, judged as for an Orca
// drive in 0.01 Hz) keep what the drive held.
void Download(const LadderProgram& program, int inputs, Registers* r)
{
    const BlockLimits limits {inputs, {}};
    for (int b = 0; b < kLadderBlocks; ++b) {
        if (!IsBlockUsed(program, b))
            continue;
        QString bad;
        Check(EncodeLadderBlock(program, b, inputs, &r->program[size_t(b)], &bad), "a decoded program block encodes");
    }
    int mask = 0;
    size_t record = 0;
    for (const BlockTable& table : kBlockTables) {
        for (int n = 1; n <= table.count; ++n, ++record) {
            EncodedBlock encoded;
            BlockRefusal why;
            if (!EncodeBlock(table.kind, BlockRecord(program, table.kind, n), limits, &encoded, &why)) {
                Check(why.constant && why.constant->digits.isEmpty() && why.element.isEmpty(),
                      "a decoded function block encodes, or a constant outside its range is refused");
                if (table.kind == BlockKind::Timer)
                    mask |= r->mask & (1 << (n - 1));
                continue;
            }
            Check(encoded.data.size() <= r->blocks[record].size(), "a block writes no more registers than it has");
            std::copy(encoded.data.begin(), encoded.data.end(), r->blocks[record].begin());
            if (table.kind == BlockKind::Timer && encoded.secondPresetIsReference)
                mask |= 1 << (n - 1);
        }
    }
    r->mask = BYTE(mask);
}

bool SameProgram(const LadderProgram& a, const LadderProgram& b)
{
    if (a.m_Program != b.m_Program || a.m_Links != b.m_Links)
        return false;
    for (const BlockTable& table : kBlockTables)
        for (int n = 1; n <= table.count; ++n) {
            const auto x = BlockRecord(a, table.kind, n);
            const auto y = BlockRecord(b, table.kind, n);
            if (!std::equal(x.begin(), x.end(), y.begin(), y.end()))
                return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int inputs = size > 0 && (data[0] & 1) ? 6 : 8;
    const Registers drive = FromInput(data, size);
    LadderProgram first;
    const bool read = Upload(drive, inputs, &first);
    Outcome(read);
    if (!read)
        return 0;

    Registers written = drive;
    Download(first, inputs, &written);
    // Contacts, coils and links are the bytes they came from; only the
    // bits no download sets (a link below line 80, the low nibbles of the
    // link bytes, byte 19) are left out.
    for (int b = 0; b < kLadderBlocks; ++b) {
        if (!IsBlockUsed(first, b))
            continue; // not written: the drive keeps what it had
        const LadderBlock& from = drive.program[size_t(b)];
        const LadderBlock& to = written.program[size_t(b)];
        Check(std::equal(from.begin(), from.begin() + 16, to.begin()), "contacts and coils encode to their bytes");
        for (int column = 0; column < 3; ++column) {
            const BYTE carried = b == kLadderBlocks - 1 ? 0x70 : 0xF0;
            Check((from[size_t(16 + column)] & carried) == (to[size_t(16 + column)] & 0xF0),
                  "links encode to their bits");
        }
    }
    LadderProgram second;
    Check(Upload(written, inputs, &second), "what a download wrote uploads");
    Check(SameProgram(first, second), "upload, download, upload gives the same program");
    Registers again = written;
    Download(second, inputs, &again);
    Check(again.program == written.program && again.blocks == written.blocks && again.mask == written.mask,
          "the second download writes what the first did");
    return 0;
}
