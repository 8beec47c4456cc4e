#pragma once
#include <QLineEdit>

class QMenu;

// Character codes an edit receives for its editing keys: Backspace and the
// clipboard and undo commands arrive as characters, as a classic edit control
// delivers them.
namespace EditChar {
constexpr char16_t Copy = 0x03;
constexpr char16_t Backspace = 0x08;
constexpr char16_t Paste = 0x16;
constexpr char16_t Cut = 0x18;
constexpr char16_t Undo = 0x1A;
} // namespace EditChar

// A decimal digit '0'-'9' (other scripts' digits do not fill a mask).
inline bool IsDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }

// Single-line edit that keeps its text in a valid shape. Every key is routed
// as a typed character (HandleChar) or a key press (HandleKeyDown); pasting,
// cutting and clearing go through their own validating handlers; text set
// by code, with setText or SetText, is reduced to its valid form and still
// notifies textChanged listeners. Subclasses give the rules by overriding
// ValidText and the handlers.
//
// A keystroke may pass through texts that are not the user's (a digit that
// overwrites deletes first, then puts itself in): EditChanged tells of the
// text once the keystroke, paste, cut or undo is done, and of each text set
// by code.
//
// The validation of text set by code rides on the line edit's validator
// slot: do not replace it with setValidator.
class CValidEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CValidEdit(QWidget* parent = nullptr);
    ~CValidEdit() override;

    // The window text as it stands.
    QString GetText() const;
    // Sets the text, then re-validates it.
    void SetText(const QString& text);
    // Replaces the text by its valid form when they differ.
    void RefreshText();
    // The valid form of the current text.
    QString GetValidText() const;
    // The valid form of a text; the base accepts any text.
    virtual QString ValidText(const QString& text) const;

    // The edit primitives the behaviours work through.
    void GetSel(int& start, int& end) const;
    // Selects start..end (clamped to the text); the caret goes to end.
    void SetSel(int start, int end);
    // Replaces the selection by text (undoable, not validated).
    void ReplaceSel(const QString& text);
    void SelectAndReplace(int start, int end, const QString& text);
    // A character or a Delete key press delivered to this control's own
    // handlers, as if typed.
    void SendChar(QChar c);
    void SendDeleteKey();
    // The plain line edit's handling of a character or of the key press
    // being handled.
    void DefaultChar(QChar c);
    void DefaultKeyDown();
    // Paste, then reduce an invalid result and put the selection back.
    void OnPaste();
    // Copy the selection, then delete it by a Delete key press.
    void OnCut();
    // A refused key or paste beeps and shows the range the owner gave
    // (none: the beep alone).
    void SetRangeHint(const QString& range) { m_rangeHint = range; }
    void NoteRefusedKey();
    // Delete the selection by a Delete key press.
    void OnClear();

signals:
    // The text changed: by a whole user action, or by code.
    void EditChanged();

protected:
    virtual void HandleChar(QChar c);
    // key is a Qt::Key; DefaultKeyDown processes the event that carries it.
    virtual void HandleKeyDown(int key);
    virtual void HandlePaste();

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The edit menu, its commands routed through the validating handlers.
    QMenu* CreateEditMenu();

private:
    class Validator;
    class RawEdit;
    class UserAction;
    friend class Validator;
    friend class RawEdit;
    friend class UserAction;

    void DispatchKey(QKeyEvent* event);

    QKeyEvent* m_currentKey = nullptr;
    QString m_rangeHint;
    // Set while the edit's own primitives change the text: the behaviour
    // decides the shape then, and the validator stays out of the way.
    bool m_rawEdit = false;
    // Nesting of the user actions under way, and the text before the outermost.
    int m_nActionDepth = 0;
    QString m_textBeforeAction;
};
