// virtual-drive: serves drives on a pseudo-terminal so a person can try the
// tools without hardware. Prints the port path; Ctrl-C stops it.
#include "testing/virtualcopymodule.h"
#include "testing/virtualdrive.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
constexpr std::size_t kLogEntries = 1000;

// Two digits a byte, padded with a zero and parted by spaces: the bytes 1, 3 and 0x25 give "01 03
// 25", a form --drop-answer accepts as well.
QString Hex(const VirtualDrive::Frame& bytes)
{
    QStringList parts;
    for (const std::uint8_t byte : bytes)
        parts << QStringLiteral("%1").arg(byte, 2, 16, QChar(u'0'));
    return parts.join(u' ');
}

// Each line on the standard input arms one lost answer to the next request
// that starts with prefix; a line holding a number N lets only the answer's
// first N bytes through (an answer cut short). Polls, so that the program
// can end while no line comes.
void ArmDropsFromInput(VirtualDrive& drive, const VirtualDrive::Frame& prefix, const std::atomic<bool>& stop)
{
    // Holds what was read after the last newline, so that a line arriving in two reads is still
    // handled as one.
    std::string pending;
    while (!stop) {
        pollfd pfd {STDIN_FILENO, POLLIN, 0};
        // The 100 ms timeout bounds how long a set stop flag goes unseen. A timeout (0) and a
        // failed poll (-1) both lead back to the test of stop.
        if (::poll(&pfd, 1, 100) <= 0)
            continue;
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0)
            return; // the input ended: no more drops
        pending.append(chunk, std::size_t(n));
        // One read may bring several lines: each is handled and then erased with its newline, and
        // the loop ends when only an unfinished line is left.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            bool cut = false;
            const int kept = QString::fromStdString(pending.substr(0, end)).trimmed().toInt(&cut);
            // "5" keeps five bytes. An empty line, a word, 0 and a negative number all give 0,
            // which stands for losing the whole answer.
            const int keptBytes = cut && kept > 0 ? kept : 0;
            drive.DropAnswerOnce(
                prefix,
                [keptBytes](const VirtualDrive::Frame& request) {
                    // keptBytes is captured by value, because the request that sets this off may
                    // come long after this pass of the loop has ended.
                    if (keptBytes > 0)
                        QTextStream(stdout) << "cut to " << keptBytes << ": " << Hex(request) << Qt::endl;
                    else
                        QTextStream(stdout) << "dropped: " << Hex(request) << Qt::endl;
                },
                keptBytes);
        }
    }
}
} // namespace

// Checks most options first, blocks the signals, starts the drive, applies the settings to each
// station, prints the port and then waits for signals until SIGINT or SIGTERM. Returns 2 for a bad
// option value, 1 when no pseudo-terminal opens and 0 after a normal stop.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virtual-drive"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A Modbus RTU drive on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("series"), QStringLiteral("orca, lynx or wren (default orca)."), QStringLiteral("series"), QStringLiteral("orca")});
    parser.addOption({QStringLiteral("stations"), QStringLiteral("Station numbers, e.g. 1,2,5 (default 1)."), QStringLiteral("list"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("model"),
                      QStringLiteral("The model in 13-00: an Orca model index (default 36), a Lynx model code (default 1205) "
                                     "or a Wren model code (default 1202); "
                                     "the drive starts with that model's factory settings."),
                      QStringLiteral("model")});
    parser.addOption({QStringLiteral("run"), QStringLiteral("Start the drives running toward this frequency command."), QStringLiteral("Hz")});
    parser.addOption({QStringLiteral("comm"),
                      QStringLiteral("Take run and frequency commands from the link (00-02 and 00-05), as the keypad and control panels need.")});
    parser.addOption({QStringLiteral("plc"),
                      QStringLiteral("Take run commands from the programmable logic (00-02 = 3), as the ladder monitor needs.")});
    parser.addOption({QStringLiteral("silent-station"),
                      QStringLiteral("The station SIGUSR2 switches off, and on again (default the last of --stations)."),
                      QStringLiteral("station")});
    parser.addOption({QStringLiteral("copy-module"), QStringLiteral("Also serve a copy module on a second pseudo-terminal.")});
    parser.addOption({QStringLiteral("bench-port"),
                      QStringLiteral("Also serve the same drives on a second pseudo-terminal for another Modbus master "
                                     "(mbpoll), as the drive's own keypad: its writes change them while the tool runs.")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("Print every request received, in hex, on the standard error.")});
    parser.addOption({QStringLiteral("drop-answer"),
                      QStringLiteral("Each line read on the standard input loses the answer to the next request starting "
                                     "with these bytes (\"01 03 25 01\"): the drive acts on it and answers nothing; "
                                     "prints \"dropped: <request>\". A line holding a number N passes on only the "
                                     "answer's first N bytes; prints \"cut to N: <request>\"."),
                      QStringLiteral("hex")});
    parser.setApplicationDescription(parser.applicationDescription()
                                     + QStringLiteral(" SIGUSR1 turns exception replies (code 2) to every request on and off;"
                                                      " SIGUSR2 switches one station (--silent-station) off: it neither acts nor answers; again on."));
    // Ends the program by itself on --help or an unknown option, so the code below sees only
    // options that were declared above.
    parser.process(app);

    const QString seriesName = parser.value(QStringLiteral("series")).toLower();
    DriveSeries series = DriveSeries::Orca;
    if (seriesName == u"lynx")
        series = DriveSeries::Lynx;
    else if (seriesName == u"wren")
        series = DriveSeries::Wren;
    else if (seriesName != u"orca") {
        QTextStream(stderr) << "unknown series: " << seriesName << '\n';
        return 2;
    }
    std::vector<int> stations;
    // Empty items are skipped: "1,,2" gives stations 1 and 2, and a lone comma gives an empty
    // list, which falls back to station 1 below.
    for (const QString& item : parser.value(QStringLiteral("stations")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        // 1 to 247 are the addresses a single Modbus slave can have; 0 is the broadcast address.
        if (!ok || n < 1 || n > 247) {
            QTextStream(stderr) << "bad station: " << item << '\n';
            return 2;
        }
        stations.push_back(n);
    }
    if (stations.empty())
        stations.push_back(1);
    // With --stations 1,2,5 this is 5, unless --silent-station names another one from the list.
    int silentStation = stations.back();
    if (parser.isSet(QStringLiteral("silent-station"))) {
        bool ok = false;
        silentStation = parser.value(QStringLiteral("silent-station")).toInt(&ok);
        if (!ok || std::find(stations.begin(), stations.end(), silentStation) == stations.end()) {
            QTextStream(stderr) << "bad silent station: " << parser.value(QStringLiteral("silent-station"))
                                << " (one of --stations)\n";
            return 2;
        }
    }
    // A Wren drive has no programmable logic to take its runs from.
    if (parser.isSet(QStringLiteral("plc")) && series == DriveSeries::Wren) {
        QTextStream(stderr) << "--plc: a Wren drive has no ladder logic\n";
        return 2;
    }

    // Stays empty without --drop-answer, and then no thread reads the standard input.
    std::optional<VirtualDrive::Frame> dropPrefix;
    if (parser.isSet(QStringLiteral("drop-answer"))) {
        QString hex = parser.value(QStringLiteral("drop-answer"));
        // remove() strips the spaces from hex itself, so the size test below counts digits alone:
        // "01 03" is 4 digits and 2 bytes and passes, while "103" also makes 2 bytes but has 3
        // digits and is refused.
        const QByteArray bytes = QByteArray::fromHex(hex.remove(u' ').toLatin1());
        if (bytes.isEmpty() || bytes.size() * 2 != hex.size()) {
            QTextStream(stderr) << "bad --drop-answer: " << parser.value(QStringLiteral("drop-answer")) << '\n';
            return 2;
        }
        dropPrefix = VirtualDrive::Frame(bytes.begin(), bytes.end());
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1);
    sigaddset(&stopSignals, SIGUSR2);
    // Must come before the drive and the input thread are made. In a thread that left these
    // signals unblocked, SIGUSR1 or SIGUSR2 would take its default action and end the process
    // instead of waiting for sigwait below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the serving thread inherits the mask

    VirtualDrive drive(series, stations);
    if (!drive.IsRunning()) {
        QTextStream(stderr) << "cannot open a pseudo-terminal\n";
        return 1;
    }
    // A drive that serves for hours keeps only its recent frames.
    drive.SetLogLimit(kLogEntries);
    if (parser.isSet(QStringLiteral("model"))) {
        bool ok = false;
        const int model = parser.value(QStringLiteral("model")).toInt(&ok);
        // The model goes into a 16-bit register, hence the upper limit.
        if (!ok || model < 0 || model > 0xFFFF) {
            QTextStream(stderr) << "bad model: " << parser.value(QStringLiteral("model")) << '\n';
            return 2;
        }
        // The model comes first, since it decides which factory settings are restored. The whole
        // step stands before --comm, --plc and --run so that their values go on top of the
        // restored ones.
        for (int s : stations) {
            drive.SetModelIndex(s, model);
            drive.RestoreFactorySettings(s);
        }
    }
    if (parser.isSet(QStringLiteral("comm")))
        for (int s : stations)
            drive.TakeCommandsFromLink(s);
    // Comes after --comm, so when both options are given the run source ends up as the
    // programmable logic.
    if (parser.isSet(QStringLiteral("plc")))
        for (int s : stations)
            drive.SetRegister(s, VirtualDrive::kRunSourceRegister, VirtualDrive::kRunSourcePlc);
    if (parser.isSet(QStringLiteral("run"))) {
        bool ok = false;
        const double hertz = parser.value(QStringLiteral("run")).toDouble(&ok);
        // 655.35 Hz is 65535 in units of 0.01 Hz, the most the 16-bit frequency command can hold.
        if (!ok || hertz < 0 || hertz > 655.35) {
            QTextStream(stderr) << "bad frequency: " << parser.value(QStringLiteral("run")) << '\n';
            return 2;
        }
        for (int s : stations) {
            // 50 Hz is written as 5000. lround is needed because a product such as 1.15 * 100
            // falls just below 115 in binary. The command is in place before the run starts, so
            // the drive has its target from the first moment.
            drive.SetRegister(s, DriveDynamics::kFrequencyCommandRegister, std::uint16_t(std::lround(hertz * 100)));
            drive.SetRunning(s, true);
        }
    }
    // Printed only after the options above are applied, so that whoever waits for this line finds
    // the drives already set up.
    QTextStream(stdout) << QString::fromStdString(drive.PortPath()) << Qt::endl;
    // Declared out here, not inside the if, so that the module lives until main returns.
    std::unique_ptr<VirtualCopyModule> copyModule;
    if (parser.isSet(QStringLiteral("copy-module"))) {
        copyModule = std::make_unique<VirtualCopyModule>();
        QTextStream(stdout) << "copy module: " << QString::fromStdString(copyModule->PortPath()) << Qt::endl;
    }

    if (parser.isSet(QStringLiteral("bench-port")))
        QTextStream(stdout) << "bench port: " << QString::fromStdString(drive.OpenBenchPort()) << Qt::endl;

    // This handler only looks on: it prints the request and returns nullopt, not a reply frame.
    if (parser.isSet(QStringLiteral("log")))
        drive.AddHandler([](int, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
            QString line = QStringLiteral(">");
            for (const std::uint8_t byte : request)
                line += QStringLiteral(" %1").arg(byte, 2, 16, QChar(u'0'));
            QTextStream(stderr) << line << Qt::endl;
            return std::nullopt;
        });

    // Declared before the thread that reads it and joined in endInput before main returns, so the
    // flag outlives its reader.
    std::atomic<bool> stopInput {false};
    std::thread dropInput;
    // std::thread copies its arguments, so the drive and the flag need reference wrappers to be
    // shared; the prefix is copied on purpose.
    if (dropPrefix)
        dropInput = std::thread(ArmDropsFromInput, std::ref(drive), *dropPrefix, std::cref(stopInput));
    // A std::thread destroyed while still joinable terminates the process, so it has to be joined
    // before main returns. Without --drop-answer no thread was started, and join would throw. The
    // wait is short, as the reader's poll times out after 100 ms.
    const auto endInput = [&] {
        stopInput = true;
        if (dropInput.joinable())
            dropInput.join();
    };

    bool refusing = false;
    bool silent = false;
    for (;;) {
        int received = 0;
        // Takes one blocked signal at a time in this thread, so the code below is ordinary code
        // and may lock, allocate and print, which a signal handler may not.
        sigwait(&stopSignals, &received);
        if (received == SIGUSR1) {
            refusing = !refusing;
            QTextStream(stderr) << (refusing ? "exception replies on" : "exception replies off") << Qt::endl;
        } else if (received == SIGUSR2) {
            silent = !silent;
            QTextStream(stderr) << "station " << silentStation << (silent ? " switched off" : " switched on")
                                << Qt::endl;
        } else {
            // Reached by SIGINT and SIGTERM, the two signals of the set not tested above.
            endInput();
            return 0;
        }
        // Both states are applied after either signal. A signal flips just one of the two flags,
        // so the other state is set again to what it already was: switching the station off while
        // refusing is on leaves the exception replies on.
        drive.SetSwitchedOff(silentStation, silent);
        if (refusing)
            drive.InjectFault(-1, {VirtualDrive::Fault::Exception, 2});
        else
            drive.ClearFaults();
    }
}
