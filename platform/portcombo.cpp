/*
 * Makes an editable combo box and fills it with the serial ports found; one not listed can be
 * typed.
 */
#include "platform/portcombo.h"
#include "platform/serialports.h"

#include <QComboBox>

QComboBox* NewPortCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(16);
    return combo;
}

bool FillPortCombo(QComboBox* combo, const QString& current)
{
    combo->clear();
    combo->addItems(EnumerateSerialPorts());
    if (!current.isEmpty())
        combo->setCurrentText(current);
    else if (combo->count() > 0)
        combo->setCurrentIndex(0);
    // False when no port was found, even if current shows as the text.
    return combo->count() > 0;
}
