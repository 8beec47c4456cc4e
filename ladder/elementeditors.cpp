#include "ladder/elementeditors.h"

// The element dialogs are not there yet: each editor confirms what it was
// given, as its dialog does when OK is pressed at once.
namespace ElementEditors {

bool EditContact(CPlcView&, ContactCell& cell)
{
    // A differential contact has no number.
    if (cell[0] == 'D' || cell[0] == 'd')
        cell[1] = cell[2] = '0';
    return true;
}

bool EditCoil(CPlcView&, int, CoilChoice&) { return true; }

bool EditComment(CPlcView&, LadderComment&) { return true; }

} // namespace ElementEditors
