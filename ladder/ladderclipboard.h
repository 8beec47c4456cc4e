#pragma once
// The ladder editor's own clipboard of whole view rows: a block of program
// lines and comment rows copied or cut from the program and pasted at a
// row, and the deletion of a block. The system clipboard is not used.
#include "ladder/ladderprogram.h"

#include <array>

class LadderBlockClipboard {
public:
    LadderBlockClipboard();

    // Takes rows lo..hi (in either order) into the clipboard; the program
    // is not changed.
    void Copy(const LadderProgram& program, int first, int last);
    // Copies rows lo..hi, then deletes them.
    void Cut(LadderProgram& program, int first, int last);
    // Deletes rows lo..hi: their program lines leave the 80-line program
    // (blank lines come in at its end) and their comment rows go.
    static void DeleteRows(LadderProgram& program, int first, int last);

    enum class PasteResult { Pasted, BeyondRange };
    // Inserts the clipboard's rows before the row: no link joins its lines
    // to the lines around them. Refused, with nothing
    // changed, when the empty lines at the end cannot take its program
    // lines or its comment rows would exceed the view's rows.
    PasteResult Paste(LadderProgram& program, int row) const;

    // The clipboard's content.
    std::array<LadderLine, kProgramLines> m_ClipProgram;
    std::array<LadderLinkRow, kProgramLines> m_ClipLinks {};
    std::array<BYTE, kViewRows> m_ClipRowKind {};
    std::array<LadderComment, kViewRows> m_ClipComments {};
    int m_nClipRows = 0;
    int m_nClipLines = 0;
    // Which command filled it last; valid once Copy or Cut ran.
    int m_bClipFromCopy = 0;
    int m_bClipFromCut = 0;
    int m_bClipValid = 0;

private:
    void Fill(const LadderProgram& program, int lo, int hi);
};
