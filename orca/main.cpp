/*
 * Runs the tool and returns the event loop's code, or 1 when InitInstance fails; ExitInstance is
 * called either way.
 */
#include "orca/orcaapp.h"
#include "params/orca/orcagroupdlg.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orca-Paramate"));
    orca::COrcaApp theApp;
    if (!theApp.InitInstance(QApplication::arguments().mid(1))) {
        theApp.ExitInstance();
        return 1;
    }
    // Dereferences the main frame, so it follows a successful InitInstance.
    orca::InstallOrcaGroupEditor(*theApp.MainFrame());
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
