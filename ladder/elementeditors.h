#pragma once
// The element editors that the ladder view opens on a cell: the contact
// editor, the coil editor (with the function-block pages, which write the
// block tables themselves) and the comment editor. Each runs modally and
// returns true when the user confirmed; the view then writes the slot.
#include "ladder/ladderedit.h"

class CPlcView;

namespace ElementEditors {

// cell starts as the slot holds it, or as the contact tool proposes it.
bool EditContact(CPlcView& view, ContactCell& cell);
// coil starts as the slot holds it, or as the coil tool proposes it.
bool EditCoil(CPlcView& view, int line, CoilChoice& coil);
bool EditComment(CPlcView& view, LadderComment& comment);

} // namespace ElementEditors
