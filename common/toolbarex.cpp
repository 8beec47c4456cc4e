#include "common/toolbarex.h"

CToolBarEx::CToolBarEx(const QString& title, QWidget* parent)
    : QToolBar(title, parent)
{
    connect(this, &QToolBar::topLevelChanged, this, &CToolBarEx::OnTopLevelChanged);
}

void CToolBarEx::OnTopLevelChanged(bool floating)
{
    // Qt floats a toolbar in a frameless window of its own, which has no
    // close box; the flag tells the ladder view it floats that way.
    if (floating && !m_adjusted) {
        m_adjusted = 1;
    } else if (!floating && m_adjusted) {
        m_adjusted = 0;
    }
}
