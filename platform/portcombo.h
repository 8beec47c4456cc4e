#pragma once
// The port choice of the link dialogs: the serial devices present, and a
// typed device path for one the list does not show (a virtual drive's pty).
#include <QString>

class QComboBox;
class QWidget;

QComboBox* NewPortCombo(QWidget* parent);
// Lists the ports present and selects current (typed in when not listed),
// else the first port; false when no port is present.
bool FillPortCombo(QComboBox* combo, const QString& current = QString());
