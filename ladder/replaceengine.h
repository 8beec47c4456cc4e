#pragma once
// The checks and the exchange of one element for another that Replace
// makes: element texts checked and brought to their stored form, and a
// found cell rewritten unless the new element cannot stand there or would
// make a double coil.
#include "ladder/laddersearch.h"

#include <QByteArray>

namespace LadderReplace {

enum : int { kValid = 0, kInvalid = 2 };

// Checks an element text and brings it to the form a cell holds ("q1"
// gives "q01", "T008" "T08", "AS1" "AS01", "D" "D00"); blanks stand for an
// empty cell. inputCount is the tool's last input number.
int ValidateElement(QByteArray& text, int inputCount);
// The same for the element put in: an element the program can hold, so not
// M00, which a search may still find.
int ValidateNewElement(QByteArray& text, int inputCount);

// Letters of elements that are only ever contacts.
bool IsContactOnly(const QByteArray& text);
bool IsBlock(const QByteArray& text); // AS or MD

enum class Outcome {
    Replaced,
    WrongPlace, // a contact-only element on a coil, a block on a contact
    DoubleCoil, // a T, C, F, G, AS or MD coil that the program has already
};
// Puts the (valid) new text into the cell.
Outcome ReplaceCell(LadderProgram& program, const LadderCell& cell, const QByteArray& text);

} // namespace LadderReplace
