/*
 * Refills a station combo and returns the selected station, read back from the text of the chosen
 * item.
 */
#include "monitor/panelhost.h"

#include "platform/atoi.h"

#include <QComboBox>

int FillStationCombo(QComboBox* combo, const std::vector<int>& stations, int index)
{
    combo->clear();
    for (const int station : stations)
        combo->addItem(QString::asprintf("%d", station));
    combo->setCurrentIndex(index);
    return Atoi(combo->currentText());
}
