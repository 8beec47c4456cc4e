/*
 * Asks for a time span as minutes plus seconds, moves the two fields into the members through
 * DoDataExchange, and accepts them in OnOK only if their sum lies within the permitted bounds.
 */
#include "monitor/settimedlg.h"

#include "platform/dataexchange.h"
#include "platform/messagebox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CSetTimeDlg::CSetTimeDlg(unsigned rangeTextId, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_rangeTextId(rangeTextId)
{
    setWindowTitle(QStringLiteral("Set Time"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Time Interval:"), this));
    auto* fields = new QGridLayout;
    fields->addWidget(AddControl(IDC_MINUTES, new QLineEdit(this)), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("(*1 Minute)"), this), 0, 1);
    fields->addWidget(AddControl(IDC_SECONDS, new QLineEdit(this)), 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("(*1 Second)"), this), 1, 1);
    layout->addLayout(fields);
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CSetTimeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MINUTES, m_nMinutes);
    DDX_Text(pDX, IDC_SECONDS, m_nSeconds);
}

void CSetTimeDlg::OnOK()
{
    // The exchange must come first, since TotalSeconds reads the members and not the edit boxes.
    // If it fails, the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    const long long seconds = TotalSeconds();
    // Only the sum is judged, so 0 minutes and 90 seconds pass. 1440 minutes and 0 seconds give
    // exactly 86400 and pass; one second more is refused.
    if (seconds < kShortestSeconds || seconds > kLongestSeconds) {
        if (auto* minutes = Item<QLineEdit>(IDC_MINUTES)) {
            minutes->setFocus();
            minutes->selectAll();
        }
        AfxMessageBox(m_rangeTextId, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
