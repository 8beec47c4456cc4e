#include "wren/passworddlgs.h"

#include "platform/atoi.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "wren/strings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {
constexpr int kHighestPassword = 65535;

// The first refusal of a password text, in the order the dialogs check:
// the range (a sign passes it), then the digits. 0 for none.
unsigned PasswordRefusal(const QString& text)
{
    if (PasswordValue(text) > kHighestPassword)
        return IDS_BEYOND_RANGE;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return IDS_PASSWORD_NOT_DECIMAL;
    return 0;
}

// Shows the first refusal of the checks in order; true when none refused.
bool Accepts(std::initializer_list<unsigned> refusals)
{
    for (const unsigned refusal : refusals) {
        if (refusal) {
            AfxMessageBox(refusal, MB_OK);
            return false;
        }
    }
    return true;
}

unsigned SameRepeat(const QString& password, const QString& repeat)
{
    return password == repeat ? 0u : unsigned(IDS_PASSWORD_REPEAT_DIFFERS);
}

// A labelled edit that hides what is typed.
void AddPasswordRow(QFormLayout* form, const char* label, QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    form->addRow(QString::fromLatin1(label), edit);
}
} // namespace

int PasswordValue(const QString& text) { return Atoi(text); }

CPasswordSetDlg::CPasswordSetDlg(QWidget* parent)
    : CDialog(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Password Set"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    AddPasswordRow(form, "Password:", AddControl(IDC_PASSWORD, new QLineEdit(frame)));
    AddPasswordRow(form, "Repeat:", AddControl(IDC_REPEAT, new QLineEdit(frame)));
    layout->addWidget(frame);
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPasswordSetDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_REPEAT, m_strRepeat);
}

void CPasswordSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const unsigned refusal = PasswordRefusal(m_strPassword);
    if (Accepts({SameRepeat(m_strPassword, m_strRepeat), refusal}))
        EndDialog(IDOK);
}

CChangePasswordDlg::CChangePasswordDlg(QWidget* parent)
    : CDialog(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Change Password"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Modify"), this);
    auto* form = new QFormLayout(frame);
    AddPasswordRow(form, "Old:", AddControl(IDC_OLD, new QLineEdit(frame)));
    AddPasswordRow(form, "New:", AddControl(IDC_NEW, new QLineEdit(frame)));
    AddPasswordRow(form, "Repeat:", AddControl(IDC_REPEAT, new QLineEdit(frame)));
    layout->addWidget(frame);
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CChangePasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NEW, m_strNew);
    DDV_MaxChars(pDX, m_strNew, kMaxChars);
    DDX_Text(pDX, IDC_REPEAT, m_strRepeat);
    DDV_MaxChars(pDX, m_strRepeat, kMaxChars);
    DDX_Text(pDX, IDC_OLD, m_strOld);
    DDV_MaxChars(pDX, m_strOld, kMaxChars);
}

void CChangePasswordDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const unsigned oldRefusal = PasswordRefusal(m_strOld);
    const unsigned newRefusal = PasswordRefusal(m_strNew);
    if (Accepts({oldRefusal, SameRepeat(m_strNew, m_strRepeat), newRefusal}))
        EndDialog(IDOK);
}

CPasswordInputDlg::CPasswordInputDlg(QWidget* parent)
    : CDialog(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Password Input"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    AddPasswordRow(form, "Password:", AddControl(IDC_PASSWORD, new QLineEdit(this)));
    layout->addLayout(form);
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPasswordInputDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_PASSWORD, m_strPassword); }

void CPasswordInputDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (Accepts({PasswordRefusal(m_strPassword)}))
        EndDialog(IDOK);
}

} // namespace wren
