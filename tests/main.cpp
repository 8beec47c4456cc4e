#include "platform/stringtable.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every suite runs inside one offscreen application with the Orca bundle
// loaded, as the tool itself runs.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"))) {
        fprintf(stderr, "cannot load the Orca resource bundle\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
