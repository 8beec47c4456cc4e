// stop_sweep: presses STOP in the polling windows of one tool, under a real
// X server, at moments from a lost poll's request to its message's close,
// and says of each press whether the drive took it, a message said it was
// not sent, or it was lost. One tool per process: its resource bundle is
// the process's.
#include "messages.h"
#include "sweep.h"
#include "tools.h"

#include "common/handover.h"
#include "platform/modalhook.h"
#include "platform/profile.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <thread>
#include <unistd.h>

namespace {

// Turns from:to:step into the list of moments, both ends included, or gives nullopt when the text
// does not fit. For example, 0.3:1.3:0.1 gives the eleven values 0.3, 0.4 and so on up to 1.3.
std::optional<std::vector<double>> ParseOffsets(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const double from = parts[0].toDouble(&ok[0]);
    const double to = parts[1].toDouble(&ok[1]);
    const double step = parts[2].toDouble(&ok[2]);
    // A step of zero or less would keep the loop below from reaching its end, and the ratio limit
    // keeps a tiny step from filling a huge list: 0:1:0.001 still passes, 0:2:0.001 does not.
    if (!ok[0] || !ok[1] || !ok[2] || step <= 0 || from < 0 || to < from || (to - from) / step > 1000)
        return std::nullopt;
    std::vector<double> offsets;
    // Each value is computed from its index, so rounding errors do not add up over the steps. The
    // 1e-9 keeps the last moment when floating point puts it a hair above the end, and the
    // rounding leaves whole milliseconds.
    for (int i = 0; from + i * step <= to + 1e-9; ++i)
        offsets.push_back(std::round((from + i * step) * 1000) / 1000);
    return offsets;
}

// The tool's profile and hand-over folder of its own, as a fresh user's.
bool OwnFolders(const QTemporaryDir& home)
{
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    // mkdir also fails when the folder already exists, so a temporary folder can be set up only
    // once.
    if (!home.isValid() || !QDir().mkdir(runtime))
        return false;
    // The runtime folder is for its owner alone, as the XDG convention asks of XDG_RUNTIME_DIR.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    AppProfile::UseFile(home.filePath(QStringLiteral("profile.ini")));
    return true;
}

// The sweep's launch: this process is the tool the launcher starts, linked
// to the port by its hand-over file, till its input ends. It says when it
// has started, then every key the tool took and any dialog nobody answered.
int Launched(SweepTool& tool, const QString& port)
{
    QTextStream out(stdout);
    QTemporaryDir home;
    HandOverFile handOver;
    handOver.mode = HandOverConnect;
    handOver.port = port;
    handOver.baud = 9600;
    handOver.dataBits = 8;
    handOver.stopBits = 1;
    handOver.station = 1;
    // The order counts: OwnFolders points the environment at the fresh folders before the
    // hand-over file is written, and a failure there skips the writing.
    if (!OwnFolders(home) || !WriteHandOverFile(QStringLiteral("curfile.ini"), FormatHandOverFile(handOver))) {
        out << "launch failed: no hand-over file" << Qt::endl;
        return 2;
    }
    const ToolKeyLog keys;
    ModalScript script;
    QString why;
    // From here the tool watches the user's input: what was typed before
    // this process could read it counts as made before the start.
    out << "watching" << Qt::endl;
    // Taken after the line above is out, so the keys reported at the end are those the tool got
    // from the start of its launch onwards.
    const ToolKeyLog::Clock::time_point begun = ToolKeyLog::Clock::now();
    if (!tool.Launch(&why)) {
        out << "launch failed: " << why << Qt::endl;
        tool.Exit();
        return 2;
    }
    out << "launched" << Qt::endl;
    // read blocks, so it has a thread of its own while the main thread runs the event loop. The
    // bytes are thrown away; only the end of the input, or a read error, matters.
    std::thread input([] {
        char byte = 0;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
        }
        // Posted to the application's thread, where the loop to be ended is running.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
    });
    QApplication::exec();
    // If the loop ends for another reason, this still waits until the input is closed.
    input.join();
    for (const ToolKeyLog::Key& key : keys.Between(begun, ToolKeyLog::Clock::now()))
        out << "taken: " << key.what << Qt::endl;
    for (const QString& unexpected : script.Unexpected())
        out << "unanswered: " << unexpected << Qt::endl;
    tool.Exit();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sweeps the moments of a STOP press around a lost poll answer."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("tool"), QStringLiteral("wren, lynx or orca."), QStringLiteral("tool")});
    parser.addOption({QStringLiteral("short"), QStringLiteral("The control panel alone, by click and keys, 0.3 to 1.3 s.")});
    parser.addOption({QStringLiteral("window"),
                      QStringLiteral("control, control+status, keypad, graph, ladder (behind the monitor's poll), start "
                                     "(behind the monitor's start), write (the Write's messages, from both views), away (keys "
                                     "at another program as the monitor runs), back (the monitor's question met on coming back), "
                                     "boxes (a message under a hand at another program), aside (the Stop's keys at the tool after "
                                     "a click on a window that takes no keyboard), launch (keys at another program as the tool "
                                     "starts), follow (keys by the pointer as the monitor starts) or next (the next keys after a "
                                     "dialog answered back at the tool) (repeatable)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("way"),
                      QStringLiteral("click, keys, list, list+keys, toolbar, shortcut, menu, letters, elsewhere, "
                                     "elsewhere-pointer, away-click, away-activate, away-pointer, back-title, back-alt-tab, back-save, "
                                     "box-return, box-click, aside-override, aside-no-input, aside-desktop, launch-keys, "
                                     "follow-keys, next-click, next-title or next-alt-tab (repeatable)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("offsets"), QStringLiteral("from:to:step in seconds after the failed request."),
                      QStringLiteral("range")});
    parser.addOption({QStringLiteral("gaps"), QStringLiteral("ms between a menu's letters, e.g. 0,50,150 (default 0,20,50,80,110,150)."),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("stations"),
                      QStringLiteral("Stations linked for the ladder's windows: 1 or 1,2 (repeatable; default both)."),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("answer"),
                      QStringLiteral("lost or cut (repeatable): every moment with each; default the one and the other in turn."),
                      QStringLiteral("how")});
    QCommandLineOption launched(QStringLiteral("launched"), QStringLiteral("The sweep's own: run as the tool the launcher starts."),
                                QStringLiteral("port"));
    launched.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(launched);
    // Ends the process by itself for --help and for options it does not know, so nothing below
    // runs then.
    parser.process(app);

    if (QGuiApplication::platformName() != u"xcb") {
        err << "stop_sweep needs the X11 platform (QT_QPA_PLATFORM=xcb and DISPLAY), not "
            << QGuiApplication::platformName() << Qt::endl;
        return 2;
    }
    std::unique_ptr<SweepTool> tool = MakeSweepTool(parser.value(QStringLiteral("tool")));
    if (!tool) {
        err << "--tool wren, lynx or orca" << Qt::endl;
        return 2;
    }
    // Branches off before the sweep's own options are read and before a virtual drive is made: the
    // launched process uses the port it was given.
    if (parser.isSet(launched))
        return Launched(*tool, parser.value(launched));
    SweepOptions options;
    options.shortForm = parser.isSet(QStringLiteral("short"));
    options.windows = parser.values(QStringLiteral("window"));
    options.ways = parser.values(QStringLiteral("way"));
    if (parser.isSet(QStringLiteral("offsets"))) {
        const auto offsets = ParseOffsets(parser.value(QStringLiteral("offsets")));
        if (!offsets) {
            err << "--offsets from:to:step, e.g. 0.3:1.3:0.1" << Qt::endl;
            return 2;
        }
        options.offsets = *offsets;
    }
    if (parser.isSet(QStringLiteral("gaps"))) {
        // An empty entry fails as well, since toInt refuses it: 0,,50 is an error, while 0,50,150
        // gives three gaps. Without the option the list stays empty.
        for (const QString& gap : parser.value(QStringLiteral("gaps")).split(u',')) {
            bool ok = false;
            const int ms = gap.toInt(&ok);
            if (!ok || ms < 0 || ms > 2000) {
                err << "--gaps: ms between 0 and 2000, e.g. 0,50,150" << Qt::endl;
                return 2;
            }
            options.gaps.push_back(ms);
        }
    }
    options.stations = parser.values(QStringLiteral("stations"));
    for (const QString& stations : options.stations) {
        if (stations != u"1" && stations != u"1,2") {
            err << "--stations 1 or 1,2" << Qt::endl;
            return 2;
        }
    }
    options.answers = parser.values(QStringLiteral("answer"));
    for (const QString& answer : options.answers) {
        if (answer != u"lost" && answer != u"cut") {
            err << "--answer lost or cut" << Qt::endl;
            return 2;
        }
    }

    QTemporaryDir home;
    // Has to come before the tool starts, so that it finds the temporary profile and folders and
    // not the user's.
    if (!OwnFolders(home)) {
        err << "cannot make a temporary folder" << Qt::endl;
        return 2;
    }

    // Two stations: the ladder's windows link one, or both.
    VirtualDrive drive(tool->Series(), {1, 2});
    if (!drive.IsRunning()) {
        err << "cannot open a pseudo-terminal" << Qt::endl;
        return 2;
    }
    drive.SetLogLimit(20000);
    // RUN and STOP come from the link.
    drive.TakeCommandsFromLink(1);

    // Before the tool: it sees the keys its filters let by.
    const ToolKeyLog keys;
    ModalScript script; // answers the set-up's dialogs; off while the cases run
    QString why;
    // Linking is tried only after a successful start. A failed start may leave its reason in why;
    // a failed link gets the general text below.
    if (!tool->Start(script, &why) || !tool->Link(script, QString::fromStdString(drive.PortPath()))) {
        err << "set-up failed: " << (why.isEmpty() ? QStringLiteral("the tool did not link") : why) << Qt::endl;
        for (const QString& unexpected : script.Unexpected())
            err << "  unanswered: " << unexpected << Qt::endl;
        tool->Exit();
        return 2;
    }
    SetModalHook(nullptr); // the failures' messages show on the screen
    // Made after the set-up, so dialogs that came and went during it are not in the log.
    MessageLog messages;

    Sweep sweep(*tool, drive, script, messages, keys, options);
    int code = 0;
    // The cases run beside the main thread, which must stay in its event loop to keep the tool's
    // windows alive. The result needs no lock, because it is read only after the join.
    std::thread cases([&] {
        code = sweep.Run();
        // Queued, so the request also holds if the cases finish before exec has begun: the loop
        // then meets it as soon as it runs. A direct exit call would be lost at that point.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
    });
    QApplication::exec();
    cases.join();
    // From here the script answers again, so a box that opens while the tool exits does not wait
    // for a user.
    SetModalHook(&script);
    tool->Exit();
    return code;
}
