/*
 * Checks an edit's new text first by the caller's rule, then by its number of decimals; previous
 * moves on only when both pass.
 */
#include "common/decimalfilter.h"
#include "common/droppedkey.h"

#include <QLineEdit>

bool FilterDecimalText(QLineEdit* edit, QString& previous, int decimals,
                       const std::function<bool(const QString& text)>& accepts, const QString& range)
{
    QString text = edit->text();
    if (!accepts(text)) {
        edit->setText(previous);
        NoteDroppedKey(edit, range);
        return false;
    }
    const qsizetype point = text.indexOf(u'.');
    // With 2 decimals, "1.234" has 5 - 1 - 1 = 3 behind the point and is cut to "1.23".
    if (point >= 0 && text.size() - point - 1 > decimals) {
        text.chop(1);
        edit->setText(text);
        NoteDroppedKey(edit, range);
        return false;
    }
    previous = text;
    return true;
}
