#include "platform/stringtable.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orca-Paramate"));
    // Without its resource bundle the tool ends at once.
    if (!ResourceBundle::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/Orca_Res.rcc")))
        return 1;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orca-Paramate"));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
