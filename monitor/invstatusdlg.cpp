#include "monitor/invstatusdlg.h"

#include "platform/stringtable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

enum : unsigned { IDS_RUN = 61673, IDS_STOP = 61674, IDS_FORWARD = 61675, IDS_REVERSE = 61676 };

struct Field {
    int id;
    const char* label;
    const char* unit;
};
// Items 0-8.
constexpr Field kFields[CInvStatusDlg::kItems] = {
    {1325, "Set Freq.:", "Hz"},      {1326, "Output Freq.:", "Hz"}, {1327, "Output Volt.:", "V"},
    {1329, "DC Volt.:", "V"},        {1328, "Output Current:", "A"}, {1330, "Output Torque:", "%"},
    {1331, "AI1 Input:", "V"},       {1332, "AI2 Input:", "V"},      {1334, "Keypad Input:", "V"},
};

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

CInvStatusDlg::CInvStatusDlg(const InvStatusSource& source, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_source(source)
{
    setWindowTitle(QStringLiteral("INV Status"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const Field& field : kFields) {
        grid->addWidget(new QLabel(QString::fromLatin1(field.label), this), row, 0);
        grid->addWidget(AddControl(field.id, ReadOnlyField(this)), row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(field.unit), this), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Error:"), this), row, 0);
    grid->addWidget(AddControl(kErrorField, ReadOnlyField(this)), row, 1, 1, 2);
    ++row;
    grid->addWidget(AddControl(kRunField, new QLabel(QStringLiteral("Run"), this)), row, 0);
    grid->addWidget(AddControl(kDirectionField, new QLabel(QStringLiteral("Fwd>>"), this)), row, 1);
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
    case 3: shown = value * 0.1f; break; // the DC bus comes in tenths of a volt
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
    SetDlgItemText(kRunField, LoadString(state && state->m_bInvRunning ? IDS_RUN : IDS_STOP));
    SetDlgItemText(kDirectionField, LoadString(state && state->m_bInvReverse ? IDS_REVERSE : IDS_FORWARD));
}
