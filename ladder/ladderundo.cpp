/*
 * Keeps the program and cursor grid in a ring of slots, with m_nUndoSlot marking the current
 * state. PushUndo writes the slot after it, while Undo and Redo step the mark back or forward and
 * copy that slot out. The two counters bound the steps, so that neither runs past the states
 * stored.
 */
#include "ladder/ladderundo.h"
#include "ladder/frequencyunit.h"

#include <algorithm>

void LadderUndoRing::PushUndo(const LadderProgram& program, const LadderGrid& grid)
{
    // The depth starts at -1, so the first push only stores the starting state and gives 0 steps.
    // From the fourth push on it stays at 3, the number of other slots.
    if (m_nUndoDepth < 3)
        ++m_nUndoDepth;
    m_nRedoCount = 0;
    // After an Undo this overwrites the state Redo would have given, hence the count cleared
    // above.
    m_nUndoSlot = m_nUndoSlot < kSlots - 1 ? m_nUndoSlot + 1 : 0;
    Snapshot& s = m_slots[size_t(m_nUndoSlot)];
    s.grid = grid;
    s.rowCount = program.m_nRowCount;
    s.ladderHeader = program.m_nLadderHeader;
    s.program = program.m_Program;
    s.links = program.m_Links;
    s.rowKind = program.m_RowKind;
    s.comments = program.m_RungComments;
    s.timers = program.m_TimerBlocks;
    s.counters = program.m_CounterBlocks;
    s.analogs = program.m_AnalogBlocks;
    s.as = program.m_AsBlocks;
    s.md = program.m_MdBlocks;
    s.f = program.m_FBlocks;
}

bool LadderUndoRing::Undo(LadderProgram& program, LadderGrid& grid)
{
    if (!CanUndo())
        return false;
    --m_nUndoDepth;
    m_nRedoCount = std::min(m_nRedoCount + 1, 3);
    m_nUndoSlot = m_nUndoSlot > 0 ? m_nUndoSlot - 1 : kSlots - 1;
    Restore(m_nUndoSlot, program, grid);
    return true;
}

bool LadderUndoRing::Redo(LadderProgram& program, LadderGrid& grid)
{
    if (!CanRedo())
        return false;
    --m_nRedoCount;
    ++m_nUndoDepth;
    m_nUndoSlot = m_nUndoSlot < kSlots - 1 ? m_nUndoSlot + 1 : 0;
    Restore(m_nUndoSlot, program, grid);
    return true;
}

void LadderUndoRing::MoveFrequencyUnit(int fromDecimals, int toDecimals)
{
    // The states kept for Redo are converted as well.
    for (Snapshot& snapshot : m_slots)
        snapshot.f = ::MoveFrequencyUnit(snapshot.f, fromDecimals, toDecimals);
}

void LadderUndoRing::Restore(int slot, LadderProgram& program, LadderGrid& grid) const
{
    const Snapshot& s = m_slots[size_t(slot)];
    grid = s.grid;
    program.m_nRowCount = s.rowCount;
    program.m_nLadderHeader = s.ladderHeader;
    program.m_Program = s.program;
    program.m_Links = s.links;
    program.m_RowKind = s.rowKind;
    program.m_RungComments = s.comments;
    program.m_TimerBlocks = s.timers;
    program.m_CounterBlocks = s.counters;
    program.m_AnalogBlocks = s.analogs;
    program.m_AsBlocks = s.as;
    program.m_MdBlocks = s.md;
    program.m_FBlocks = s.f;
}
