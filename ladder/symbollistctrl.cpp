/*
 * Provides a list whose cells are edited through a text box laid over them, one box at a time.
 * EditSubLabel closes the open box, which writes its text back through OnEndLabelEdit, and then
 * opens the next. Keys in the box move it by asking the list for another cell; a refused cell
 * leaves the current box open. Enter, loss of focus, scrolling and moving to another cell keep the
 * typed text, and Escape drops it.
 */
#include "ladder/symbollistctrl.h"
#include "platform/dc.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {
constexpr int kFirstEditableColumn = 2;
constexpr int kNarrowest = 4; // columns this narrow are hidden
constexpr int kTextMargin = 5;
} // namespace

CInPlaceEdit::CInPlaceEdit(CSymbolListCtrl* list, int row, int column, const QString& text)
    : QLineEdit(text, list->viewport())
    , m_pList(list)
    , m_nRow(row)
    , m_nColumn(column)
    , m_strInitText(text)
{
    setObjectName(QStringLiteral("1001"));
    setFrame(true);
    setFont(list->PaintMode() == 2 ? list->m_font : list->font());
    if (list->m_nEditLimit > 0)
        setMaxLength(list->m_nEditLimit);
    setText(text);
}

bool CInPlaceEdit::event(QEvent* event)
{
    // The box takes Tab and Shift+Tab itself rather than moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

// A successful EditSubLabel closes this very box. The object lives on until the event loop deletes
// it, so returning from here is still valid, but nothing more should be done with the box.
void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    const int last = m_pList->GetItemCount() - 1;
    const int page = qMax(1, m_pList->GetCountPerPage());
    const bool control = event->modifiers() & Qt::ControlModifier;
    event->accept();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Report();
        m_pList->EditSubLabel(m_nRow + 1, 0); // column 0 takes no edit: the box stays
        return;
    case Qt::Key_Escape:
        // Set before Close, whose report then carries no text and leaves the cell unchanged.
        m_bEsc = true;
        Close();
        return;
    case Qt::Key_Tab:
        // From column 2, Tab asks for column 0 of the next row and Shift+Tab for column 1. Both
        // are refused, so the box stays where it is.
        if (m_nColumn < kFirstEditableColumn)
            m_pList->EditSubLabel(m_nRow, m_nColumn + 1);
        else
            m_pList->EditSubLabel(m_nRow + 1, 0);
        return;
    case Qt::Key_Backtab:
        if (m_nColumn > 0)
            m_pList->EditSubLabel(m_nRow, m_nColumn - 1);
        else if (m_nRow > 0)
            m_pList->EditSubLabel(m_nRow - 1, kFirstEditableColumn);
        return;
    case Qt::Key_Up:
        if (m_nRow > 0)
            m_pList->EditSubLabel(m_nRow - 1, m_nColumn);
        return;
    case Qt::Key_Down:
        if (m_nRow < last)
            m_pList->EditSubLabel(m_nRow + 1, m_nColumn);
        return;
    case Qt::Key_Home:
        if (control) {
            m_pList->EditSubLabel(0, m_nColumn);
            return;
        }
        break;
    case Qt::Key_End:
        if (control) {
            m_pList->EditSubLabel(last, m_nColumn);
            return;
        }
        break;
    case Qt::Key_PageUp:
        // The row is clamped, so Page Up on row 3 with a page of 10 goes to row 0. On row 0 itself
        // the text is stored and a new box opens on the same cell.
        m_pList->EditSubLabel(qMax(0, m_nRow - page), m_nColumn);
        return;
    case Qt::Key_PageDown:
        m_pList->EditSubLabel(qMin(last, m_nRow + page), m_nColumn);
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
    FitText();
}

// Widens the box for a long text up to the viewport's right edge; it does not shrink again. In a
// box 100 wide, a text of 120 exceeds 95 and asks for 125.
void CInPlaceEdit::FitText()
{
    const int width = QFontMetrics(m_pList->font()).horizontalAdvance(text());
    if (width <= this->width() - kTextMargin)
        return;
    resize(qMin(width + kTextMargin, m_pList->viewport()->width() - x()), height());
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Close();
}

void CInPlaceEdit::Report()
{
    const QString typed = text();
    m_pList->OnEndLabelEdit(m_nRow, m_nColumn, m_bEsc ? nullptr : &typed);
}

void CInPlaceEdit::Close()
{
    if (m_bClosed)
        return;
    // Set before hide, because hiding a focused box sends it a focus-out event that calls Close
    // again. Without the flag the text would be reported twice.
    m_bClosed = true;
    Report();
    hide();
    // Cleared before the signal, so a listener that asks for the open box finds none.
    if (m_pList->m_pEdit == this)
        m_pList->m_pEdit.clear();
    emit m_pList->EditClosed();
    // Deletion waits for the event loop, since Close can run inside the box's own key or focus
    // handler.
    deleteLater();
}

CSymbolListCtrl::CSymbolListCtrl(QWidget* parent)
    : CListCtrl(parent)
    , m_font(CreateFont(15, 10, 300, QStringLiteral("Courier New")))
{
    m_font.setFixedPitch(true);
    m_font.setStyleHint(QFont::TypeWriter);
    setFocusPolicy(Qt::ClickFocus);
}

void CSymbolListCtrl::SetPaintMode(int mode)
{
    m_nPaintMode = mode;
    if (mode == 2) {
        setFont(m_font);
        verticalHeader()->setDefaultSectionSize(QFontMetrics(m_font).height() + 4);
    }
}

CInPlaceEdit* CSymbolListCtrl::EditSubLabel(int row, int column)
{
    // Refusals come before CloseEdit, which is what keeps the current box open when a key asks for
    // a cell that takes no edit.
    if (column < kFirstEditableColumn || row < 0 || row >= GetItemCount() || column >= GetColumnCount()
        || GetColumnWidth(column) <= kNarrowest)
        return nullptr;
    CloseEdit();
    // Scrolling comes first: it moves the cell, so the rectangle is valid only afterwards, and it
    // closes whatever box m_pEdit holds.
    scrollTo(model()->index(row, column));
    QRect cell;
    GetSubItemRect(row, column, LVIR_BOUNDS, &cell);
    cell = cell.intersected(viewport()->rect());
    auto* edit = new CInPlaceEdit(this, row, column, GetItemText(row, column));
    edit->setGeometry(cell);
    m_pEdit = edit;
    edit->show();
    edit->setFocus();
    edit->selectAll();
    return edit;
}

void CSymbolListCtrl::CloseEdit()
{
    if (CInPlaceEdit* edit = m_pEdit.data())
        edit->Close();
}

void CSymbolListCtrl::OnEndLabelEdit(int row, int column, const QString* text)
{
    if (text)
        SetItemText(row, column, *text);
}

void CSymbolListCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called, so a press neither selects nor moves the current cell; the
    // owner decides what it does.
    if (event->button() == Qt::LeftButton)
        emit LeftButtonDown(event->position().toPoint());
}

// Empty so that the view's own double-click handling does not run.
void CSymbolListCtrl::mouseDoubleClickEvent(QMouseEvent*) {}

void CSymbolListCtrl::wheelEvent(QWheelEvent* event)
{
    CloseEdit();
    CListCtrl::wheelEvent(event);
}

void CSymbolListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return;
    CListCtrl::keyPressEvent(event);
}

void CSymbolListCtrl::scrollContentsBy(int dx, int dy)
{
    // A box over a cell that scrolls away closes with its text.
    CloseEdit();
    CListCtrl::scrollContentsBy(dx, dy);
}
