/*
 * Moves a ladder program between a LadderProgram and the registers of a drive, with a progress
 * window. Upload reads all program blocks, marks the function blocks they use and then reads the
 * records of those only. Download first has CheckProgram encode everything once, so that a program
 * the codec refuses is turned down before the first frame, and then sends the used blocks, the
 * written records and the timers' mask. Both go through Read and Write, which turn register words
 * into byte pairs, high byte first. The counting of frames in Download has to match what it really
 * sends.
 */
#include "ladder/laddertransfer.h"
#include "common/driveserial.h"
#include "common/registerruns.h"
#include "common/progressdlg.h"
#include "ladder/coilcheck.h"
#include "ladder/elemnote.h"
#include "ladder/ladderedit.h"
#include "platform/stringtable.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int kProgramRegister = 0xA000;
// A register holds two bytes, so block n of the program starts at kProgramRegister + n *
// kBlockRegisters.
constexpr int kBlockRegisters = kLadderBlockBytes / 2;
constexpr int kWriteProgramRange = 75;
constexpr unsigned long kBroadcastTimeoutMs = 800;
constexpr auto kBroadcastPause = std::chrono::milliseconds(150);

// A download writes the blocks the program uses, unless they are unset.
bool IsWritten(const LadderProgram& program, const BlockTable& table, int n)
{
    return program.m_UsedBlocks[size_t(table.usedIndex + n - 1)]
           && !IsBlockUnset(table.kind, BlockRecord(program, table.kind, n));
}

// How many frames a download of the program sends: its used blocks, the
// records it writes and the timers' mask.
int DownloadFrameCount(const LadderProgram& program)
{
    // Starts at 1 for the timers' mask, which is sent in any case: 3 used program blocks and 2
    // written records make 6 frames. The tests here must stay the same as those in Download, which
    // recognises its last frame by this count.
    int frames = 1;
    for (int block = 0; block < kLadderBlocks; ++block)
        frames += IsBlockUsed(program, block) ? 1 : 0;
    for (const BlockTable& table : kBlockTables)
        for (int n = 1; n <= table.count; ++n)
            frames += IsWritten(program, table, n) ? 1 : 0;
    return frames;
}

// How a constant of each unit is shown: its decimals (-1: the drive's
// frequency unit) and its unit's symbol.
struct UnitForm {
    int decimals;
    const char* symbol;
};
constexpr UnitForm UnitFormOf(ConstantUnit unit)
{
    switch (unit) {
    case ConstantUnit::Count: break;
    case ConstantUnit::Hundredth: return {2, ""};
    case ConstantUnit::Frequency: return {-1, " Hz"};
    case ConstantUnit::TenthSecond: return {1, " s"};
    case ConstantUnit::Second: return {0, " s"};
    case ConstantUnit::Minute: return {0, " min"};
    }
    // A plain count ends up here and is shown as a whole number without a symbol.
    return {0, ""};
}

// The drive a program goes to, as the codec judges it.
BlockLimits LimitsOf(const LadderTransferSettings& settings, int frequencyDecimals)
{
    return {settings.inputCount, {settings.fBlockLimits, frequencyDecimals}};
}

// A block's constant Write refuses, as the user gave it and in the block's
// unit, with the bound of its page it crosses: "F1 Acc: 6500.0 s ... 6000.0 s";
// or with its stored digits when they are no decimal number.
QString ConstantText(const LadderTransferTexts& texts, const QByteArray& block, const ConstantRefusal& refused,
                     int frequencyDecimals, bool read = false)
{
    // The field names must stand in the string table one after another, in the order of the field
    // values.
    const QByteArray field = LoadString(texts.firstFieldName + UINT(refused.field)).toUtf8();
    if (!refused.digits.isEmpty())
        return FormatString(texts.constantDigits, block.constData(), field.constData(),
                            refused.digits.toUtf8().constData());
    // A frequency takes the drive's own decimals: with 2 of them 6000 units read "60.00 Hz", with
    // 1 they read "600.0 Hz". Tenths of a second have 1, so 65000 units read "6500.0 s".
    const UnitForm form = UnitFormOf(refused.unit);
    const int decimals = form.decimals < 0 ? frequencyDecimals : form.decimals;
    const auto shown = [&](int units) {
        return (QString::number(units / std::pow(10.0, decimals), 'f', decimals) + QLatin1String(form.symbol)).toUtf8();
    };
    // The limit is the bound that was crossed, so comparing the value with it tells which side it
    // lies on. A constant found in a drive has one text for both sides.
    const UINT text = read ? texts.constantHeld : refused.value < refused.limit ? texts.constantBelow : texts.constantAbove;
    return FormatString(text, block.constData(), field.constData(), shown(refused.value).constData(),
                        shown(refused.limit).constData());
}

} // namespace

LadderTransfer::LadderTransfer(const LadderTransferSettings& settings, CDriveSerial* port, CProgressDlg& progress,
                               int station)
    : m_settings(settings)
    , m_port(port)
    , m_progress(progress)
    , m_station(station)
{
}

// `count` is in registers, so `data` needs room for twice as many bytes; the word 0x1234 is stored
// as 0x12, 0x34. On a failure `data` is left untouched.
int LadderTransfer::Read(int reg, int count, BYTE* data)
{
    // Nobody answers a read of the broadcast address.
    if (!m_port || m_station == 0)
        return ERR_TIMEOUT;
    std::vector<std::uint16_t> words;
    if (const int result = ReadRegisterRun(*m_port, m_station, reg, count, SendPause::Pause, &words))
        return result;
    for (const std::uint16_t word : words) {
        *data++ = BYTE(word >> 8);
        *data++ = BYTE(word & 0xFF);
    }
    return ERR_NONE;
}

// Sends `count` registers from 2 * `count` bytes and leaves in m_lastWrite how the write ended,
// which Download consults after a failure.
int LadderTransfer::Write(int reg, const BYTE* data, int count)
{
    std::vector<std::uint16_t> words;
    for (int i = 0; i < count; ++i)
        words.push_back(std::uint16_t(data[2 * i] << 8 | data[2 * i + 1]));
    // Reset before the early returns, so that a write without a port or to the broadcast address
    // does not leave the outcome of an earlier one behind.
    m_lastWrite = WriteOutcome::NotSent;
    if (!m_port)
        return ERR_TIMEOUT;
    // No answer comes back from a broadcast, so ERR_NONE here does not tell whether a drive took
    // the frame. The pause spaces the frames out in place of the answer that would otherwise pace
    // them.
    if (m_station == 0 && m_settings.broadcastAtStationZero) {
        const std::vector<BYTE> frame = RegisterRunFrame(m_station, reg, words);
        m_port->Write(frame.data(), frame.size(), nullptr, nullptr, kBroadcastTimeoutMs);
        std::this_thread::sleep_for(kBroadcastPause);
        return ERR_NONE;
    }
    return WriteRegisterRun(*m_port, m_station, reg, words, SendPause::Pause, &m_lastWrite);
}

void LadderTransfer::ShowPhase(UINT text, int range)
{
    // A text of 0 keeps the one on display and changes the range only.
    if (text) {
        m_progress.m_strOperation = LoadString(text);
        m_progress.UpdateData(FALSE);
    }
    m_progress.SetRange(range);
}

void LadderTransfer::ClearProgressText()
{
    m_progress.m_strOperation.clear();
    m_progress.UpdateData(FALSE);
}

QString LadderTransfer::FailureText(int result) const
{
    // Any code but the two named gives the data error text, ERR_NONE included, so this is for
    // failed results only.
    switch (result) {
    case ERR_CRC: return LoadString(m_settings.texts.crcError);
    case ERR_TIMEOUT: return LoadString(m_settings.texts.timeOut);
    default: return LoadString(m_settings.texts.dataError);
    }
}

// Fills `program` as the data arrives, so a failure part way leaves it partly replaced; a caller
// that needs the old program has to read into another one. A failed read gives the same text
// whatever its cause.
bool LadderTransfer::Upload(LadderProgram& program, QString* error)
{
    const int inputs = m_settings.inputCount;
    const QString commError = LoadString(m_settings.texts.commError);
    if (!m_progress.isVisible()) {
        m_progress.ShowWindow(true);
        m_progress.setFocus();
    }
    ShowPhase(m_settings.texts.readProgram, kLadderBlocks);
    for (int block = 0; block < kLadderBlocks; ++block) {
        m_progress.SetPos(block + 1);
        LadderBlock data {};
        if (Read(kProgramRegister + kBlockRegisters * block, kBlockRegisters, data.data()) != ERR_NONE) {
            *error = commError;
            return false;
        }
        // The old lines go only once the first block has arrived, so a drive that does not answer
        // at all leaves the program as it was.
        if (block == 0) {
            for (LadderLine& line : program.m_Program)
                line.fill(0);
            for (LadderLinkRow& links : program.m_Links)
                links.fill(0);
        }
        QString bad;
        int line = 0;
        if (!DecodeLadderBlock(data.data(), program, block, inputs, &bad, &line)) {
            *error = FormatString(m_settings.texts.outsideLine, line + 1, bad.toUtf8().constData());
            return false;
        }
    }
    // Needs all lines decoded, and has to come before the loop below, which reads only the records
    // marked here.
    MarkUsedBlocks(program);

    // Read ahead of the records because decoding a timer needs its bit. The bits are in the second
    // byte, the low half of the register.
    BYTE mask[2] = {};
    if (Read(kTimerMaskRegister, 1, mask) != ERR_NONE) {
        *error = commError;
        return false;
    }
    for (size_t t = 0; t < kBlockTables.size(); ++t) {
        const BlockTable& table = kBlockTables[t];
        ShowPhase(m_settings.texts.readBlocks[t], table.count);
        for (int n = 1; n <= table.count; ++n) {
            // A record the program does not use is not fetched, which saves a frame for each.
            if (!program.m_UsedBlocks[size_t(table.usedIndex + n - 1)])
                continue;
            m_progress.SetPos(n);
            // The stride counts registers, hence twice as many bytes; record 3 starts two strides
            // after the first.
            std::vector<BYTE> data(size_t(2 * table.stride));
            if (Read(table.firstRegister + table.stride * (n - 1), table.stride, data.data()) != ERR_NONE) {
                *error = commError;
                return false;
            }
            QString bad;
            std::optional<ConstantRefusal> held;
            // Timer n has bit n - 1: a mask of 0x04 is set for T3 alone. Download sets the bit
            // when the second preset is a reference.
            const bool maskBit = (mask[1] >> (n - 1)) & 1;
            if (!DecodeBlock(table.kind, data.data(), maskBit, inputs, BlockRecord(program, table.kind, n), &bad,
                             &held)) {
                // A refusal comes in two forms: `held` carries a constant beyond its bound, and
                // without it `bad` holds the text of the element.
                const QByteArray name = QByteArray(table.name) + QByteArray::number(n);
                *error = held ? ConstantText(m_settings.texts, name, *held, m_frequencyDecimals, true)
                              : FormatString(m_settings.texts.outsideBlock, name.constData(), bad.toUtf8().constData());
                return false;
            }
        }
    }
    if (m_settings.clearProgressText)
        ClearProgressText();
    return true;
}

// Runs the encoders Download uses and drops their output; the result is the text of the first
// refusal, or empty when everything can be encoded. It needs no port, so a program can be checked
// without a link.
QString LadderTransfer::CheckProgram(const LadderProgram& program, const LadderTransferSettings& settings,
                                     int frequencyDecimals)
{
    const int inputs = settings.inputCount;
    const BlockLimits limits = LimitsOf(settings, frequencyDecimals);
    // Every line is checked, also those in blocks that Download would skip as unused.
    for (int line = 0; line < kProgramLines; ++line) {
        BYTE codes[4];
        QString bad;
        if (!EncodeLadderLine(program.m_Program[size_t(line)], inputs, codes, &bad))
            return FormatString(settings.texts.outsideLine, line + 1, bad.toUtf8().constData());
    }
    for (const BlockTable& table : kBlockTables) {
        for (int n = 1; n <= table.count; ++n) {
            // Records that will not be sent cannot be refused either: an unused or unset block
            // passes whatever it holds.
            if (!IsWritten(program, table, n))
                continue;
            EncodedBlock encoded;
            BlockRefusal why;
            if (!EncodeBlock(table.kind, BlockRecord(program, table.kind, n), limits, &encoded, &why)) {
                const QByteArray name = QByteArray(table.name) + QByteArray::number(n);
                if (why.constant)
                    return ConstantText(settings.texts, name, *why.constant, frequencyDecimals);
                return FormatString(settings.texts.outsideBlock, name.constData(), why.element.toUtf8().constData());
            }
        }
    }
    return QString();
}

bool LadderTransfer::WritesFrequencies(const LadderProgram& program)
{
    for (int n = 1; n <= int(program.m_FBlocks.size()); ++n)
        if (WritesBlock(program, BlockKind::F, n))
            return true;
    return false;
}

bool LadderTransfer::WritesBlock(const LadderProgram& program, BlockKind kind, int n)
{
    // The range of `n` is tested before IsWritten uses it as an index, so a number outside the
    // table, like a kind without one, just gives false.
    for (const BlockTable& table : kBlockTables)
        if (table.kind == kind)
            return n >= 1 && n <= table.count && IsWritten(program, table, n);
    return false;
}

// `lastFrameUnanswered` is set only when a write fails. A refused program and a successful
// download leave it alone, so the caller has to give it a value beforehand.
bool LadderTransfer::Download(const LadderProgram& program, QString* error, bool* lastFrameUnanswered)
{
    if (const QString refusal = CheckProgram(program, m_settings, m_frequencyDecimals); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const int inputs = m_settings.inputCount;
    const int frames = DownloadFrameCount(program);
    int sent = 0;
    // A last frame whose outcome is unknown may have been taken.
    const auto fail = [&](int result) {
        *error = FailureText(result);
        // With 6 frames, an unknown outcome of the sixth gives true, since the drive may then hold
        // the whole program; the same outcome of the fifth gives false.
        if (lastFrameUnanswered)
            *lastFrameUnanswered = sent == frames && m_lastWrite == WriteOutcome::Unknown;
        return false;
    };
    const auto write = [&](int reg, const BYTE* data, int count) {
        // Counted before the write, so that the failing frame is included when `fail` compares the
        // counts.
        ++sent;
        return Write(reg, data, count);
    };
    ShowPhase(m_settings.texts.writeProgram, kWriteProgramRange);
    for (int block = 0; block < kLadderBlocks; ++block) {
        // Moves on for skipped blocks too, so the bar follows the position in the program, not the
        // frames sent.
        m_progress.SetPos(block + 1);
        if (!IsBlockUsed(program, block))
            continue;
        LadderBlock data {};
        // The result is not looked at, because CheckProgram has already encoded the same lines
        // with the same input count.
        EncodeLadderBlock(program, block, inputs, &data, nullptr);
        if (const int result = write(kProgramRegister + kBlockRegisters * block, data.data(), kBlockRegisters))
            return fail(result);
    }
    for (size_t t = 0; t < kBlockTables.size(); ++t) {
        const BlockTable& table = kBlockTables[t];
        ShowPhase(m_settings.texts.writeBlocks[t], table.count);
        // Starts afresh for each kind; only the timers' mask is sent.
        int mask = 0;
        for (int n = 1; n <= table.count; ++n) {
            m_progress.SetPos(n);
            if (!IsWritten(program, table, n))
                continue;
            EncodedBlock encoded;
            EncodeBlock(table.kind, BlockRecord(program, table.kind, n), LimitsOf(m_settings, m_frequencyDecimals),
                        &encoded, nullptr);
            // T1 and T3 with a reference as second preset give 1 + 4 = 5.
            if (encoded.secondPresetIsReference)
                mask |= 1 << (n - 1);
            // The length comes from the encoded data, whereas Upload reads a full stride.
            const int registers = int(encoded.data.size() / 2);
            if (const int result = write(table.firstRegister + table.stride * (n - 1), encoded.data.data(), registers))
                return fail(result);
        }
        // The mask goes out whether or not a timer was written.
        if (table.kind == BlockKind::Timer) {
            // The bits go into the low byte, where Upload looks for them.
            const BYTE data[2] = {0, BYTE(mask)};
            if (const int result = write(kTimerMaskRegister, data, 1))
                return fail(result);
        }
    }
    if (m_settings.clearProgressText)
        ClearProgressText();
    return true;
}

// Copies the lines, links, block records and used marks, which are the parts Upload fills in;
// anything else in `to` stays as it is. A new kind of block record has to be added here as well.
void CopyDriveParts(const LadderProgram& from, LadderProgram& to)
{
    to.m_Program = from.m_Program;
    to.m_Links = from.m_Links;
    to.m_TimerBlocks = from.m_TimerBlocks;
    to.m_CounterBlocks = from.m_CounterBlocks;
    to.m_AnalogBlocks = from.m_AnalogBlocks;
    to.m_FBlocks = from.m_FBlocks;
    to.m_AsBlocks = from.m_AsBlocks;
    to.m_MdBlocks = from.m_MdBlocks;
    to.m_UsedBlocks = from.m_UsedBlocks;
}
