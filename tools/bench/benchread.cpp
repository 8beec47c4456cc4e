// bench-read: starts a tool as the launcher hands it a drive (linked to
// station 1 of the port at the baud rate, 8 data bits, no parity, 1 stop
// bit), runs the tool's Read of the drive's parameters with its dialogs
// answered, and prints when the Read began and ended (CLOCK_MONOTONIC
// nanoseconds), the quiet time the link kept before each request (silence
// and pause, microseconds) and what the tool said.
//   bench-read orca|lynx|wren PORT BAUD
#include "common/handover.h"
#include "common/driveserial.h"
#include "lynx/commandids.h"
#include "lynx/lynxapp.h"
#include "lynx/mainframe.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcaapp.h"
#include "platform/profile.h"
#include "testing/modalscript.h"
#include "wren/commandids.h"
#include "wren/mainframe.h"
#include "wren/wrenapp.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <functional>

namespace {

// The tools' station and choice dialogs, as their bundles number them.
constexpr int kOrcaStationDialog = 208;
constexpr int kOrcaChoiceDialog = 5776;
constexpr int kLynxStationDialog = 284;
constexpr int kLynxStationCombo = 1316;
constexpr int kLynxChoiceDialog = 291;
constexpr int kWrenStationDialog = 172;
constexpr int kStationCombo = 1025;
constexpr int kLadderBox = 1298;
constexpr int kParamsBox = 1299;

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CSerial* PortOf(orca::CMainFrame* frame) { return frame->m_pPort.get(); }
CSerial* PortOf(lynx::CMainFrame*) { return &lynx::g_DriveSerial; }
CSerial* PortOf(wren::CMainFrame* frame) { return frame->m_pPort.get(); }

struct Tool;
using Runner = int (*)(const Tool&, ModalScript&);

struct Tool {
    const char* name;
    const char* appDir;
    UINT readCommand;
    std::function<void(ModalScript&)> answer;
    Runner run;
};

template <class App>
int RunRead(const Tool& tool, ModalScript& script)
{
    QTextStream out(stdout);
    App app(QString::fromUtf8(tool.appDir));
    if (!app.InitInstance({})) {
        out << "the tool did not start\n";
        return 1;
    }
    auto* frame = app.MainFrame();
    int result = 0;
    if (frame->m_bLinked != 1) {
        out << "not linked: " << script.Messages().join(u' ') << '\n';
        result = 1;
    } else {
        script.Clear();
        tool.answer(script);
        QStringList quiet;
        PortOf(frame)->SetSendObserver([&quiet](const BYTE*, unsigned long, std::chrono::microseconds q) {
            quiet << QString::number(q.count());
        });
        const long long start = Now();
        const bool ran = frame->RunCommand(tool.readCommand);
        const long long end = Now();
        if (CSerial* port = PortOf(frame))
            port->SetSendObserver({});
        out << "read " << start << ' ' << end << '\n';
        out << "quiet " << quiet.join(u' ') << '\n';
        out << "said " << script.Messages().join(u" | ") << '\n';
        if (!ran || !script.Unexpected().isEmpty()) {
            out << "unanswered " << script.Unexpected().join(u" | ") << '\n';
            result = 1;
        }
    }
    app.ExitInstance();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: bench-read orca|lynx|wren PORT BAUD\n";
        return 2;
    }
    const Tool tools[] = {
        {"orca", ORCA_APP_DIR, orca::ID_OPERATION_READ,
         [](ModalScript& s) {
             s.AnswerDialog(kOrcaStationDialog, IDOK, {{kStationCombo, 0}});
             s.AnswerDialog(kOrcaChoiceDialog, IDOK, {{kLadderBox, false}, {kParamsBox, true}});
         },
         RunRead<orca::COrcaApp>},
        {"lynx", LYNX_APP_DIR, lynx::ID_OPERATION_READ,
         [](ModalScript& s) {
             s.AnswerDialog(kLynxStationDialog, IDOK, {{kLynxStationCombo, 0}});
             s.AnswerDialog(kLynxChoiceDialog, IDOK, {{kLadderBox, false}, {kParamsBox, true}});
         },
         RunRead<lynx::CLynxApp>},
        {"wren", WREN_APP_DIR, wren::ID_INV_READ,
         [](ModalScript& s) { s.AnswerDialog(kWrenStationDialog, IDOK, {{kStationCombo, 0}}); },
         RunRead<wren::CWrenApp>},
    };
    const Tool* tool = nullptr;
    for (const Tool& t : tools)
        if (args[1] == QLatin1String(t.name))
            tool = &t;
    if (!tool) {
        QTextStream(stderr) << "unknown tool: " << args[1] << '\n';
        return 2;
    }

    // A profile and hand-over folder of its own, as a fresh user has.
    QTemporaryDir dir;
    AppProfile::UseFile(dir.filePath(QStringLiteral("profile.ini")));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkdir(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    if (!WriteHandOverFile(QStringLiteral("curfile.ini"), {"2", args[2], args[3], "801", "1", "0"})) {
        QTextStream(stderr) << "cannot write the hand-over file\n";
        return 1;
    }

    ModalScript script; // no dialog may wait for a user
    return tool->run(*tool, script);
}
