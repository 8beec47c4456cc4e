/*
 * Works out, from the on/off states of a ladder program's elements, which cells conduct and which
 * slots have power. UpdateCellStates copies the element states into the cells. PowerFlow then
 * derives one column from the power and conduction of the slot before it, so the columns have to
 * run in the order 1, 2, 3. UpdatePair keeps the last two power values of a slot, and an edge
 * contact conducts by comparing them, which makes each PowerFlow call a step in time.
 */
#include "ladder/ladderstates.h"

namespace {

struct KindTable {
    char letter;
    int base;
    int count;
};
// The first seven rows must keep the order of `counts` in UpdateCellStates, which pairs the two by
// index and leaves out S and D.
constexpr KindTable kKinds[] = {
    {'I', STATE_I, 8},  {'Q', STATE_Q, 2},  {'M', STATE_M, 15}, {'T', STATE_T, 8},  {'C', STATE_C, 8},
    {'G', STATE_G, 8},  {'F', STATE_F, 8},  {'S', STATE_AS, 4}, {'D', STATE_MD, 4},
};

int NumberOf(const LadderLine& line, int letterAt) { return SlotNumber(line[size_t(letterAt + 1)], line[size_t(letterAt + 2)]); }

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

LadderStates::LadderStates()
{
    // PowerFlow writes slots 1 to 3 only; slot 0 starts powered here and acts as the feed of its
    // line.
    for (auto& line : m_CoilState)
        for (auto& slot : line)
            slot[0] = slot[1] = 1;
}

int LadderStates::StateIndex(char letter, int number)
{
    // M3 gives 10 + 3 - 1 = 12. M16 is past the count of 15 and gives -1; without the check it
    // would land on 25, the first timer.
    for (const KindTable& kind : kKinds) {
        if (kind.letter == letter)
            return number >= 1 && number <= kind.count ? kind.base + number - 1 : -1;
    }
    return -1;
}

int LadderStates::GetElementState(char letter, int number) const
{
    // AS and MD ('S', 'D') have no contacts: only the coils read them.
    const bool negated = IsLower(letter) && letter != 's' && letter != 'd';
    const int index = StateIndex(negated ? char(letter - 'a' + 'A') : letter, number);
    // A bad number reads 0 even for a lower-case letter, so a negated contact without an element
    // does not conduct.
    if (index < 0)
        return 0;
    const int state = m_ElementStates[size_t(index)] ? 1 : 0;
    return negated ? 1 - state : state;
}

void LadderStates::SetState(char letter, int number, int state)
{
    const int index = StateIndex(letter, number);
    if (index >= 0)
        m_ElementStates[size_t(index)] = state ? 1 : 0;
}

void LadderStates::UpdateCellStates(const LadderProgram& program, int pass, int inputCount)
{
    Q_UNUSED(pass); // edge contacts keep their state in both passes
    const auto contactState = [this](char letter, int number, int slot, int current) {
        switch (letter) {
        case ' ':
            return 0;
        case '-':
            return 1;
        case 'D':
        case 'd':
            // Slot 0 takes no edge: only the power flow lights slots 1 and 2.
            return slot == 0 ? 0 : current;
        default:
            break;
        }
        const char upper = IsLower(letter) ? char(letter - 'a' + 'A') : letter;
        // Asking for number 1 only tests whether the letter names a kind. A letter that names none
        // leaves the cell as it was, while a known letter with a number outside its table goes
        // dark.
        return StateIndex(upper, 1) >= 0 && upper != 'S' && upper != 'D' ? GetElementState(letter, number) : current;
    };
    const auto coilState = [this](BYTE kind, char letter, int number, int current) {
        if (letter == ' ')
            return 0;
        if (letter == 'S')
            return GetElementState('S', number);
        // The letter D means an MD coil only with kind M; with another kind the cell keeps its
        // state.
        if (letter == 'D')
            return kind == 'M' ? GetElementState('D', number) : current;
        return StateIndex(letter, 1) >= 0 ? GetElementState(letter, number) : current;
    };

    const int rows = qBound(0, program.m_nRowCount, kViewRows);
    int line = 0;
    for (int row = 0; row < rows && line < kProgramLines; ++row) {
        if (program.m_RowKind[size_t(row)] != 0)
            continue;
        const LadderLine& bytes = program.m_Program[size_t(line)];
        for (int slot = 0; slot < 3; ++slot)
            m_ElemState[line][slot] = contactState(char(bytes[size_t(4 * slot)]), NumberOf(bytes, 4 * slot), slot,
                                                   m_ElemState[line][slot]);
        m_ElemState[line][3] = coilState(bytes[kCoilSlot], char(bytes[kCoilSlot + 1]), NumberOf(bytes, kCoilSlot + 1),
                                         m_ElemState[line][3]);
        ++line;
    }

    // "*" under the number of every I, Q, M, T, C, G and F that is on.
    const int counts[] = {inputCount, 2, 15, 8, 8, 8, 8};
    for (int k = 0; k < 7; ++k) {
        QString marks(counts[k] + 2, u' ');
        // Element n sits at index n + 1, so I3 marks index 4; the string is two longer than the
        // count to make room.
        for (int n = 1; n <= counts[k]; ++n) {
            if (GetElementState(kKinds[k].letter, n))
                marks[n + 1] = u'*';
        }
        m_OnMarks[size_t(k)] = marks;
    }
}

void LadderStates::PowerFlow(const LadderProgram& program, int column, PowerFlowRule rule)
{
    const int from = column - 1;
    const bool monitor = rule == PowerFlowRule::Monitor;
    const auto linkedBelow = [&](int line) {
        if (line + 1 >= kProgramLines)
            return false;
        // The lower line's row holds the link to the line above: column 1 looks at cell 2, column
        // 2 at cell 6 and column 3 at cell 10.
        if (!monitor)
            return program.m_Links[size_t(line + 1)][size_t(4 * from + 2)] == 3;
        const BYTE junction = program.m_Program[size_t(line)][size_t(4 * from + 3)];
        return junction == 3 || junction == 5;
    };
    const auto powered = [&](int line) { return m_CoilState[line][from][0] == 1; };
    const auto conducts = [&](int line) { return m_ElemState[line][from] == 1; };
    // A falling-edge contact passes its pulse on whatever its input power.
    const auto fallingEdge = [&](int line) {
        return column >= 2 && program.m_Program[size_t(line)][size_t(4 * from)] == 'd';
    };
    const auto pulse = [&](int line) {
        // The simulator relies on UpdatePair having lit the contact when the previous column was
        // computed; the monitor derives the pulse from the power pair itself.
        if (!monitor)
            return conducts(line) ? 1 : -1;
        const int* pair = m_CoilState[line][from];
        return pair[1] == 1 && pair[0] == -1 ? 1 : -1;
    };

    int line = 0;
    while (line < kProgramLines) {
        int last = line;
        if (powered(line)) {
            bool out = conducts(line);
            while (linkedBelow(last)) {
                ++last;
                if (powered(last) && conducts(last))
                    out = true;
            }
            // The lines of a chain share one result, except that a falling-edge contact hands on
            // its own pulse.
            for (int t = line; t <= last; ++t)
                UpdatePair(program, t, column, fallingEdge(t) ? pulse(t) : out ? 1 : -1);
        } else if (linkedBelow(line)) {
            bool out = false;
            for (;;) {
                // Tested before the link check, so that the head and the last line of the chain
                // get their turn too.
                if (!monitor && fallingEdge(last) && conducts(last))
                    out = true;
                if (!linkedBelow(last))
                    break;
                ++last;
                if (powered(last) && conducts(last))
                    out = true;
            }
            for (int t = line; t <= last; ++t)
                UpdatePair(program, t, column, out ? 1 : -1);
        } else {
            UpdatePair(program, line, column, fallingEdge(line) ? pulse(line) : -1);
        }
        // Skipping the whole chain updates each line once per call; a second UpdatePair would
        // shift the new value into `before` and wipe out the edge.
        line = last + 1;
    }
}

void LadderStates::UpdatePair(const LadderProgram& program, int line, int slot, int now)
{
    int* pair = m_CoilState[line][slot];
    pair[1] = pair[0];
    pair[0] = now;
    // Slot 3 is the coil, which takes no edge contact.
    if (slot > 2)
        return;
    const BYTE letter = program.m_Program[size_t(line)][size_t(4 * slot)];
    // Power going from -1 to 1 lights D until the next call, whose pair (1, 1) gives 0 again.
    if (letter == 'D')
        m_ElemState[line][slot] = pair[1] == -1 && pair[0] == 1 ? 1 : 0;
    else if (letter == 'd')
        m_ElemState[line][slot] = pair[1] == 1 && pair[0] == -1 ? 1 : 0;
}

void LadderStates::ResetCells(const LadderProgram& program)
{
    for (int line = 0; line < kProgramLines; ++line) {
        const LadderLine& bytes = program.m_Program[size_t(line)];
        for (int slot = 0; slot < 4; ++slot) {
            m_ElemState[line][slot] = bytes[size_t(slot < 3 ? 4 * slot : kCoilSlot + 1)] == '-' ? 1 : 0;
            // Equal values show no edge, so a rising-edge contact has to lose its power before it
            // can conduct.
            m_CoilState[line][slot][0] = m_CoilState[line][slot][1] = 1;
        }
    }
}

int LadderStates::FindFCoil(const LadderProgram& program)
{
    // Going up from the bottom makes the first hit the last line's coil; F3 is kept as 2.
    for (int line = kProgramLines - 1; line >= 0; --line) {
        const LadderLine& bytes = program.m_Program[size_t(line)];
        const int number = NumberOf(bytes, kCoilSlot + 1);
        if (bytes[kCoilSlot + 1] == 'F' && number >= 1 && number <= 8) {
            m_nLastFCoil = number - 1;
            break;
        }
    }
    return m_nLastFCoil;
}
