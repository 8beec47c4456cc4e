/*
 * Two dialogs that take passwords as decimal numbers up to 9999: one asks for a password, the
 * other for the current one and a new one. Both read their edits on OK, convert them with
 * PasswordValue and close once the checks pass; the first failed check leaves the dialog open.
 */
#include "ladder/passworddlg.h"
#include "ladder/ladderhost.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kBeyond = 10000;

QLineEdit* SecretEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
} // namespace

// Gives -1 at the first character other than 0 to 9, and 0 for an empty text. Leading zeros do not
// count, so 0012 and 12 are equal.
int PasswordValue(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        // The cap keeps long texts from overflowing the int: 123456 runs 1, 12, 123, 1234, 10000
        // and stays there. Reading goes on, so a later letter still gives -1.
        value = qMin(kBeyond, value * 10 + (c.unicode() - u'0'));
    }
    return value;
}

CPasswordDlg::CPasswordDlg(const LadderHost* host, const LadderPasswordTexts& texts, QWidget* parent)
    : CDialog(IDD, parent)
    , m_pHost(host)
    , m_texts(texts)
{
    setWindowTitle(texts.caption);
    auto* group = new QGroupBox(this);
    auto* row = new QVBoxLayout(group);
    row->addWidget(AddControl(IDC_PASSWORD, SecretEdit(group)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(AddOkCancelRow());
}

BOOL CPasswordDlg::OnInitDialog()
{
    m_strPassword.clear();
    return CDialog::OnInitDialog();
}

void CPasswordDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_PASSWORD, m_strPassword); }

// The number is compared with the host's password only while the host reads the drive; at other
// times one in range is accepted. Emptiness is tested on the text, since its value would be 0.
void CPasswordDlg::OnOK()
{
    UpdateData(TRUE);
    const int value = PasswordValue(m_strPassword);
    if (m_strPassword.isEmpty())
        AfxMessageBox(m_texts.empty);
    else if (value < 0)
        AfxMessageBox(m_texts.notDecimal);
    else if (value >= kBeyond)
        AfxMessageBox(m_texts.range);
    else if (m_pHost && m_pHost->IsReadingDrive() && value != m_pHost->PlcPassword())
        AfxMessageBox(m_texts.wrong);
    else
        EndDialog(IDOK);
}

CInputPasswordDlg::CInputPasswordDlg(const LadderHost* host, const LadderPasswordTexts& texts, QWidget* parent)
    : CDialog(IDD, parent)
    , m_pHost(host)
    , m_texts(texts)
{
    setWindowTitle(QStringLiteral("Input Password"));
    auto* group = new QGroupBox(QStringLiteral("Alter"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Current:"), AddControl(IDC_CURRENT, SecretEdit(group)));
    form->addRow(QStringLiteral("New:"), AddControl(IDC_NEW, SecretEdit(group)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(AddOkCancelRow());
}

BOOL CInputPasswordDlg::OnInitDialog()
{
    m_strCurrent.clear();
    m_strNew.clear();
    CDialog::OnInitDialog();
    return TRUE;
}

void CInputPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NEW, m_strNew);
    DDX_Text(pDX, IDC_CURRENT, m_strCurrent);
}

// The current password is settled before the new one is looked at; without a host it is compared
// with 0.
void CInputPasswordDlg::OnOK()
{
    UpdateData(TRUE);
    const int current = PasswordValue(m_strCurrent);
    const int next = PasswordValue(m_strNew);
    if (current < 0) {
        AfxMessageBox(m_texts.notDecimal);
    } else if (current >= kBeyond) {
        AfxMessageBox(m_texts.range);
    } else if (current != (m_pHost ? m_pHost->PlcPassword() : 0)) {
        // A text id of 0 means no message: the dialog just stays open.
        if (m_texts.wrongCurrent)
            AfxMessageBox(m_texts.wrongCurrent);
    } else if (next < 0) {
        AfxMessageBox(m_texts.notDecimal);
    } else if (next >= kBeyond) {
        AfxMessageBox(m_texts.range);
    } else {
        EndDialog(IDOK);
    }
}
