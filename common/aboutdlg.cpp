#include "common/aboutdlg.h"
#include "platform/stringtable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTemplateId = 100; // also the string of its caption
constexpr int kVersionString = 128; // "<program> V<version>"
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : CDialog(kTemplateId, parent)
{
    // The tool's own caption, else "About Orca" for Orca-Paramate.
    const QString caption = LoadString(kTemplateId);
    setWindowTitle(!caption.isEmpty() ? caption
                                      : QStringLiteral("About %1").arg(QCoreApplication::applicationName().section(u'-', 0, 0)));
    // No web address of the tools is known, so the box has no link below a
    // line: an invented address would send the user nowhere.
    SetTemplate(QStringLiteral("Tahoma"), 10, 230, 40);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(ResourceBundle::Path(QStringLiteral("icon128.png"))));
    icon->setGeometry(MapDialogRect(11, 11, 20, 20));
    // Its first line: the launcher's string holds more fields.
    auto* name = new QLabel(LoadString(kVersionString).section(u'\n', 0, 0), this);
    name->setGeometry(MapDialogRect(40, 10, 119, 8));
    AddButton(IDOK, StandardButtonText("OK"), true)->setGeometry(MapDialogRect(165, 4, 50, 14));
}
