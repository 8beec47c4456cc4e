#pragma once
// The states of a running ladder program as the view draws them: the on/off
// state of every element, the conduction of every cell, the power at the
// input of every slot, the function blocks' values and the simulated drive.
// The simulator computes them; the online monitor fills them from a drive.
#include "ladder/ladderedit.h"
#include "ladder/ladderprogram.h"
#include "ladder/simtables.h"

#include <QString>

#include <array>

// Where each element kind starts in LadderStates::m_ElementStates.
enum ElementStateBase : int {
    STATE_I = 0,
    STATE_Q = 8,
    STATE_M = 10,
    STATE_T = 25,
    STATE_C = 33,
    STATE_G = 41,
    STATE_F = 49,
    STATE_AS = 57,
    STATE_MD = 61,
    STATE_COUNT = 65,
};

// Where the power flow finds the vertical links: the simulator reads the
// link rows, the online monitor the junction bytes (which the drive runs
// by). A falling-edge contact also powers its chain in the simulator.
enum class PowerFlowRule { Simulator, Monitor };

class LadderStates {
public:
    LadderStates();

    // The element of a letter (upper case) and number, -1 when the number
    // lies outside the kind's table or the letter names no element.
    static int StateIndex(char letter, int number);
    // On/off of an element; a lower-case letter reads the negation; any
    // other letter, or a number outside its table, 0.
    int GetElementState(char letter, int number) const;
    void SetState(char letter, int number, int state);

    // Copies the element states into the cells of the program rows below
    // the row count (pass 1 before the power flow, 2 after it) and into the
    // usage pane's "on" marks. Edge contacts keep the state the power flow
    // gave them.
    void UpdateCellStates(const LadderProgram& program, int pass, int inputCount);
    // The power at the input of slot `column` (1-3) of every line, from the
    // slot before it, and the edge contacts it lights. Lines joined by
    // vertical links share their power: a chain is powered when any of its
    // lines conducts.
    void PowerFlow(const LadderProgram& program, int column, PowerFlowRule rule);
    // Cells 1 where the slot holds a wire, 0 elsewhere; power (1, 1) everywhere.
    void ResetCells(const LadderProgram& program);
    // Number - 1 of the F coil of the last line that has one; kept in
    // m_nLastFCoil, which stays as it was when there is none.
    int FindFCoil(const LadderProgram& program);

    // On/off of every element: I[8], Q[2], M[15], T[8], C[8], G[8], F[8], AS[4], MD[4].
    std::array<int, STATE_COUNT> m_ElementStates {};
    // Conduction of the three contact slots and the coil of each line.
    int m_ElemState[kProgramLines][4] {};
    // Power at the input of each slot: (now, before), 1 powered, -1 not.
    int m_CoilState[kProgramLines][4][2];
    std::array<SimTimer, 8> m_SimTimers {};
    std::array<SimCounter, 8> m_SimCounters {};
    std::array<SimCompare, 8> m_SimCompares {};
    std::array<SimArith, 4> m_SimAs {};
    std::array<SimArith, 4> m_SimMd {};
    std::array<SimFBlock, 8> m_SimF {};
    // V1-V7: Hz, Hz, V, V, V, A, %.
    std::array<float, 7> m_fAnalogValues {};
    // The drive as the INV Status panel shows it: set and output frequency,
    // output voltage, DC voltage (0.1 V), current, torque, AI1, AI2, keypad input.
    std::array<float, 9> m_fInvStatus {};
    // The usage pane's marks of the elements that are on.
    std::array<QString, UsedMarks::Count> m_OnMarks;
    int m_bFirstScan = 0;
    int m_bStage2Active = 0;
    int m_bFDirection = 0;
    int m_bFRunning = 0;
    int m_nLastFCoil = -1;

private:
    // Power (now, before) of a slot: now becomes `now`; an edge contact in
    // the slot conducts when its power just rose ('D') or fell ('d').
    void UpdatePair(const LadderProgram& program, int line, int slot, int now);
};
