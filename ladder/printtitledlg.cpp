#include "ladder/printtitledlg.h"
#include "common/codepage.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum : int {
    kTitle = 1176,
    kCompany = 1177,
    kAuthor = 1178,
    kVersion = 1179,
    kDate = 1180,
    kPage = 1181,
    kNote1 = 1182,
    kNote2 = 1183,
    kNote3 = 1184,
};

// Control, label and the most bytes its field holds in code page 936 beside
// its terminator (0: no limit); a Chinese character takes two.
struct Field {
    int id;
    const char* label;
    int maxBytes;
};
constexpr Field kFields[] = {
    {kTitle, "Title:", 26},  {kCompany, "Company:", 20}, {kAuthor, "Author:", 24},
    {kVersion, "Version:", 10}, {kDate, "Date:", 10},   {kPage, "Page:", 0},
    {kNote1, "Note:", 50},   {kNote2, "", 50},          {kNote3, "", 50},
};

// The field keeps what the dialog accepts: its text is limited by its
// encoded length, not its characters.
void DDV_MaxBytes(CDataExchange* pDX, const QString& value, int maxBytes)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    bool ok = false;
    if (ToCodePage(value, &ok).size() <= maxBytes && ok)
        return;
    AfxMessageBox(QStringLiteral("Please enter no more than %1 bytes of code page 936; a Chinese character takes two.")
                      .arg(maxBytes),
                  MB_ICONEXCLAMATION);
    pDX->Fail();
}
} // namespace

CPrintTitleDlg::CPrintTitleDlg(QWidget* parent)
    : CDialog(240, parent)
{
    setWindowTitle(QStringLiteral("Print Title"));
    auto* form = new QFormLayout;
    for (const Field& field : kFields) {
        auto* edit = AddControl(field.id, new QLineEdit(this));
        if (field.maxBytes)
            edit->setMaxLength(field.maxBytes); // never more characters than bytes
        form->addRow(QString::fromLatin1(field.label), edit);
    }
    auto* buttons = AddOkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void CPrintTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    QString* members[] = {&m_strTitle, &m_strCompany, &m_strAuthor, &m_strVersion, &m_strDate,
                          &m_strPage,  &m_strNote1,   &m_strNote2,  &m_strNote3};
    for (size_t i = 0; i < std::size(kFields); ++i) {
        DDX_Text(pDX, kFields[i].id, *members[i]);
        if (kFields[i].maxBytes)
            DDV_MaxBytes(pDX, *members[i], kFields[i].maxBytes);
    }
}
