// The ladder view's input: the keys, the left button (apply a tool, mark a
// block by dragging, toggle a function block's display), the double-click
// that opens a cell's editor, the right-button block menu, and the mouse
// cursor shapes.
#include "ladder/laddercursors.h"
#include "ladder/plcview.h"
#include "platform/uiresource.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

using namespace LadderEdit;

namespace {
bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

// Other keys must stop here: in ApplyKeyAction they would fall into the default case meant for the
// element letters.
bool IsActingKey(int key)
{
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_End: case Qt::Key_Home: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Insert: case Qt::Key_Delete: case Qt::Key_A: case Qt::Key_C: case Qt::Key_D: case Qt::Key_F:
    case Qt::Key_G: case Qt::Key_I: case Qt::Key_L: case Qt::Key_M: case Qt::Key_Q: case Qt::Key_S: case Qt::Key_T:
    case Qt::Key_W:
        return true;
    default:
        return false;
    }
}

// The tool of an element letter key.
int LetterTool(int key)
{
    switch (key) {
    case Qt::Key_I: return TOOL_I;
    case Qt::Key_Q: return TOOL_Q;
    case Qt::Key_M: return TOOL_M;
    case Qt::Key_T: return TOOL_T;
    case Qt::Key_C: return TOOL_C;
    case Qt::Key_G: return TOOL_G;
    case Qt::Key_F: return TOOL_F;
    case Qt::Key_S: return TOOL_AS;
    default: return TOOL_SELECT;
    }
}
} // namespace

// Shift is noted before any return, so it counts while the program runs too. Escape is also
// handled ahead of the run test and drops a chosen tool at any time. While the simulator or the
// monitor runs, only the arrows and Space get further, and every acting key needs a cursor on a
// shown row.
void CPlcView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        m_bShiftHeld = 1;
    if (key == Qt::Key_Escape) {
        if (m_nTool > 0) {
            m_nTool = TOOL_SELECT;
            m_bSelectMode = 1;
            UpdateCursorShape(ToLogical(viewport()->mapFromGlobal(QCursor::pos())));
        }
        return;
    }
    const bool running = IsRunning();
    if (running && !IsArrow(key) && key != Qt::Key_Space)
        return;
    if (!IsActingKey(key))
        return;
    const LadderProgram* doc = GetDocument();
    int column = 0;
    int row = 0;
    if (!doc || !FindCursor(&column, &row) || row >= doc->m_nRowCount)
        return;
    ApplyKeyAction(key, modifiers, column, row);
}

// A key that edits chooses its tool and then goes through EditAt, as a click does, with a point
// inside the cursor's cell. The plain returns in the switch leave the chosen tool as it was.
void CPlcView::ApplyKeyAction(int key, Qt::KeyboardModifiers modifiers, int column, int row)
{
    const LadderProgram& doc = *GetDocument();
    const int lastRow = doc.m_nRowCount - 1;
    const bool comment = IsCommentRow(doc, row);
    const bool linkColumn = column == 1 || column == 3 || column == 5;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Worked out before the switch moves the cursor, so the edit below hits the cell the key was
    // pressed on.
    const QPoint centre(X0() + kRowHeight * column - 10, kRowHeight * row + 30);
    const auto moveTo = [this](int c, int r) {
        SetCursor(c, r);
        ScrollToLine(r);
    };
    const auto selectTool = [this](int tool) {
        m_nTool = tool;
        m_bSelectMode = 0;
    };
    // Navigation keys only move the cursor, whatever tool is chosen.
    bool apply = true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        selectTool(TOOL_INSERT_BELOW);
        // The cursor goes down first, yet the line is inserted below the old row: with the cursor
        // on row 4 it moves to 5, while centre still lies in row 4.
        moveTo(column, qMin(row + 1, lastRow));
        break;
    case Qt::Key_Space:
        // Space opens an editor on a contact, a coil or a comment row. On a link column it toggles
        // the link instead, but not while the program runs.
        if (comment || !linkColumn) {
            OpenEditorAt(column, row);
            apply = false;
        } else if (IsRunning()) {
            apply = false;
        } else {
            selectTool(TOOL_LINK);
        }
        break;
    case Qt::Key_PageUp:
        // A page is the number of whole rows that fit in the viewport.
        moveTo(column, qMax(0, row - viewport()->height() / kRowHeight));
        apply = false;
        break;
    case Qt::Key_PageDown:
        moveTo(column, qMin(lastRow, row + viewport()->height() / kRowHeight));
        apply = false;
        break;
    case Qt::Key_End:
        if (ctrl) {
            int target = 0;
            // Zero doubles as "nothing found yet". Row 0 needs no test, since it is also where the
            // cursor goes when every row below it is empty.
            for (int r = lastRow; r > 0 && !target; --r) {
                if (!LadderEdit::IsLineEmpty(doc, r))
                    target = r;
            }
            moveTo(kCoilColumn, target);
        } else {
            SetCursor(kCoilColumn, row);
        }
        apply = false;
        break;
    case Qt::Key_Home:
        if (ctrl) {
            int target = 0;
            for (int r = 0; r < lastRow; ++r) {
                if (!LadderEdit::IsLineEmpty(doc, r)) {
                    target = r;
                    break;
                }
            }
            moveTo(0, target);
        } else {
            SetCursor(0, row);
        }
        apply = false;
        break;
    case Qt::Key_Left:
        // Past the left edge the cursor wraps to the coil of the row above; in the first cell of
        // row 0 it stays put.
        if (column > 0)
            SetCursor(column - 1, row);
        else if (row > 0)
            moveTo(kCoilColumn, row - 1);
        apply = false;
        break;
    case Qt::Key_Right:
        if (column < kCoilColumn)
            SetCursor(column + 1, row);
        else if (row < lastRow)
            moveTo(0, row + 1);
        apply = false;
        break;
    case Qt::Key_Up:
        moveTo(column, qMax(0, row - 1));
        apply = false;
        break;
    case Qt::Key_Down:
        moveTo(column, qMin(lastRow, row + 1));
        apply = false;
        break;
    case Qt::Key_Insert:
        selectTool(TOOL_INSERT);
        break;
    case Qt::Key_Delete:
        selectTool(TOOL_DELETE);
        break;
    case Qt::Key_A:
        // A wire goes on a contact slot only; elsewhere A must not apply
        // some other tool that happens to be chosen.
        if (comment || linkColumn || column == kCoilColumn)
            return;
        selectTool(TOOL_LINE);
        break;
    case Qt::Key_L:
        // The reverse of A: a link goes on the link columns only.
        if (comment || !linkColumn)
            return;
        selectTool(TOOL_LINK);
        break;
    case Qt::Key_W:
        selectTool(TOOL_COMMENT);
        break;
    case Qt::Key_D:
        if (comment || linkColumn)
            return;
        // The same letter means one tool on the coil column and another on a contact.
        selectTool(column == kCoilColumn ? TOOL_MD : TOOL_D);
        break;
    default: // I, Q, M, T, C, G, F, S
        if (comment || linkColumn)
            return;
        selectTool(LetterTool(key));
        break;
    }
    // EditAt reads m_nTool, so the tool is replaced only afterwards. That makes a key act once,
    // where a tool picked by OnSelectTool stays for further clicks. Navigation keys skip this and
    // keep the chosen tool.
    if (apply && !IsRunning()) {
        EditAt(centre.x(), centre.y());
        m_bSelectMode = 1;
        m_nTool = TOOL_KEY_DONE;
    }
    RefreshUsedElements();
    ReinitKeepScroll();
}

void CPlcView::OnKeyUp() { m_bShiftHeld = 0; }

// Shared by Space and the double-click. A comment row opens its text; any other row needs a valid
// slot, and a negative position opens nothing.
void CPlcView::OpenEditorAt(int column, int row)
{
    LadderProgram* doc = GetDocument();
    if (!doc || row >= doc->m_nRowCount)
        return;
    if (IsCommentRow(*doc, row)) {
        if (!m_bSimulating || m_settings.editCoilsWhileSimulating)
            EditComment(row);
    } else if (const int pos = SlotPosition(*doc, row, column, TOOL_SELECT); pos >= 0) {
        // The cell opens as it stands, whatever tool is chosen.
        if (column == kCoilColumn) {
            // While the monitor or the simulator runs a blank coil has
            // nothing to show.
            const bool blank = LadderEdit::ProgramByte(*doc, pos + 1) == ' ';
            // While simulating, the setting decides whether a coil opens at all; with the monitor
            // running, a coil that is not blank opens. EditCoil drops the result in both cases, so
            // the editor only shows values then.
            if (!(IsRunning() && blank) && (!m_bSimulating || m_settings.editCoilsWhileSimulating))
                EditCoil(pos, TOOL_SELECT);
        } else if (!IsRunning()) {
            EditContact(pos, TOOL_SELECT);
        }
    }
    RefreshUsedElements();
    ReinitKeepScroll();
}

// Moves the cursor, then applies the chosen tool or, with none chosen, switches the block display
// of a coil. Old block marks go first. The cell pressed becomes the anchor that OnMouseMove
// measures a drag from.
void CPlcView::OnLButtonDown(const QPoint& point)
{
    ClearBlockMarks();
    m_nPointerRow = -1;
    const QPoint logical = ToLogical(point);
    const LadderProgram* doc = GetDocument();
    const bool inside = doc && InLadderArea(logical) && RowAt(logical.y()) < doc->m_nRowCount;
    const int row = RowAt(logical.y());
    const int column = ColumnAt(logical.x());
    if (inside) {
        SetCursor(column, row);
        m_nAnchorCol = column;
        m_nAnchorRow = row;
    }
    // Tools go while the simulator or the monitor runs.
    if (IsRunning() && m_nTool > 0)
        LeaveTool();
    if (m_nTool > 0) {
        // A comment row takes only these three tools; others just redraw and leave the row alone.
        if (inside && IsCommentRow(*doc, row) && m_nTool != TOOL_DELETE && m_nTool != TOOL_INSERT
            && m_nTool != TOOL_COMMENT) {
            UpdateCursorShape(logical);
            ReinitKeepScroll();
            return;
        }
        UpdateCursorShape(logical);
        ReinitKeepScroll();
        const bool overLink = inside && (column == 1 || column == 3 || column == 5);
        const bool elementTool = (m_nTool >= TOOL_I && m_nTool <= TOOL_LINE) || m_nTool == TOOL_F;
        // Contact and wire tools do nothing on a link column. The link tool is outside this range
        // test and still reaches EditAt.
        if (!(elementTool && overLink)) {
            EditAt(logical.x(), logical.y());
            ReinitKeepScroll();
        }
    } else {
        UpdateCursorShape(logical);
    }
    if (!inside)
        return;
    InvalidateLadder();
    doc = GetDocument();
    if (column == kCoilColumn && m_nTool <= 0 && !IsCommentRow(*doc, row)) {
        const int line = ProgramRowsAbove(*doc, row);
        // A blank here means there is no coil, hence no block to show or hide.
        if (line < kProgramLines && doc->m_Program[size_t(line)][13] != ' ') {
            int& shown = m_ShowBlockRow[size_t(row)];
            shown = !shown;
            if (!shown) {
                // The pointer still rests on the coil when its block is switched off. Without this
                // mark the next small move would set the hover flag and bring the block straight
                // back.
                m_HoverSuppressRow[size_t(row)] = 1;
                m_HoverRow[size_t(row)] = 0;
            }
        }
    }
    InvalidateBlocks();
}

// Does two jobs: it turns a drag with the left button into a block, and it keeps the hover flag of
// the coil under the pointer.
void CPlcView::OnMouseMove(const QPoint& point, bool leftButtonDown)
{
    const QPoint logical = ToLogical(point);
    const int row = RowAt(logical.y());
    const int column = ColumnAt(logical.x());
    m_nPointerRow = logical.y() >= kTop ? row : -1;
    const LadderProgram* doc = GetDocument();
    if (!doc)
        return;

    if (leftButtonDown && !IsRunning() && column >= 0 && column < kGridColumns && m_nPointerRow >= 0) {
        // The first move into a cell other than the anchor starts the block; later moves go to
        // OnBlockEnd. Clearing the anchor means a new block needs a new press.
        if (m_bBlockStart) {
            OnBlockEnd();
            m_nAnchorCol = m_nAnchorRow = -1;
        } else if (m_nAnchorRow >= 0 && (column != m_nAnchorCol || row != m_nAnchorRow)) {
            OnBlockStart();
        }
    }

    // The row bound is tested before the row is used to look up a comment or an entry of the mark
    // arrays.
    const bool overCoil = column == kCoilColumn && logical.y() >= kTop && row < doc->m_nRowCount
        && !IsCommentRow(*doc, row);
    // Read before the fill, which clears the flags of all rows so that at most one stays lit.
    const int before = overCoil ? m_HoverRow[size_t(row)] : 0;
    m_HoverRow.fill(0);
    bool changed = false;
    if (overCoil) {
        // The suppress mark lasts for one move over the coil: this move uses it up without
        // lighting the row, and the next one lights it again.
        if (m_HoverSuppressRow[size_t(row)]) {
            m_HoverSuppressRow[size_t(row)] = 0;
            changed = true;
        } else {
            m_HoverRow[size_t(row)] = 1;
        }
        changed = changed || before != m_HoverRow[size_t(row)];
    }
    if (changed || before)
        InvalidateBlocks();
    UpdateCursorShape(logical);
}

void CPlcView::OnLButtonUp(const QPoint& point) { UpdateCursorShape(ToLogical(point)); }

void CPlcView::OnLButtonDblClk(const QPoint& point)
{
    // With a tool chosen, the press has already applied it, so the double-click must not open an
    // editor as well.
    if ((m_bSimulating && !m_settings.editCoilsWhileSimulating) || m_nTool > 0)
        return;
    const QPoint logical = ToLogical(point);
    UpdateCursorShape(logical);
    const int x0 = X0();
    const LadderProgram* doc = GetDocument();
    // The same span, from 20 left of X0 to 414 right of it, that UpdateCursorShape divides into
    // cells.
    if (!doc || logical.x() < x0 - 20 || logical.x() > x0 + 414 || logical.y() < kTop)
        return;
    OpenEditorAt(ColumnAt(logical.x()), RowAt(logical.y()));
}

// With a tool in hand the right button only puts it down. Its release sets select mode, so the
// next right click can open the menu.
void CPlcView::OnRButtonDown(const QPoint& point)
{
    const QPoint logical = ToLogical(point);
    const LadderProgram* doc = GetDocument();
    if (m_bSelectMode && m_nTool <= 0) {
        if (doc && InLadderArea(logical) && RowAt(logical.y()) < doc->m_nRowCount) {
            UpdateCursorShape(logical);
            m_nPointerRow = RowAt(logical.y());
            ShowBlockMenu(point);
        }
        return;
    }
    LeaveTool();
    UpdateCursorShape(logical);
}

void CPlcView::OnRButtonUp(const QPoint& point)
{
    m_nTool = TOOL_SELECT;
    m_bSelectMode = 1;
    UpdateCursorShape(ToLogical(point));
}

// The menu is built anew each time, so its entries are enabled for the present state. popup()
// returns at once, so the menu has to outlive this call and is deleted only when the next one is
// built.
void CPlcView::ShowBlockMenu(const QPoint& client)
{
    MenuItem resource;
    if (!UiResource::LoadMenu(m_settings.ids.popupMenu, &resource) || resource.items.empty())
        return;
    delete m_pBlockMenu;
    m_pBlockMenu = new QMenu(this);
    m_pBlockMenu->setObjectName(QString::number(m_settings.ids.popupMenu));
    for (const MenuItem& item : resource.items.front().items) {
        if (item.kind == MenuItem::Kind::Separator) {
            m_pBlockMenu->addSeparator();
            continue;
        }
        // Cuts off the key text after the tab: "Cut\tCtrl+X" becomes "Cut".
        QAction* action = m_pBlockMenu->addAction(item.text.section(u'\t', 0, 0));
        action->setEnabled(PopupItemEnabled(item.id));
        action->setProperty("commandId", item.id);
        // The id is captured by value because resource ends with this function. It is tested again
        // when chosen, since the state may have changed while the menu was open.
        connect(action, &QAction::triggered, this, [this, id = item.id] {
            if (const Command* command = FindCommand(id); command && PopupItemEnabled(id))
                command->run();
        });
    }
    m_pBlockMenu->popup(viewport()->mapToGlobal(client));
}

// Picks the shape from the tool and the kind of cell under the pointer. It changes no editing
// state, so it can be called after any change of tool, mode or position.
void CPlcView::UpdateCursorShape(const QPoint& logical)
{
    using namespace LadderCursors;
    const LadderProgram* doc = GetDocument();
    const int x = logical.x() - X0();
    const int row = RowAt(logical.y());
    const bool inArea = doc && InLadderArea(logical) && row < doc->m_nRowCount;
    const bool comment = inArea && IsCommentRow(*doc, row);
    // Measured from X0, with contacts, links and the coil side by side. The bounds are exclusive:
    // x = 40 is on the first contact, 43 on the first link, while 41 and 42 belong to neither.
    const bool overContact = inArea && ((x > -20 && x < 41) || (x > 105 && x < 167) || (x > 229 && x < 291));
    const bool overLink = inArea && ((x > 42 && x < 104) || (x > 166 && x < 228) || (x > 290 && x < 352));
    const bool overCoil = inArea && x > 353 && x < 415;
    int id = -1; // the system arrow
    if (m_bSelectMode || m_nTool <= 0) {
        if (inArea)
            id = Select;
    } else {
        switch (m_nTool) {
        case TOOL_I: id = overContact && !comment ? ContactI : Refused; break;
        case TOOL_D: id = overContact && !comment ? ContactD : Refused; break;
        case TOOL_LINE: id = comment ? Refused : overContact ? Line : LineElsewhere; break;
        case TOOL_Q: case TOOL_M: case TOOL_T: case TOOL_C: case TOOL_G: case TOOL_F: {
            // at() throws for a tool that is not in the map, so the case labels above and these
            // entries have to be kept the same.
            static const std::map<int, int> contact {{TOOL_Q, ContactQ}, {TOOL_M, ContactM}, {TOOL_T, ContactT},
                                                    {TOOL_C, ContactC}, {TOOL_G, ContactG}, {TOOL_F, ContactF}};
            id = comment ? Refused : overContact ? contact.at(m_nTool) : overCoil ? Coil : Refused;
            break;
        }
        case TOOL_AS: case TOOL_MD: id = !comment && overCoil ? Coil : comment ? Refused : CoilElsewhere; break;
        case TOOL_LINK: id = !comment && overLink ? Link : LinkElsewhere; break;
        case TOOL_DELETE: id = inArea ? Delete : DeleteElsewhere; break;
        case TOOL_INSERT: id = inArea ? Insert : InsertElsewhere; break;
        case TOOL_COMMENT: id = inArea ? Comment : CommentElsewhere; break;
        default: break;
        }
    }
    if (id < 0)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(LadderCursors::Cursor(m_settings, id, m_nTool));
}

// The order matters: Alt+Backspace and letters with Ctrl or Alt are taken out before OnKeyDown,
// which would otherwise treat Ctrl+C as the element key C. Ctrl with End or Home passes through
// and is handled in ApplyKeyAction.
void CPlcView::keyPressEvent(QKeyEvent* event)
{
    // Alt+Backspace is the other key of Undo.
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::AltModifier) {
        OnCmdMsg(m_settings.ids.undo);
        return;
    }
    // A letter with Ctrl or Alt held is a command key, never an element key.
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z
        && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!RunMenuKey(event))
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::ControlModifier))
        return;
    OnKeyDown(event->key(), event->modifiers());
}

bool CPlcView::RunMenuKey(const QKeyEvent* event)
{
    // The menus' keys take their key before the view sees it while the window
    // is active; one left inactive by the window system (after a dialog, with
    // no window manager) still sends the keys here.
    const QKeySequence pressed(event->keyCombination());
    // Disabled actions are passed over, and the first match ends the search, so one key press runs
    // at most one command.
    for (QAction* action : window()->actions()) {
        if (action->isEnabled() && action->shortcut() == pressed) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void CPlcView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends repeated releases, which would clear the Shift flag while Shift is still
    // down.
    if (!event->isAutoRepeat())
        OnKeyUp();
}

void CPlcView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint());
}

void CPlcView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are asked instead.
    OnMouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

void CPlcView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(event->position().toPoint());
}

void CPlcView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
}

void CPlcView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely sideways turn has no vertical delta. Ignoring the event lets the parent widget have
    // it.
    if (delta == 0 || !OnMouseWheel(event->modifiers(), delta, event->position().toPoint()))
        event->ignore();
}
