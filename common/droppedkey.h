#pragma once
// A typing filter that drops a keystroke never does so silently: it beeps
// and shows the field's range beside the field for a moment. Every filter
// of the tools (parameter pages, ladder element dialogs, panels) reports its
// dropped keys here.
#include <QString>

class QWidget;

// Beeps and shows range (e.g. "1.00~25.00") just below the field; an empty
// range only beeps.
void NoteDroppedKey(QWidget* field, const QString& range);
// A range as the hint shows it, both ends in the field's decimals
// ("0.01~400.00").
QString RangeHintText(double lo, double hi, int decimals);
// The range on show beside a field, empty when none shows.
QString DroppedKeyHint();
