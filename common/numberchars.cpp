/*
 * Judges a box's whole text after each change, so typed and pasted characters meet the same test.
 */
#include "common/numberchars.h"
#include "common/droppedkey.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

bool IsNumberChar(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; }

bool IsHexDigitChar(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

bool KeepTypedChars(QLineEdit* edit, QString& accepted, bool (*allowed)(QChar), const QString& range)
{
    const QString text = edit->text();
    if (std::all_of(text.begin(), text.end(), allowed)) {
        accepted = text;
        return true;
    }
    // With "12" accepted, an x typed after the 1 leaves the caret at 2, and 2 - (3 - 2) puts it
    // back at 1.
    const int caret = std::clamp(edit->cursorPosition() - int(text.size() - accepted.size()), 0, int(accepted.size()));
    {
        const QSignalBlocker blocker(edit);
        edit->setText(accepted);
        edit->setCursorPosition(caret);
    }
    NoteDroppedKey(edit, range);
    return false;
}
