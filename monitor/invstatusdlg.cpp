#include "monitor/invstatusdlg.h"

#include "platform/stringtable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct Field {
    int id;
    const char* unit;
};
// Items 0-8.
constexpr Field kFields[CInvStatusDlg::kItems] = {
    {1325, "Hz"}, {1326, "Hz"}, {1327, "V"}, {1329, "V"}, {1328, "A"},
    {1330, "%"},  {1331, "V"},  {1332, "V"}, {1334, "V"},
};

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

CInvStatusDlg::CInvStatusDlg(const InvStatusSource& source, const InvStatusSettings& settings, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_source(source)
    , m_settings(settings)
{
    setWindowTitle(settings.caption);
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (unsigned item = 0; item < kItems; ++item) {
        grid->addWidget(new QLabel(settings.labels[item], this), row, 0);
        grid->addWidget(AddControl(kFields[item].id, ReadOnlyField(this)), row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(kFields[item].unit), this), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(settings.errorLabel, this), row, 0);
    grid->addWidget(AddControl(kErrorField, ReadOnlyField(this)), row, 1, 1, 2);
    ++row;
    // OnInitDialog names the state.
    grid->addWidget(AddControl(kRunField, new QLabel(this)), row, 0);
    grid->addWidget(AddControl(kDirectionField, new QLabel(this)), row, 1);
}

int CInvStatusDlg::FieldOf(unsigned item) { return item < kItems ? kFields[item].id : 0; }

BOOL CInvStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowRunAndDirection();
    if (const InvDriveState* state = m_source.InvState())
        for (unsigned item = 0; item < kItems; ++item)
            ShowValue(item, state->m_afInvValue[item]);
    return TRUE;
}

void CInvStatusDlg::ShowValue(unsigned item, float value)
{
    if (item >= kItems)
        return;
    const char* format = "%.1f";
    double shown = value;
    switch (item) {
    case 0:
    case 1: format = m_source.FreqResolution() == 1 ? "%.1f" : "%.2f"; break;
    case 3:
        if (!m_settings.dcBusInTenths) {
            SetDlgItemText(kFields[item].id, QString::number(int(value)));
            return;
        }
        shown = value * 0.1f;
        break;
    case 6:
    case 7:
    case 8: format = "%.2f"; break;
    default: break;
    }
    SetDlgItemText(kFields[item].id, QString::asprintf(format, shown));
    if (item == 0)
        ShowRunAndDirection();
}

void CInvStatusDlg::SetText(const QString& text) { SetDlgItemText(kErrorField, text); }

void CInvStatusDlg::ShowRunAndDirection()
{
    const InvDriveState* state = m_source.InvState();
    SetDlgItemText(kRunField, LoadString(state && state->m_bInvRunning ? m_settings.run : m_settings.stop));
    SetDlgItemText(kDirectionField, LoadString(state && state->m_bInvReverse ? m_settings.reverse : m_settings.forward));
}
