#pragma once
// The ladder editor's undo ring: four snapshots of the program, the newest
// always the current state, so Undo goes back up to three edits and Redo
// takes them again. A snapshot holds the cursor grid and the whole program
// as the project file keeps it (its symbols aside): Undo gives back the
// very bytes of the state before.
#include "ladder/ladderprogram.h"

#include <array>

// The view's cursor marks, column by view row; exactly one cell is 1.
using LadderGrid = std::array<std::array<int, kViewRows>, 7>;

class LadderUndoRing {
public:
    static constexpr int kSlots = 4;

    // Stores the current state after an edit; Redo is no longer possible.
    void PushUndo(const LadderProgram& program, const LadderGrid& grid);
    // Restore the state before (after) the current one; false when there
    // is none and nothing changed.
    bool Undo(LadderProgram& program, LadderGrid& grid);
    bool Redo(LadderProgram& program, LadderGrid& grid);
    // The snapshots' F block frequencies follow the program's into another
    // unit (ladder/frequencyunit.h), so that an Undo gives back what they meant.
    void MoveFrequencyUnit(int fromDecimals, int toDecimals);
    bool CanUndo() const { return m_nUndoDepth >= 1 && m_nUndoDepth <= 3 && m_nUndoSlot >= 0; }
    bool CanRedo() const { return m_nRedoCount >= 1 && m_nRedoCount <= 3; }

    int m_nUndoSlot = -1;  // the slot holding the current state
    int m_nUndoDepth = -1; // Undo steps available
    int m_nRedoCount = 0;  // Redo steps available

private:
    struct Snapshot {
        LadderGrid grid {};
        int rowCount = kProgramLines;
        std::int32_t ladderHeader = 0;
        std::array<LadderLine, kProgramLines> program {};
        std::array<LadderLinkRow, kProgramLines> links {};
        std::array<BYTE, kViewRows> rowKind {};
        std::array<LadderComment, kViewRows> comments {};
        std::array<TimerBlock, 8> timers {};
        std::array<CounterBlock, 8> counters {};
        std::array<AnalogBlock, 8> analogs {};
        std::array<AsBlock, 4> as {};
        std::array<MdBlock, 4> md {};
        std::array<FBlock, 8> f {};
    };
    void Restore(int slot, LadderProgram& program, LadderGrid& grid) const;

    std::array<Snapshot, kSlots> m_slots {};
};
