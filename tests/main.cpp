#include "platform/stringtable.h"
#include "platform/wintypes.h"
#include "platform/serial.h"
#include "testing/modalscript.h"
#include "testing/ptyframeserver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
// Qt is not instrumented: memory touched inside its own functions (behind
// its own futex locks) is not judged; every access of ours still is.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
#endif

namespace {

void FailRunningTest(const QString& what)
{
    ADD_FAILURE() << "nobody answered the " << what.toStdString();
}

// Stands when no script is installed: every box and dialog fails the test
// that opened it and ends with Cancel, so the suite neither hangs nor passes
// over a question nobody expected.
class UnansweredModalsFail : public ModalHook {
public:
    std::optional<int> MessageBox(const QString& text, const QString&, unsigned) override
    {
        ModalScript::Report(ModalScript::DescribeBox(text));
        return IDCANCEL;
    }
    std::optional<int> Dialog(QWidget* dialog, int templateId) override
    {
        ModalScript::Report(ModalScript::DescribeDialog(dialog, templateId));
        return IDCANCEL;
    }
};

// A modal window that went around the hook (a toolkit dialog run with its
// own loop) is found by a timer of that loop, failed and closed; one a test
// shows and closes itself is marked "shownByTest".
void WatchForStrayModals(QApplication& app)
{
    auto* watch = new QTimer(&app);
    QObject::connect(watch, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("shownByTest").toBool())
            return;
        FailRunningTest(QStringLiteral("modal window %1 \"%2\"")
                            .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch->start(100);
}

} // namespace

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
    ModalScript::SetReporter(FailRunningTest);
    UnansweredModalsFail defaultHook;
    SetModalHook(&defaultHook);
    WatchForStrayModals(app);
    // A drive's thread held up by a loaded machine answers late, not never.
    CSerial::SetFarEndBehind([](const QString& port, std::chrono::steady_clock::time_point sent) {
        return PtyFrameServer::Behind(port.toStdString(), sent);
    });
    return RUN_ALL_TESTS();
}
