/*
 * Builds a password dialog from a tool's template and runs the template's checks when OK is
 * pressed. The constructor makes one edit per field, and opening empties the members behind them.
 * DoDataExchange carries texts between edits and members through FieldText, so OnOK can judge the
 * members only after that exchange has succeeded.
 */
#include "common/passworddlgs.h"
#include "platform/atoi.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kHighestPassword = 65535;
}

int PasswordTextValue(const QString& text) { return Atoi(text); }

// The template is held by reference and must outlive the dialog. FieldText must not be called from
// here: the derived dialog that implements it, and its members, are not built yet.
CPasswordFieldsDlg::CPasswordFieldsDlg(const PasswordDialogTemplate& dialog, QWidget* parent)
    : CDialog(dialog.templateId, parent)
    , m_dialog(dialog)
{
    setWindowTitle(QString::fromUtf8(dialog.caption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    QWidget* owner = this;
    if (dialog.frame) {
        auto* frame = new QGroupBox(QString::fromUtf8(dialog.frame), this);
        frame->setLayout(form);
        layout->addWidget(frame);
        owner = frame;
    } else {
        layout->addLayout(form);
    }
    for (const PasswordDialogTemplate::Field& field : dialog.fields) {
        auto* edit = AddControl(field.id, new QLineEdit(owner));
        edit->setEchoMode(QLineEdit::Password);
        form->addRow(QString::fromUtf8(field.label), edit);
    }
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

BOOL CPasswordFieldsDlg::OnInitDialog()
{
    for (int field = 0; field < int(m_dialog.fields.size()); ++field)
        FieldText(field).clear();
    return CDialog::OnInitDialog();
}

void CPasswordFieldsDlg::DoDataExchange(CDataExchange* pDX)
{
    for (int field = 0; field < int(m_dialog.fields.size()); ++field) {
        DDX_Text(pDX, m_dialog.fields[size_t(field)].id, FieldText(field));
        // A password is a number: a longer text is refused at OK, never
        // cut while it is typed or pasted.
        if (m_dialog.maxChars > 0 && pDX->m_bSaveAndValidate)
            DDV_MaxChars(pDX, FieldText(field), m_dialog.maxChars);
    }
}

void CPasswordFieldsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The order of the steps matters, as the first failure ends the run. InRange by itself takes
    // "12a" as 12 and lets "-5" pass, so a template that wants plain numbers puts Digits before
    // it.
    for (const PasswordStep& step : m_dialog.checks) {
        const QString& text = FieldText(step.field);
        bool passes = true;
        switch (step.check) {
        case PasswordCheck::NotEmpty: passes = !text.isEmpty(); break;
        case PasswordCheck::Digits:
            passes = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            break;
        case PasswordCheck::InRange: passes = PasswordTextValue(text) <= kHighestPassword; break;
        // The step must name a field with another after it. For the last field the three dialogs
        // give the same member twice, and the check would pass whatever was typed.
        case PasswordCheck::SameAsNext: passes = text == FieldText(step.field + 1); break;
        }
        if (!passes) {
            AfxMessageBox(step.message, MB_OK);
            return;
        }
    }
    EndDialog(IDOK);
}
