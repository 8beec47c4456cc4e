#include "common/aboutdlg.h"
#include "common/urllabel.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTemplateId = 100; // also the string of its caption
constexpr int kVersionString = 128; // "<program> V<version>"
constexpr int kUrlControl = 1033;
const char* kAddress = "https://www.example.com/paramate";
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : CDialog(kTemplateId, parent)
{
    // The tool's own caption, else "About Orca" for Orca-Paramate.
    const QString caption = LoadString(kTemplateId);
    setWindowTitle(!caption.isEmpty() ? caption
                                      : QStringLiteral("About %1").arg(QCoreApplication::applicationName().section(u'-', 0, 0)));
    SetTemplate(QStringLiteral("Tahoma"), 10, 230, 75);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(ResourceBundle::Path(QStringLiteral("icon128.png"))));
    icon->setGeometry(MapDialogRect(11, 11, 20, 20));
    // Its first line: the launcher's string holds more fields.
    auto* name = new QLabel(LoadString(kVersionString).section(u'\n', 0, 0), this);
    name->setGeometry(MapDialogRect(40, 10, 119, 8));
    AddButton(IDOK, StandardButtonText("OK"), true)->setGeometry(MapDialogRect(165, 4, 50, 14));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(MapDialogRect(7, 50, 216, 2));
    m_urlLabel = AddControl(kUrlControl, new CUrlLabel(this));
    m_urlLabel->setText(QString::fromLatin1(kAddress));
    m_urlLabel->setGeometry(MapDialogRect(62, 57, 80, 10));
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_urlLabel->Url().isEmpty())
        m_urlLabel->PreSubclassWindow();
    return TRUE;
}
