/*
 * Starts Qt, sets up the Lynx tool and runs its event loop; ExitInstance runs on both ways out.
 */
#include "lynx/lynxapp.h"
#include "params/lynx/lynxgroupdlg.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lynx-Paramate"));
    // The toolkit's own dialogs and buttons speak the tool's language.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    lynx::CLynxApp theApp;
    // mid(1) drops the program's own name from the arguments.
    if (!theApp.InitInstance(QApplication::arguments().mid(1))) {
        theApp.ExitInstance();
        return 1;
    }
    // Needs the main frame, so it follows a successful InitInstance.
    lynx::InstallLynxGroupEditor(*theApp.MainFrame());
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
