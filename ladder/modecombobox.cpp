/*
 * Turns a user's choice in the list into a message number, 1074 to 1080 for ids 1 to 7.
 */
#include "ladder/modecombobox.h"

CModeComboBox::CModeComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { OnSelchange(); });
}

void CModeComboBox::OnSelchange()
{
    if (m_nId >= 1 && m_nId <= 7)
        emit ModeMessage(kFirstMessage + m_nId);
}
