/*
 * A line edit that sends user input through overridable handlers and reduces text set by code to a
 * valid form. Typed characters, other keys and pastes reach HandleChar, HandleKeyDown and
 * HandlePaste, whose defaults end in the line edit's own primitives. RawEdit marks a change made
 * by such a primitive and the validator lets it pass; outside it, the validator applies ValidText.
 * UserAction brackets a whole gesture and may nest, so EditChanged comes from the outermost one,
 * and only when the text differs.
 */
#include "common/validedit.h"
#include "common/droppedkey.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <utility>

// Text that reaches the line edit by any other road than the edit's own
// primitives (setText, a drop, a middle-click paste) is reduced here, so
// every such change is validated, even while signals are blocked.
class CValidEdit::Validator : public QValidator {
public:
    explicit Validator(CValidEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        if (!m_edit->m_rawEdit) {
            QString valid = m_edit->ValidText(input);
            if (valid != input) {
                // The caret ends behind the text, as setText leaves it.
                input = std::move(valid);
                pos = input.size();
            }
        }
        // The answer is Acceptable even for a text changed above: the line edit then takes over
        // input and pos, while Invalid would make it drop the change.
        return Acceptable;
    }

private:
    CValidEdit* m_edit;
};

// Marks a primitive's change for the length of a scope. The flag is a bool and not a count, so the
// end of an inner RawEdit, or the textChanged connection in the constructor, ends the raw state
// for an outer one too.
class CValidEdit::RawEdit {
public:
    explicit RawEdit(CValidEdit* edit) : m_edit(edit) { m_edit->m_rawEdit = true; }
    ~RawEdit() { m_edit->m_rawEdit = false; }
    RawEdit(const RawEdit&) = delete;
    RawEdit& operator=(const RawEdit&) = delete;

private:
    CValidEdit* m_edit;
};

// A user action (keystroke, paste, cut, undo): its halfway texts are no
// one's business; EditChanged follows the whole of it when the text moved.
class CValidEdit::UserAction {
public:
    explicit UserAction(CValidEdit* edit) : m_edit(edit)
    {
        if (m_edit->m_nActionDepth++ == 0)
            m_edit->m_textBeforeAction = m_edit->text();
    }
    ~UserAction()
    {
        // The depth drops before the signal, so a listener that sets text is outside the action
        // and gets its own EditChanged. A gesture that ends with the text it began with stays
        // silent.
        if (--m_edit->m_nActionDepth == 0 && m_edit->text() != m_edit->m_textBeforeAction)
            emit m_edit->EditChanged();
    }
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    CValidEdit* m_edit;
};

CValidEdit::CValidEdit(QWidget* parent) : QLineEdit(parent)
{
    // The validator is a child of the edit and is deleted with it, so its back pointer cannot
    // outlive the edit.
    setValidator(new Validator(this));
    // Listeners run after the primitive that changed the text; text they
    // set in turn must be validated again. Connected first, so this runs
    // before any listener.
    const auto endRawEdit = [this] { m_rawEdit = false; };
    connect(this, &QLineEdit::textEdited, this, endRawEdit);
    connect(this, &QLineEdit::textChanged, this, endRawEdit);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Inside a user action the signal is left to the destructor of UserAction.
        if (m_nActionDepth == 0)
            emit EditChanged();
    });
}

CValidEdit::~CValidEdit() = default;

QString CValidEdit::GetText() const
{
    return text();
}

void CValidEdit::SetText(const QString& text)
{
    setText(text);
    // Needed when a raw edit is under way, because the validator then lets the text through
    // unreduced.
    RefreshText();
}

void CValidEdit::RefreshText()
{
    const QString valid = GetValidText();
    // setText moves the caret to the end and clears the undo history, so a text that is already
    // valid is left alone.
    if (valid != text())
        setText(valid);
}

QString CValidEdit::GetValidText() const
{
    return ValidText(text());
}

QString CValidEdit::ValidText(const QString& text) const
{
    return text;
}

void CValidEdit::GetSel(int& start, int& end) const
{
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    } else {
        start = end = cursorPosition();
    }
}

void CValidEdit::SetSel(int start, int end)
{
    const int length = text().size();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(start, end - start);
}

void CValidEdit::ReplaceSel(const QString& text)
{
    RawEdit raw(this);
    insert(text);
}

void CValidEdit::SelectAndReplace(int start, int end, const QString& text)
{
    SetSel(start, end);
    ReplaceSel(text);
}

void CValidEdit::SendChar(QChar c)
{
    UserAction action(this);
    HandleChar(c);
}

void CValidEdit::SendDeleteKey()
{
    UserAction action(this);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // DefaultKeyDown replays whatever m_currentKey points to, so it must be this event during the
    // call. The former pointer is put back because a cut can run inside another key press, and
    // press is gone once this returns.
    QKeyEvent* const previous = std::exchange(m_currentKey, &press);
    HandleKeyDown(Qt::Key_Delete);
    m_currentKey = previous;
}

void CValidEdit::DefaultChar(QChar c)
{
    switch (c.unicode()) {
    case EditChar::Paste:
        HandlePaste();
        return;
    case EditChar::Cut:
        OnCut();
        return;
    case EditChar::Copy:
        copy();
        return;
    default:
        break;
    }
    // The clipboard commands have returned by now, so the raw state covers just one primitive.
    // Control characters other than Backspace and Undo change nothing.
    RawEdit raw(this);
    if (c == EditChar::Backspace)
        backspace();
    else if (c == EditChar::Undo)
        undo();
    else if (c.isPrint())
        insert(QString(c));
}

void CValidEdit::DefaultKeyDown()
{
    // There is no event to replay unless a key press is being handled.
    if (!m_currentKey)
        return;
    RawEdit raw(this);
    QLineEdit::keyPressEvent(m_currentKey);
}

void CValidEdit::OnPaste()
{
    UserAction action(this);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    {
        // The paste goes in raw so that ValidText judges the whole resulting text, with what stood
        // around the selection.
        RawEdit raw(this);
        paste();
    }
    const QString valid = GetValidText();
    if (valid != text()) {
        setText(valid);
        // setText left the caret at the end. The positions date from before the paste, and SetSel
        // clamps them if the valid text is shorter.
        SetSel(start, end);
    }
}

void CValidEdit::OnCut()
{
    UserAction action(this);
    // Without a selection, the Delete key press below would remove the character after the caret.
    if (!hasSelectedText())
        return;
    copy();
    SendDeleteKey();
}

void CValidEdit::NoteRefusedKey()
{
    NoteDroppedKey(this, m_rangeHint);
}

void CValidEdit::OnClear()
{
    if (hasSelectedText())
        SendDeleteKey();
}

void CValidEdit::HandleChar(QChar c)
{
    DefaultChar(c);
}

void CValidEdit::HandleKeyDown(int /*key*/)
{
    DefaultKeyDown();
}

void CValidEdit::HandlePaste()
{
    OnPaste();
}

void CValidEdit::keyPressEvent(QKeyEvent* event)
{
    // A read-only edit skips the handlers, and the line edit still serves moving, selecting and
    // copying.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent* const previous = std::exchange(m_currentKey, event);
    DispatchKey(event);
    m_currentKey = previous;
}

void CValidEdit::DispatchKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The dialog's keys: they never reach the edit's rules.
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    UserAction action(this);
    if (event->key() == Qt::Key_Backspace) {
        HandleChar(EditChar::Backspace);
        return;
    }
    // Matched before the event's text is looked at: a command that fell through to HandleKeyDown
    // would by default reach QLineEdit, which would paste in the raw state and skip the check in
    // OnPaste.
    static constexpr std::pair<QKeySequence::StandardKey, char16_t> commandChars[] = {
        {QKeySequence::Cut, EditChar::Cut},
        {QKeySequence::Copy, EditChar::Copy},
        {QKeySequence::Paste, EditChar::Paste},
        {QKeySequence::Undo, EditChar::Undo},
    };
    for (const auto& [command, code] : commandChars) {
        if (event->matches(command)) {
            HandleChar(code);
            return;
        }
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); });
    // Text typed with Ctrl or Meta held counts as a shortcut and goes to HandleKeyDown. One event
    // may carry several characters, and each is handled by itself.
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        for (QChar c : typed)
            HandleChar(c);
        return;
    }
    HandleKeyDown(event->key());
}

void CValidEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    // Events that only compose, or that replace existing text, are left to the line edit. No
    // RawEdit is active here, so the validator still sees the resulting text.
    if (committed.isEmpty() || event->replacementLength() != 0 || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Committed text counts as typed, character by character.
    UserAction action(this);
    for (QChar c : committed)
        HandleChar(c);
    // The rest of the event is passed on without its commit string, which would otherwise be
    // inserted a second time.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preedit);
    event->accept();
}

void CValidEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(CreateEditMenu());
    menu->exec(event->globalPos());
}

QMenu* CValidEdit::CreateEditMenu()
{
    // The line edit's own menu would cut, paste and delete past the rules.
    auto* menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    const auto add = [menu](const QString& label, bool enabled, auto slot) {
        QAction* action = menu->addAction(label);
        action->setEnabled(enabled);
        // With the menu as context object, the connection ends when the menu is deleted.
        QObject::connect(action, &QAction::triggered, menu, slot);
    };
    // Undo and Paste open a UserAction here so that the change is reported once, as a whole; OnCut
    // and OnClear reach code that opens its own.
    add(tr("&Undo"), editable && isUndoAvailable(), [this] {
        UserAction action(this);
        DefaultChar(EditChar::Undo);
    });
    menu->addSeparator();
    add(tr("Cu&t"), editable && selection, [this] { OnCut(); });
    add(tr("&Copy"), selection, [this] { copy(); });
    const QClipboard* clipboard = QGuiApplication::clipboard();
    add(tr("&Paste"), editable && clipboard && !clipboard->text().isEmpty(), [this] {
        UserAction action(this);
        HandlePaste();
    });
    add(tr("Delete"), editable && selection, [this] { OnClear(); });
    menu->addSeparator();
    add(tr("Select All"), !text().isEmpty(), [this] { selectAll(); });
    return menu;
}
