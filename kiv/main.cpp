/*
 * Starts Qt, hands the command line without the program name to CKivApp and runs the event loop;
 * ExitInstance follows a failed start as well as a normal end.
 */
#include "kiv/kivapp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kiv"));
    // The toolkit's own dialogs and buttons speak the launcher's language.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    // Declared after the QApplication, so it is destroyed before it.
    kiv::CKivApp theApp;
    if (!theApp.InitInstance(QApplication::arguments().mid(1))) {
        theApp.ExitInstance();
        return 1;
    }
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
