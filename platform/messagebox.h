#pragma once
#include "platform/wintypes.h"
#include <QString>
#include <functional>

// Shows a message box of the running tool (or hands it to the modal hook).
// type combines one MB_ button set with one MB_ICON; returns IDOK, IDCANCEL,
// IDYES or IDNO.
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

// While one lives, the first message shown ends with its note: what else
// the event a message speaks of left (a STOP that was not sent). A
// message dialog of a tool's own ends its text with WithMessageNote.
class MessageNote {
public:
    explicit MessageNote(const QString& note);
    ~MessageNote();
    MessageNote(const MessageNote&) = delete;
    MessageNote& operator=(const MessageNote&) = delete;
};
// The text with the note a message shown now ends with.
QString WithMessageNote(const QString& text);
