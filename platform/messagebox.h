#pragma once
#include "platform/wintypes.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Shows a message box of the running tool (or hands it to the modal hook).
// type combines one MB_ button set with one MB_ICON; returns IDOK, IDCANCEL,
// IDYES or IDNO. The box keeps to its screen: a text taller or wider than
// the screen scrolls, the buttons stay in view.
int AfxMessageBox(const QString& text, UINT type = MB_OK);
// The same with a text of the tool's string table.
int AfxMessageBox(UINT stringId, UINT type = MB_OK);

// A message box of a window with a caption of its own.
int MessageBoxWithCaption(const QString& text, const QString& caption, UINT type = MB_OK);

// The question whether to save a modified project (Yes, No, Cancel): Yes
// runs save. True when the caller may go on: No, or Yes with a save that
// succeeded.
bool OfferToSave(const QString& question, UINT icon, const std::function<BOOL()>& save);

// Caption of every message box: the tool's name.
void SetMessageBoxCaption(const QString& caption);

class QWidget;
class ShownMessage;

// The message an event (a failure) is said in: while one lives, the
// messages shown are its. A note added (a STOP that was not sent) ends the
// message showing, at once, or else the next one shown; one no longer
// true is withdrawn from the message showing or not yet shown. A note is
// said once, and of its sentences only those the message does not say
// already. SayRest says a note no message took, alone. Notes go to the one
// added last.
class MessageNote {
public:
    MessageNote();
    ~MessageNote();
    MessageNote(const MessageNote&) = delete;
    MessageNote& operator=(const MessageNote&) = delete;

    void Add(const QString& note);
    void Withdraw(const QString& note);
    void SayRest();

private:
    friend class ShownMessage;
    QStringList m_pending;
    ShownMessage* m_shown = nullptr;
};

// A message being shown, for as long as it shows: its text ends with the
// notes of the event it speaks of, and one added meanwhile reaches it
// through changed (and the modal hook).
class ShownMessage {
public:
    explicit ShownMessage(const QString& text);
    ~ShownMessage();
    ShownMessage(const ShownMessage&) = delete;
    ShownMessage& operator=(const ShownMessage&) = delete;

    QString Text() const { return m_text; }
    void OnChange(std::function<void(const QString& text)> changed) { m_changed = std::move(changed); }
    // The window showing it: a failure's message never covers a STOP.
    void ShownIn(QWidget* window);

private:
    friend class MessageNote;
    // The note's unsaid part added to the text; false when nothing was.
    bool Add(const QString& note);
    void Append(const QString& note);
    void Remove(const QString& note);
    void Changed();

    // A note and what of it the text ends with.
    struct Added {
        QString note;
        QString said;
    };

    QString m_text;
    std::vector<Added> m_notes;
    std::function<void(const QString&)> m_changed;
    MessageNote* m_note = nullptr;
    ShownMessage* m_covered = nullptr; // the note's message this one shows over
    QWidget* m_window = nullptr;       // kept clear of the STOPs
};
