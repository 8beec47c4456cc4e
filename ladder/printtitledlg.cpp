#include "ladder/printtitledlg.h"
#include "platform/dataexchange.h"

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

// Control, label and the most characters its field holds (0: no limit).
struct Field {
    int id;
    const char* label;
    int maxChars;
};
constexpr Field kFields[] = {
    {kTitle, "Title:", 26},  {kCompany, "Company:", 20}, {kAuthor, "Author:", 24},
    {kVersion, "Version:", 10}, {kDate, "Date:", 10},   {kPage, "Page:", 0},
    {kNote1, "Note:", 50},   {kNote2, "", 50},          {kNote3, "", 50},
};
} // namespace

CPrintTitleDlg::CPrintTitleDlg(QWidget* parent)
    : CDialog(240, parent)
{
    setWindowTitle(QStringLiteral("Print Title"));
    auto* form = new QFormLayout;
    for (const Field& field : kFields) {
        auto* edit = AddControl(field.id, new QLineEdit(this));
        if (field.maxChars)
            edit->setMaxLength(field.maxChars);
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
        if (kFields[i].maxChars)
            DDV_MaxChars(pDX, *members[i], kFields[i].maxChars);
    }
}
