#pragma once
// The typing filter of the edits that hold a number with a few decimals: a
// text the caller refuses gives way to the one before it, and a surplus
// decimal is cut, one per change (the edit's change notification comes back
// with the shorter text). Either drop beeps and shows the range beside the
// edit.
#include <QString>

#include <functional>

class QLineEdit;

// Filters the edit's new text; true when it stands as typed (and is now the
// previous text).
bool FilterDecimalText(QLineEdit* edit, QString& previous, int decimals,
                       const std::function<bool(const QString& text)>& accepts, const QString& range = QString());
