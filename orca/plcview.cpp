/*
 * Clears thePlcView on destruction only while it still points to this view, so another view's
 * pointer survives.
 */
#include "orca/plcview.h"

namespace orca {

CPlcView* thePlcView = nullptr;

CPlcView::CPlcView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

CPlcView::~CPlcView()
{
    if (thePlcView == this)
        thePlcView = nullptr;
}

} // namespace orca
