#pragma once
// The element editors that the ladder view opens on a cell: the contact
// editor, the coil editor (with the function-block pages, which write the
// block tables themselves) and the comment editor. Each runs modally and
// returns true when the user confirmed; the view then writes the slot.
// parent: the window the editors open over.
#include "ladder/ladderedit.h"

class LadderViewContext;
class QWidget;

namespace ElementEditors {

// cell starts as the slot holds it, or as the contact tool proposes it.
bool EditContact(LadderViewContext& view, QWidget* parent, ContactCell& cell);
// coil starts as the slot holds it, or as the coil tool proposes it.
bool EditCoil(LadderViewContext& view, QWidget* parent, int line, CoilChoice& coil);
bool EditComment(QWidget* parent, LadderComment& comment);

} // namespace ElementEditors
