#pragma once
#include <QString>

class CValidEdit;

// The rules of a validating edit, kept apart from the edit they serve: the
// edit hands its typed characters, key presses and pastes to its behaviour,
// which works on the edit through the edit's primitives. The edit and its
// behaviours live and die together.
class CEditBehavior {
public:
    explicit CEditBehavior(CValidEdit* edit);
    virtual ~CEditBehavior();
    CEditBehavior(const CEditBehavior&) = delete;
    CEditBehavior& operator=(const CEditBehavior&) = delete;

    // The valid form of the edit's current text.
    QString GetValidText() const;
    virtual QString ValidText(const QString& text) const = 0;
    virtual void OnChar(QChar c) = 0;
    // key is a Qt::Key; the default is the edit's own handling.
    virtual void OnKeyDown(int key);
    // The default is the edit's validating paste.
    virtual void OnPaste();

protected:
    CValidEdit* m_edit;
};

// An edit's selection, taken when constructed, to be shifted and put back.
class CEditSelection {
public:
    explicit CEditSelection(CValidEdit* edit);

    int Start() const { return m_start; }
    int End() const { return m_end; }
    void Shift(int n);
    void Apply() const;

private:
    CValidEdit* m_edit;
    int m_start = 0;
    int m_end = 0;
};
