// The drive's form of a ladder program: program blocks, link nibbles and
// function-block records on the wire, as the tables of the transfer state
// them, and the checks made of a program around a transfer.
#include "ladder/laddercodec.h"
#include "ladder/coilcheck.h"
#include "support/laddertext.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kOrcaInputs = 8;
constexpr int kLynxInputs = 6;

// Widened to int so that a failed comparison prints numbers rather than characters.
std::vector<int> Ints(const BYTE* bytes, size_t count) { return std::vector<int>(bytes, bytes + count); }

std::vector<int> Ints(const QByteArray& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return std::vector<int>(reinterpret_cast<const BYTE*>(bytes.data()),
                            reinterpret_cast<const BYTE*>(bytes.data()) + bytes.size());
}

// An Orca drive in 0.01 Hz, a Lynx drive.
const BlockLimits kOrca {kOrcaInputs, {}};
// Differs from kOrca in its frequency bound: the case below that uses it refuses 12001 with 12000
// as the limit, where kOrca goes up to 40000.
const BlockLimits kOrcaTenths {kOrcaInputs, {{}, 1}};
// The 65000 and 36000 return as the bounds of the Lynx cases for Set and Dec further down.
const BlockLimits kLynx {kLynxInputs, {{0, 65000, 65000, 36000}, 2}};

// A record given as hex of its bytes from 1 on.
std::array<BYTE, 20> RecordOf(const char* hex)
{
    const std::vector<int> record = Ints(QByteArray(hex).replace(' ', ""));
    // Byte 0 stays 0, as the records written here start at byte 1. The copy has no bound check, so
    // a case may give at most 19 bytes.
    std::array<BYTE, 20> bytes {};
    for (size_t i = 0; i < record.size(); ++i)
        bytes[i + 1] = BYTE(record[i]);
    return bytes;
}

// Why a record of a kind cannot be encoded; encoding must fail.
BlockRefusal CodecRefusal(BlockKind kind, const char* hex, const BlockLimits& limits = kOrca)
{
    const std::array<BYTE, 20> bytes = RecordOf(hex);
    EncodedBlock encoded;
    BlockRefusal why;
    // Counter records are 10 bytes long and the other kinds 20, and the span passed has to have
    // that length. An encoding that succeeds fails the test here, whatever the caller then checks.
    EXPECT_FALSE(EncodeBlock(kind, std::span<const BYTE>(bytes.data(), kind == BlockKind::Counter ? 10 : 20),
                             limits, &encoded, &why))
        << hex;
    return why;
}

// A program whose program area is cleared, as an upload starts.
LadderProgram ClearedProgram()
{
    // Zeroed cells read back as blanks, so whatever text shows up in the program after decoding
    // was put there by the decoder.
    LadderProgram program;
    for (LadderLine& line : program.m_Program)
        line.fill(0);
    return program;
}

// Decoded cells carry '-' behind an element and ' ' behind an empty slot;
// the lines here are written that way, so both directions hold.
TEST(LadderCodec, ProgramLinesAndTheirBlockBytes)
{
    const struct {
        std::array<const char*, 4> lines;
        const char* bytes; // 16 code bytes; the link bytes are 0
    } cases[] = {
        {{"I01-M0F-t03-7Q01", "i08-D00-----SQ02", "d00-q02-G08-AS02", "    f01-    MD04"},
         "10970900 4e08f1d0 a20167 00 0849 71b3"},
        {{"T01-C08-F01-RM01", "c01-m0F-g01-PQ01", "Q02-    T08-7T06", "I08-    i01-7F08"},
         "20b07117 37ce0000 50e02790 90c8 2537"},
        {{"    ----    7C08", "        I05-7G03", "            7M0F", "                "},
         "00000000 01000000 00140000 67a21e00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        LadderProgram program;
        for (size_t k = 0; k < 4; ++k)
            program.m_Program[k] = LineOf(c.lines[k]);
        const std::vector<int> expected = [&] {
            std::vector<int> bytes = Ints(QByteArray(c.bytes).replace(' ', ""));
            // Pads the 16 code bytes to the full block, which also states that the link bytes must
            // be 0.
            bytes.resize(kLadderBlockBytes, 0);
            return bytes;
        }();
        LadderBlock block {};
        QString bad;
        ASSERT_TRUE(EncodeLadderBlock(program, 0, kOrcaInputs, &block, &bad)) << bad.toStdString();
        EXPECT_EQ(Ints(block.data(), block.size()), expected);

        LadderProgram decoded = ClearedProgram();
        ASSERT_TRUE(DecodeLadderBlock(block.data(), decoded, 0, kOrcaInputs, &bad)) << bad.toStdString();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(TextOf(decoded.m_Program[k]), c.lines[k]);
    }
}

TEST(LadderCodec, CodeTables)
{
    // Codes are asked for without a number, so M with Reset is 0x90. An unknown contact code comes
    // back unchanged, whereas an unknown coil code gives 0. In the other direction the number is
    // included: q02 is 0xF0 plus 2 less 1, or 0xF1.
    EXPECT_EQ(ContactCodeToLetter(0x00), 0);
    EXPECT_EQ(ContactCodeToLetter(0x01), '-');
    EXPECT_EQ(ContactCodeToLetter(0x09), 'd');
    EXPECT_EQ(ContactCodeToLetter(0xE0), 'g');
    EXPECT_EQ(ContactCodeToLetter(0x05), 0x05); // no letter: the code itself
    char kind = 0;
    EXPECT_EQ(CoilCodeToLetter(0x90, &kind), 'M');
    EXPECT_EQ(kind, char(kCoilReset));
    EXPECT_EQ(CoilCodeToLetter(0xC0, &kind), 'Q');
    EXPECT_EQ(kind, 'P');
    EXPECT_EQ(CoilCodeToLetter(0xE0, &kind), 0);
    EXPECT_EQ(DeviceLetterCode('L', 0), 0);
    EXPECT_EQ(DeviceLetterCode('I', 1), 0x10);
    EXPECT_EQ(DeviceLetterCode('q', 2), 0xF1);
}

// Bit k of a column's nibble: a vertical link joins line Lk of the block to
// line Lk+1 (L4 is the next block's first line).
TEST(LadderCodec, VerticalLinksTravelAsNibbles)
{
    // Cell value 3 starts a link downwards, 5 passes it on and 13 ends it, and each line reached
    // from above carries a marker. In the last case the links 0 to 1, 2 to 3 and 3 to 4 set bits
    // 0, 2 and 3, which is 13, and the nibble sits in the upper half of the column's byte: 0xD0.
    const struct {
        const char* why;
        int column;
        std::vector<std::pair<int, BYTE>> cells; // line (0-based), link cell
        std::vector<int> linkBytes;              // bytes 16-18 of blocks 1 and 2
        std::vector<int> markedLines;            // lines whose link row has the column's marker
    } cases[] = {
        {"line 4 to line 5 in column 0", 0, {{3, 3}, {4, 13}}, {0x80, 0, 0, 0, 0, 0}, {4}},
        {"line 3 through 4 and 5 into 6", 0, {{2, 3}, {3, 5}, {4, 5}, {5, 13}}, {0xC0, 0, 0, 0x10, 0, 0}, {3, 4, 5}},
        {"nibble 13 in column 2", 2, {{0, 3}, {1, 13}, {2, 3}, {3, 5}, {4, 13}}, {0, 0, 0xD0, 0, 0, 0}, {1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LadderProgram program;
        for (int line = 0; line < 8; ++line)
            program.m_Program[size_t(line)] = LineOf("I01-I02-I03-7Q01");
        // A contact slot has four cells and its link is the last of them; the marker in the link
        // row sits one cell earlier.
        for (const auto& [line, cell] : c.cells)
            program.m_Program[size_t(line)][size_t(4 * c.column + 3)] = cell;
        for (const int line : c.markedLines)
            program.m_Links[size_t(line)][size_t(4 * c.column + 2)] = 3;

        std::vector<int> linkBytes;
        LadderProgram decoded = ClearedProgram();
        for (int block = 0; block < 2; ++block) {
            LadderBlock bytes {};
            ASSERT_TRUE(EncodeLadderBlock(program, block, kOrcaInputs, &bytes, nullptr));
            linkBytes.insert(linkBytes.end(), bytes.begin() + 16, bytes.begin() + 19);
            ASSERT_TRUE(DecodeLadderBlock(bytes.data(), decoded, block, kOrcaInputs, nullptr));
        }
        EXPECT_EQ(linkBytes, c.linkBytes);
        for (int line = 0; line < 8; ++line) {
            EXPECT_EQ(TextOf(decoded.m_Program[size_t(line)]), TextOf(program.m_Program[size_t(line)])) << line;
            EXPECT_EQ(MarkersOf(decoded.m_Links[size_t(line)]), MarkersOf(program.m_Links[size_t(line)])) << line;
        }
    }
}

// A link from line 80 down joins nothing: the upload drops it as the
// download does, so that the program reads back as it was written.
TEST(LadderCodec, TheLastBlockLinksNothingPastLine80)
{
    LadderBlock bytes {};
    bytes[16] = 0xF0;
    LadderProgram decoded = ClearedProgram();
    ASSERT_TRUE(DecodeLadderBlock(bytes.data(), decoded, kLadderBlocks - 1, kOrcaInputs, nullptr));
    EXPECT_EQ(decoded.m_Program[76][3], 3);
    EXPECT_EQ(decoded.m_Program[79][3], 13);
    EXPECT_EQ(MarkersOf(decoded.m_Links[79]), "300");
    LadderBlock again {};
    ASSERT_TRUE(EncodeLadderBlock(decoded, kLadderBlocks - 1, kOrcaInputs, &again, nullptr));
    EXPECT_EQ(again[16], 0x70);
}

// Numbers outside their tables and codes no download makes are data errors.
TEST(LadderCodec, ElementsOutsideTheTablesAreRefused)
{
    // The low half of a code holds the number less one and is named in hex, so 0x4F is M10, one
    // past M0F. A code with no device is named by its own value. For the Q coil 0x40 the offset of
    // 8 gives 0 - 8 + 1, or -7.
    const struct {
        BYTE contact, coil;
        int inputs;
        const char* named;
    } decoding[] = {
        {0x1F, 0, kOrcaInputs, "I10"}, {0x18, 0, kOrcaInputs, "I09"}, {0x16, 0, kLynxInputs, "I07"},
        {0x4F, 0, kOrcaInputs, "M10"}, {0x02, 0, kOrcaInputs, "0x02"}, {0x0A, 0, kOrcaInputs, "0x0A"},
        {0x85, 0, kOrcaInputs, "0x85"}, {0, 0x05, kOrcaInputs, "0x05"}, {0, 0x0A, kOrcaInputs, "0x0A"},
        {0, 0x40, kOrcaInputs, "Q-7"},  {0, 0x1F, kOrcaInputs, "M10"},  {0, 0x28, kOrcaInputs, "T09"},
        {0, 0x74, kOrcaInputs, "AS05"}, {0, 0xB4, kOrcaInputs, "MD05"}, {0, 0xE0, kOrcaInputs, "0xE0"},
    };
    for (const auto& c : decoding) {
        LadderBlock bytes {};
        bytes[1] = c.contact;
        bytes[13] = c.coil;
        LadderProgram decoded = ClearedProgram();
        QString bad;
        // Starts at a value that is no line, so 9 proves the decoder reported it.
        int line = -1;
        EXPECT_FALSE(DecodeLadderBlock(bytes.data(), decoded, 2, c.inputs, &bad, &line)) << c.named;
        EXPECT_EQ(line, 9);
        if (QString(c.named) != "Q-7") { // a negative number has no text of its own
            EXPECT_EQ(bad, c.named);
        }
    }
    LadderProgram lastInput = ClearedProgram();
    // The last input an Orca has: 0x17 is I08 and passes, while 0x18 was refused above as I09.
    EXPECT_TRUE(DecodeLadderBlock(LadderBlock {0x17}.data(), lastInput, 0, kOrcaInputs, nullptr));
    EXPECT_EQ(TextOf(lastInput.m_Program[0]), "I08-            ");

    const struct {
        const char* line;
        int inputs;
        const char* named;
    } encoding[] = {
        {"M00-            ", kOrcaInputs, "M00"}, {"I09-            ", kOrcaInputs, "I09"},
        {"I07-            ", kLynxInputs, "I07"}, {"X01-            ", kOrcaInputs, "X01"},
        {"            7T00", kOrcaInputs, "T00"}, {"            AS05", kOrcaInputs, "AS05"},
        {"            PI01", kOrcaInputs, "I01"}, {"            7Q03", kOrcaInputs, "Q03"},
    };
    for (const auto& c : encoding) {
        // One code for each of the line's three contacts and its coil.
        BYTE codes[4];
        QString bad;
        EXPECT_FALSE(EncodeLadderLine(LineOf(c.line), c.inputs, codes, &bad)) << c.line;
        EXPECT_EQ(bad, c.named);
    }
}

// Records as the project stores them (bytes 1..) and the data bytes on the
// wire, both ways; the mask bit is a timer's second preset by reference.
TEST(LadderCodec, FunctionBlockRecordsOnTheWire)
{
    // Records keep constants as decimal digits while the wire has binary words with the high byte
    // first: 0123 becomes 007b and 9999 becomes 270f. References become a code with the number in
    // its low half, such as MD2 as 0051. That word could also be the constant 81, and for a
    // timer's second preset only the mask bit tells the two apart.
    const struct {
        const char* why;
        BlockKind kind;
        const char* record; // bytes from 1
        const char* wire;
        bool maskBit;
    } cases[] = {
        {"timer mode 7, second preset MD2", BlockKind::Timer, "71 0123 4c6f 00 72 a00202", "97 00 007b 0051", true},
        {"timer mode 2, reset i03, preset T4 (off)", BlockKind::Timer, "22 b401 6903 00 71 000000", "2a 92 0013", false},
        {"timer mode 1, preset 9999", BlockKind::Timer, "13 9999 4c6f 00 71 000000", "31 00 270f", false},
        {"counter preset 001234, input I1", BlockKind::Counter, "20 001234 4901 4c6f", "0002 1000 04d2", false},
        {"counter preset AS3, inputs m15 and Q2", BlockKind::Counter, "40 a00103 6d0f 5102", "000c ce71 0042", false},
        {"comparator of C2, 012.34 to V5", BlockKind::Analog, "30 c20000 001234 d50000", "0b21 04d2 0035", false},
        {"comparator of T1 (off) above MD3", BlockKind::Analog, "20 b10100 a00203 000000", "1210 0052 0000", false},
        {"F block", BlockKind::F, "005000 a00201 000100 000050 4d02 4905", "0001 1441 0064 0032 1388 0050", false},
        {"AS with error coil M15", BlockKind::As, "012345 200301 400200 010f", "1e06 3039 0012 0032", false},
        {"MD of MD4, C8 and AS1", BlockKind::Md, "600400 300800 500100 0000", "0007 0053 0027 0040", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<int> record = Ints(QByteArray(c.record).replace(' ', ""));
        std::array<BYTE, 20> bytes {};
        for (size_t i = 0; i < record.size(); ++i)
            bytes[i + 1] = BYTE(record[i]);
        // The span's length follows the kind, 10 bytes for a counter and 20 for the rest, and the
        // decoding below uses the same length.
        const std::span<BYTE> span(bytes.data(), c.kind == BlockKind::Counter ? 10 : 20);

        EncodedBlock encoded;
        BlockRefusal why;
        ASSERT_TRUE(EncodeBlock(c.kind, span, kOrca, &encoded, &why)) << why.element.toStdString();
        EXPECT_EQ(Ints(encoded.data.data(), encoded.data.size()), Ints(QByteArray(c.wire).replace(' ', "")));
        EXPECT_EQ(encoded.secondPresetIsReference, c.maskBit);

        std::array<BYTE, 20> decoded {};
        std::vector<BYTE> data = encoded.data;
        // The decoder gets a bare pointer and no length, so the shorter wire forms are padded with
        // zeros to keep its reads inside the buffer.
        data.resize(12, 0);
        QString bad;
        ASSERT_TRUE(DecodeBlock(c.kind, data.data(), c.maskBit, kOrcaInputs,
                                std::span<BYTE>(decoded.data(), span.size()), &bad))
            << bad.toStdString();
        // Compares only as many bytes as the case lists, beginning with byte 1.
        EXPECT_EQ(Ints(decoded.data() + 1, record.size()), record);
    }
}

// A timer's preset keeps four digits: the drive's larger register is refused
// and named with its field and the most the field keeps, never cut.
TEST(LadderCodec, AnUploadedTimerConstantBeyondFourDigitsIsRefusedNotCut)
{
    // 0x270F is 9999, the highest preset four decimal digits can hold; it must arrive as the digit
    // bytes 99 99.
    const BYTE most[10] = {0x01, 0x00, 0x27, 0x0F}; // mode 1, preset 9999
    std::array<BYTE, 20> timer {};
    ASSERT_TRUE(DecodeBlock(BlockKind::Timer, most, false, kOrcaInputs, timer, nullptr));
    EXPECT_EQ(Ints(timer.data() + 1, 3), (std::vector<int> {0x10, 0x99, 0x99}));
    // 0x3039 is 12345 and 0x2710 is 10000, one above the limit. The second case is a mode 7 timer
    // whose first preset of 1 is fine, so the refusal has to name Preset2.
    const struct {
        BYTE wire[10];
        BlockField field;
        int value;
    } cases[] = {
        {{0x01, 0x00, 0x30, 0x39}, BlockField::Preset, 12345},
        {{0x17, 0x00, 0x00, 0x01, 0x27, 0x10}, BlockField::Preset2, 10000},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a refusal left by the case before cannot satisfy the check.
        std::optional<ConstantRefusal> held;
        EXPECT_FALSE(DecodeBlock(BlockKind::Timer, c.wire, false, kOrcaInputs, timer, nullptr, &held));
        ASSERT_TRUE(held);
        EXPECT_EQ(held->field, c.field);
        EXPECT_EQ(held->value, c.value);
        EXPECT_EQ(held->limit, 9999);
    }
}

TEST(LadderCodec, BlockOperandsOutsideTheTablesAreRefused)
{
    // These records fail because of an operand: a number outside its table, such as I09 or C's
    // neighbour T09, or a first byte that is no known device, which is named in hex.
    const struct {
        BlockKind kind;
        const char* record; // bytes from 1
        const char* named;
    } encoding[] = {
        {BlockKind::Timer, "22 0000 4909", "I09"},           {BlockKind::Timer, "11 b900 4c6f", "T09"},
        {BlockKind::Counter, "10 000000 4d00 4c6f", "M00"},  {BlockKind::Counter, "10 a00105 4c6f 4c6f", "AS05"},
        {BlockKind::Analog, "10 000000 000000 000000", "0x00"}, {BlockKind::Analog, "30 d80000 000000 000000", "V08"},
        {BlockKind::F, "000000 000000 000000 000000 4c6f 5801", "0x58"}, {BlockKind::As, "700100 000000 000000", "0x70"},
        {BlockKind::Md, "000001 000001 000001 0110", "M10"},
    };
    for (const auto& c : encoding) {
        const BlockRefusal why = CodecRefusal(c.kind, c.record);
        // A refusal names either an element or a constant. Here the constant must stay empty; in
        // the cases further down it must be set.
        EXPECT_EQ(why.element, c.named);
        EXPECT_FALSE(why.constant) << c.named;
    }

    // A constant one step beyond its field's range, the range its page
    // shows, is refused by its field, in the record's unit, with the bound
    // crossed; so is one whose digits are no decimal digits, with them.
    using F = BlockField;
    using U = ConstantUnit;
    // The limit is the bound that was crossed, so it can be the lower one: a ramp of 0 reports 1,
    // and the AS value 100005, whose leading 1 is a minus sign, reports -5 against 0. When the
    // digits cannot be read, value and limit are 0 and the digits are given as text. A counter has
    // no sign, so its 109999 ends up there too.
    const struct {
        BlockKind kind;
        const char* record; // bytes from 1
        BlockField field;
        ConstantUnit unit;
        int value, limit;
        // The defaults let most cases leave out both the digits and the limits, which are then
        // empty and those of kOrca.
        const char* digits = "";
        const BlockLimits* limits = &kOrca;
    } constants[] = {
        {BlockKind::As, "100005 000000 000000", F::Value1, U::Count, -5, 0},
        {BlockKind::Md, "000001 065536 000001", F::Value2, U::Count, 65536, 65535},
        {BlockKind::As, "000000 000000 065536", F::Value3, U::Count, 65536, 65535},
        {BlockKind::Md, "000001 000001 000000", F::Value3, U::Count, 0, 1},
        {BlockKind::Counter, "10 065536 4c6f 4c6f", F::Preset, U::Count, 65536, 65535},
        {BlockKind::Analog, "20 d10000 065001 000000", F::UpperLimit, U::Hundredth, 65001, 65000},
        {BlockKind::Analog, "10 d10000 000000 065000", F::LowerLimit, U::Hundredth, 65000, 64999},
        {BlockKind::F, "040001 000000 000050 000050 4c6f 4c6f", F::Set, U::Frequency, 40001, 40000},
        {BlockKind::F, "000000 012001 000050 000050 4c6f 4c6f", F::Seg, U::Frequency, 12001, 12000, "", &kOrcaTenths},
        {BlockKind::F, "065001 000000 000050 000050 4c6f 4c6f", F::Set, U::Frequency, 65001, 65000, "", &kLynx},
        {BlockKind::F, "000000 000000 060001 000050 4c6f 4c6f", F::Acc, U::TenthSecond, 60001, 60000},
        {BlockKind::F, "000000 000000 000050 036001 4c6f 4c6f", F::Dec, U::TenthSecond, 36001, 36000, "", &kLynx},
        {BlockKind::F, "000000 000000 000050 000000 4c6f 4c6f", F::Dec, U::TenthSecond, 0, 1},
        {BlockKind::Analog, "20 d10000 009f9f 000000", F::UpperLimit, U::Hundredth, 0, 0, "09F9F"},
        {BlockKind::Timer, "11 9f99 4c6f 00 71 000000", F::Preset, U::TenthSecond, 0, 0, "9F99"},
        {BlockKind::Counter, "10 109999 4c6f 4c6f", F::Preset, U::Count, 0, 0, "109999"},
        {BlockKind::Md, "0a0000 000001 000001", F::Value1, U::Count, 0, 0, "A0000"},
        {BlockKind::F, "000000 000000 0000a0 000050 4c6f 4c6f", F::Acc, U::TenthSecond, 0, 0, "000A0"},
    };
    for (const auto& c : constants) {
        SCOPED_TRACE(c.record);
        const BlockRefusal why = CodecRefusal(c.kind, c.record, *c.limits);
        // Asserted and not just expected, because the lines below dereference the optional.
        ASSERT_TRUE(why.constant);
        EXPECT_EQ(why.constant->field, c.field);
        EXPECT_EQ(why.constant->unit, c.unit);
        EXPECT_EQ(why.constant->value, c.value);
        EXPECT_EQ(why.constant->limit, c.limit);
        EXPECT_EQ(why.constant->digits, c.digits);
    }
    // The ends themselves go, and the 0 a new F block's frequencies hold.
    const struct {
        // The partners of the refused values above: 40000 goes where 40001 did not, and 64999
        // where 65000 did not. A frequency may be 0, but a ramp starts at 1.
        BlockKind kind;
        const char* record;
        const BlockLimits* limits;
    } sent[] = {
        {BlockKind::Analog, "30 d10000 065000 064999", &kOrca},
        {BlockKind::F, "040000 000000 000001 060000 4c6f 4c6f", &kOrca},
        {BlockKind::F, "000000 065000 036000 000001 4c6f 4c6f", &kLynx},
        {BlockKind::Md, "065535 000000 000001", &kOrca},
        {BlockKind::Timer, "11 9999 4c6f 00 71 000000", &kOrca},
    };
    for (const auto& c : sent) {
        const std::array<BYTE, 20> bytes = RecordOf(c.record);
        EncodedBlock encoded;
        EXPECT_TRUE(EncodeBlock(c.kind, std::span<const BYTE>(bytes.data(), 20), *c.limits, &encoded, nullptr))
            << c.record;
    }

    // Failures in the other direction come back as one text. An operand is named as an element or
    // as a hex code, and a preset too large for its digits by its value, 0x2ee0 as 12000. With the
    // mask bit set, the word 0008 is read as a reference and refused as T09.
    const struct {
        BlockKind kind;
        const char* wire;
        bool maskBit;
        const char* named;
    } decoding[] = {
        {BlockKind::Timer, "02 88 0000", false, "0x88"},    {BlockKind::Timer, "02 18 0000", false, "I09"},
        {BlockKind::Timer, "07 00 0000 0008", true, "T09"}, {BlockKind::Counter, "0008 0000 0038", false, "V08"},
        {BlockKind::Analog, "01 44 0000 0000", false, "AS05"}, {BlockKind::As, "2000 0000 0000 0000", false, "0x20"},
        {BlockKind::Md, "1f00 0000 0000 0000", false, "M10"}, {BlockKind::Md, "0001 0060 0000 0000", false, "0x60"},
        // A timer's preset beyond the four digits its record keeps, never cut to them.
        {BlockKind::Timer, "01 00 2ee0", false, "12000"}, {BlockKind::Timer, "07 00 0001 2710", false, "10000"},
    };
    for (const auto& c : decoding) {
        std::vector<int> wire = Ints(QByteArray(c.wire).replace(' ', ""));
        // Padded like the wire data of the round trip, as DecodeBlock is told no length.
        wire.resize(12, 0);
        const std::vector<BYTE> data(wire.begin(), wire.end());
        std::array<BYTE, 20> record {};
        QString bad;
        EXPECT_FALSE(DecodeBlock(c.kind, data.data(), c.maskBit, kOrcaInputs,
                                 std::span<BYTE>(record.data(), c.kind == BlockKind::Counter ? 10 : 20), &bad))
            << c.named;
        EXPECT_EQ(bad, c.named);
    }
}

TEST(LadderCodec, UnsetBlocksAreThoseOfTheTables)
{
    LadderProgram program;
    program.InitFunctionBlockDefaults();
    // A new project's timers, counters, AS and MD blocks are unset; its
    // comparators (T1, not V1) and F blocks (5.0 s ramps) are not.
    const auto unset = [&](BlockKind kind) { return IsBlockUnset(kind, BlockRecord(program, kind, 3)); };
    EXPECT_TRUE(unset(BlockKind::Timer));
    EXPECT_TRUE(unset(BlockKind::Counter));
    EXPECT_FALSE(unset(BlockKind::Analog));
    EXPECT_FALSE(unset(BlockKind::F));
    EXPECT_TRUE(unset(BlockKind::As));
    EXPECT_TRUE(unset(BlockKind::Md));
    // Byte 2 is where a comparator's first operand starts. Putting V1 in place of the default T1
    // is enough to make the block count as unset.
    program.m_AnalogBlocks[2][2] = 0xD1;
    EXPECT_TRUE(unset(BlockKind::Analog));
    // Byte 9 is the last digit pair of the third value. A single value off its default makes the
    // block set.
    program.m_MdBlocks[2][9] = 2;
    EXPECT_FALSE(unset(BlockKind::Md));
}

TEST(LadderChecks, UsedBlocksComeFromTheCoils)
{
    LadderProgram program;
    program.m_Program[0] = LineOf("I01-        7T02");
    program.m_Program[5] = LineOf("I01-        7C08");
    program.m_Program[9] = LineOf("I01-        MD04");
    program.m_Program[10] = LineOf("I01-        7Q01");
    program.m_Program[11] = LineOf("I01-        7T00"); // outside its table: no flag
    program.m_Program[12] = LineOf("I01-        AS05");
    // A flag left from earlier that no coil in this program accounts for; it has to be gone after
    // MarkUsedBlocks.
    program.m_UsedBlocks[20] = 1; // cleared first
    MarkUsedBlocks(program);
    std::vector<int> used;
    for (size_t i = 0; i < program.m_UsedBlocks.size(); ++i)
        if (program.m_UsedBlocks[i])
            used.push_back(int(i));
    // Flags lie in one array by kind: T starts at 0, C at 8 and MD at 36, so T02 is 1, C08 is 8 +
    // 7 and MD04 is 36 + 3. The Q coil has no block, and the numbers T00 and AS05 must not set a
    // flag of some other block.
    EXPECT_EQ(used, (std::vector<int> {1, 15, 39}));
}

TEST(LadderChecks, OnlyOutputsAndRelaysMayBeDrivenTwice)
{
    // The result is always four characters or empty, so a letter of one character comes with a
    // leading blank, as in " T01", while AS01 fills the field. Equal numbers of different letters
    // do not clash: G02 and F02 pass and only the second C02 is reported. The kind is no part of
    // the comparison for Q, where 7Q01 and SQ01 may stand together.
    const struct {
        std::vector<std::pair<int, const char*>> coils; // line, coil text (kind, letter, digits)
        const char* reused;
    } cases[] = {
        {{{2, "7T01"}, {8, "7T01"}}, " T01"},
        {{{0, "7Q01"}, {1, "SQ01"}, {2, "7Q01"}, {3, "RM03"}, {4, "RM03"}}, ""},
        {{}, ""},
        {{{0, "AS01"}, {1, "MD01"}, {5, "AS01"}}, "AS01"},
        {{{0, "7G02"}, {1, "7F02"}, {2, "7C02"}, {3, "7C02"}}, " C02"},
    };
    for (const auto& c : cases) {
        // A new program for each case, so coils of the case before cannot be counted as a second
        // use.
        LadderProgram program;
        for (const auto& [line, coil] : c.coils)
            program.m_Program[size_t(line)] = LineOf(std::string("I01-        ") + coil);
        EXPECT_EQ(FindReusedCoil(program), c.reused);
    }
}

} // namespace
