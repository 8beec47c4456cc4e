#include "platform/uifont.h"

#include <QApplication>

QFont UiFont(const QString& windowsFace)
{
    static const QStringList fixedPitch = {QStringLiteral("Courier New"), QStringLiteral("Courier"),
                                           QStringLiteral("Lucida Console"), QStringLiteral("Consolas"),
                                           QStringLiteral("Fixedsys"), QStringLiteral("Terminal")};
    if (!fixedPitch.contains(windowsFace, Qt::CaseInsensitive))
        return QApplication::font();
    // The desktop's metric twin of the face where it has one, else its
    // fixed-pitch family.
    QFont fixed(windowsFace);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    return fixed;
}
