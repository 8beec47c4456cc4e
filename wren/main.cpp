/*
 * Starts the application and runs its event loop; the group editor needs the main frame, so it is
 * installed only after InitInstance succeeds.
 */
#include "params/wren/wrengroupdlg.h"
#include "wren/wrenapp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wren-Paramate"));
    wren::CWrenApp theApp;
    if (!theApp.InitInstance(QApplication::arguments().mid(1))) {
        theApp.ExitInstance();
        return 1;
    }
    wren::InstallWrenGroupEditor(*theApp.MainFrame());
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
