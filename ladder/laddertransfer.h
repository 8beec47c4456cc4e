#pragma once
// Moves a ladder program between a project and the programmable logic of
// one drive: the 20 program blocks from register 0xA000, the records of the
// used function blocks from 0xA200 and the timers' reference mask 0xA2B8.
// The Orca and Lynx tools share it; what differs is in the settings.
#include "common/driveserial.h"
#include "ladder/laddercodec.h"
#include "platform/wintypes.h"

#include <QString>

#include <array>

class CProgressDlg;

// String ids of the tool's table.
struct LadderTransferTexts {
    UINT readProgram;
    std::array<UINT, 6> readBlocks; // by kBlockTables
    UINT writeProgram;
    std::array<UINT, 6> writeBlocks; // 0: the text before it stays
    UINT crcError;    // a failed download, by send result
    UINT timeOut;
    UINT dataError;
    UINT commError;   // any failed request of an upload
    UINT outsideLine; // "Line %d: %s ..." an element outside the tables
    UINT outsideBlock; // "%s: %s ..." the same in a function block
    // A block's constant outside its field's range, "%s %s: %s ... %s": the
    // block, its field's name, the value and the bound, the most it takes
    // (above) or the least (below); one whose digits are no decimal number,
    // "%s %s: ... %s ...", with the digits stored.
    UINT constantAbove;
    UINT constantBelow;
    UINT constantDigits;
    // A constant an upload read that the record cannot keep, "%s %s: %s ...
    // %s": the block, its field, the drive's value and the most it keeps.
    UINT constantHeld;
    UINT firstFieldName; // then one name per BlockField, in its order
};

// The Orca and Lynx tools name these texts alike in their string-id enums
// (Ids), with other numbers: the texts of one tool.
template <class Ids>
LadderTransferTexts LadderTransferTextsOf()
{
    static_assert(Ids::IDS_LADDER_FIELD_VALUE3 - Ids::IDS_LADDER_FIELD_SET + 1 == kBlockFieldCount);
    return {
        Ids::IDS_READ_PLC,
        {Ids::IDS_READ_TIMERS, Ids::IDS_READ_COUNTERS, Ids::IDS_READ_ANALOG, Ids::IDS_READ_F, Ids::IDS_READ_AS,
         Ids::IDS_READ_MD},
        Ids::IDS_WRITE_PLC,
        {Ids::IDS_WRITE_TIMERS, 0, Ids::IDS_WRITE_ANALOG, Ids::IDS_WRITE_F, Ids::IDS_WRITE_AS, Ids::IDS_WRITE_MD},
        Ids::IDS_CRC_ERROR,
        Ids::IDS_TIMEOUT,
        Ids::IDS_DATA_ERROR,
        Ids::IDS_COMM_ERROR,
        Ids::IDS_LADDER_LINE_OUTSIDE,
        Ids::IDS_LADDER_BLOCK_OUTSIDE,
        Ids::IDS_LADDER_CONSTANT_ABOVE,
        Ids::IDS_LADDER_CONSTANT_BELOW,
        Ids::IDS_LADDER_CONSTANT_DIGITS,
        Ids::IDS_LADDER_CONSTANT_HELD,
        Ids::IDS_LADDER_FIELD_SET,
    };
}

struct LadderTransferSettings {
    int inputCount;
    // What the tool's pages take for the drive-function blocks' constants.
    FBlockLimits fBlockLimits;
    // Frames to station 0 go out as broadcasts, unanswered and 150 ms
    // apart (Orca); otherwise every frame waits for its reply (Lynx).
    bool broadcastAtStationZero;
    // The progress text is emptied when a transfer succeeds (Orca).
    bool clearProgressText;
    LadderTransferTexts texts;
};

class LadderTransfer {
public:
    // port may be null (no link): every request then fails as a time-out.
    LadderTransfer(const LadderTransferSettings& settings, CDriveSerial* port, CProgressDlg& progress, int station);

    // Reads the drive's program into program, showing the progress window:
    // the program and link areas are cleared before the first block is
    // decoded, the used-block flags recomputed from the coils read, and the
    // records of the used blocks replaced. False at the first failed request
    // or code outside the element tables, with the message in *error; the
    // program is then partly filled and is to be dropped.
    bool Upload(LadderProgram& program, QString* error);
    // Writes the non-blank program blocks, the used function blocks that
    // are set, and the timers' reference mask. Uses the used-block flags as
    // they stand. False at the first failure, with the message in *error;
    // a program the drive cannot hold is refused before anything is sent.
    // *lastFrameUnanswered tells whether the failure was its last frame's
    // outcome unknown (JudgeWrite): the drive may hold the whole program.
    bool Download(const LadderProgram& program, QString* error, bool* lastFrameUnanswered = nullptr);
    // The decimals of the drive's frequency unit (2: 0.01 Hz, 1: 0.1 Hz),
    // in which F block frequencies are judged and a refused one is named.
    void SetFrequencyDecimals(int decimals) { m_frequencyDecimals = decimals; }
    // The message naming the first element the drive cannot hold, in the
    // lines and in the used blocks a download writes; empty when all fit.
    static QString CheckProgram(const LadderProgram& program, const LadderTransferSettings& settings,
                                int frequencyDecimals = 2);
    // Whether a download writes an F block, whose frequencies count in the
    // drive's unit (after MarkUsedBlocks).
    static bool WritesFrequencies(const LadderProgram& program);
    // Whether a download writes block n (1-based) of the kind: used and set.
    static bool WritesBlock(const LadderProgram& program, BlockKind kind, int n);

private:
    // Send results of CDriveSerial, and a reply of another function; a
    // write's outcome goes to m_lastWrite.
    int Read(int reg, int count, BYTE* data);
    int Write(int reg, const BYTE* data, int count);
    void ShowPhase(UINT text, int range);
    void ClearProgressText();
    QString FailureText(int result) const;

    const LadderTransferSettings& m_settings;
    CDriveSerial* m_port;
    CProgressDlg& m_progress;
    int m_station;
    int m_frequencyDecimals = 2;
    WriteOutcome m_lastWrite = WriteOutcome::NotSent;
};

// Copies the parts of a program a drive holds: lines, links, block records
// and used-block flags.
void CopyDriveParts(const LadderProgram& from, LadderProgram& to);
