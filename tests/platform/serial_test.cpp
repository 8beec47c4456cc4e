#include "common/modbus.h"
#include "common/registerruns.h"
#include "platform/serialports.h"
#include "support/linkfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<BYTE> Request(int station, int function, int reg, int word)
{
    std::vector<BYTE> frame {BYTE(station), BYTE(function), BYTE(reg >> 8), BYTE(reg), BYTE(word >> 8), BYTE(word)};
    AppendModbusCrc(frame);
    return frame;
}

using SerialLink = LinkFixture;

TEST_F(SerialLink, ReadsAndWritesRegisters)
{
    drive.SetRegister(1, 0x0102, 0xBEEF);
    auto request = Request(1, 0x03, 0x0102, 1);
    BYTE reply[7] = {};
    ASSERT_EQ(port.Transact(request.data(), 8, reply, 7), ERR_NONE);
    EXPECT_EQ(reply[1], 0x03);
    EXPECT_EQ(reply[2], 2);
    EXPECT_EQ((reply[3] << 8) | reply[4], 0xBEEF);

    request = Request(1, 0x06, 0x0200, 1234);
    BYTE echo[8] = {};
    ASSERT_EQ(port.Transact(request.data(), 8, echo, 8), ERR_NONE);
    EXPECT_TRUE(std::equal(echo, echo + 8, request.begin()));
    EXPECT_EQ(drive.Register(1, 0x0200), 1234);

    // Function 16, three registers.
    std::vector<BYTE> multi {1, 0x10, 0x01, 0x03, 0x00, 0x03, 0x06, 0, 1, 0, 2, 0xFF, 0xFF};
    AppendModbusCrc(multi);
    ASSERT_EQ(port.Transact(multi.data(), multi.size(), echo, 8), ERR_NONE);
    EXPECT_EQ(echo[1], 0x10);
    EXPECT_EQ(drive.Register(1, 0x0103), 1);
    EXPECT_EQ(drive.Register(1, 0x0104), 2);
    EXPECT_EQ(drive.Register(1, 0x0105), 0xFFFF);
}

TEST_F(SerialLink, InjectedFaultsGiveTheirResults)
{
    using Fault = VirtualDrive::Fault;
    struct Case {
        Fault fault;
        int result;
        int replyFunction;
    } cases[] = {
        {{Fault::NoReply}, ERR_TIMEOUT, -1},
        {{Fault::BadCrc}, ERR_CRC, -1},
        {{Fault::WrongFunction}, ERR_DATA, -1},
        {{Fault::Exception, 2}, ERR_NONE, 0x83},
        {{Fault::Slow, 0, kReplyTimeoutMs + 150}, ERR_TIMEOUT, -1},
    };
    for (const Case& c : cases) {
        drive.ClearFaults();
        drive.InjectFault(1, c.fault, 0, 0xFFFF, 1);
        auto request = Request(1, 0x03, 0x0000, 1);
        BYTE reply[7] = {};
        EXPECT_EQ(port.CommandSend(request.data(), 8, reply, 7), c.result) << c.fault.kind;
        if (c.replyFunction >= 0) {
            EXPECT_EQ(reply[1], c.replyFunction) << c.fault.kind;
        }
    }
}

// The first watched exchange that fails loses the link for every watched
// exchange after it, which is refused with its result without going on the
// line; plain exchanges go on as ever. Saying the loss, or opening the
// port again, watches it afresh.
TEST_F(SerialLink, AFailedWatchedExchangeLosesTheLinkForTheWatchedOnes)
{
    constexpr auto watched = CSerial::Watch::Yes;
    auto request = Request(1, 0x03, 0x0000, 1);
    BYTE reply[7] = {};
    drive.InjectFault(1, {VirtualDrive::Fault::BadCrc}, 0, 0xFFFF, 1);
    EXPECT_EQ(port.CommandSendAfter({}, request.data(), 8, reply, 7, watched), ERR_CRC);
    EXPECT_EQ(port.LostResult(), ERR_CRC);
    drive.ClearLog();
    EXPECT_EQ(port.CommandSendAfter({}, request.data(), 8, reply, 7, watched), ERR_CRC);
    EXPECT_TRUE(drive.Log().empty()) << "refused without going on the line";
    EXPECT_EQ(port.Transact(request.data(), 8, reply, 7), ERR_NONE);
    port.ClearLost();
    EXPECT_EQ(port.CommandSendAfter({}, request.data(), 8, reply, 7, watched), ERR_NONE);

    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0, 0xFFFF, 1);
    EXPECT_EQ(port.Transact(request.data(), 8, reply, 7, watched), ERR_TIMEOUT);
    port.Close();
    ASSERT_TRUE(OpenPort(port));
    EXPECT_EQ(port.LostResult(), ERR_NONE);
}

// Each opening is a link of its own, by which a failure finds its port
// again: a Close keeps it (a link dropped over its failure), opening again,
// EndLink (Unlink) and the port's end give it up, and a new port, even at
// the old one's address, never answers for it.
TEST_F(SerialLink, EachOpeningIsALinkOfItsOwn)
{
    const CSerial::LinkId first = port.Link();
    EXPECT_EQ(CSerial::LinkOf(&port), first);
    EXPECT_EQ(CSerial::Holding(first), &port);
    port.Close();
    EXPECT_EQ(CSerial::Holding(first), &port) << "dropped, still the link its failure speaks of";
    ASSERT_TRUE(OpenPort(port));
    const CSerial::LinkId second = port.Link();
    EXPECT_NE(second, first);
    EXPECT_EQ(CSerial::Holding(first), nullptr);
    EXPECT_EQ(CSerial::Holding(second), &port);
    port.EndLink();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(CSerial::Holding(second), nullptr);

    auto unlinked = std::make_unique<CDriveSerial>();
    ASSERT_TRUE(OpenPort(*unlinked));
    const CSerial::LinkId gone = unlinked->Link();
    unlinked.reset();
    const auto linkedAgain = std::make_unique<CDriveSerial>();
    ASSERT_TRUE(OpenPort(*linkedAgain));
    EXPECT_EQ(CSerial::Holding(gone), nullptr);
    EXPECT_EQ(CSerial::Holding(linkedAgain->Link()), linkedAgain.get());
    EXPECT_EQ(CSerial::LinkOf(nullptr), 0u);
    EXPECT_EQ(CSerial::Holding(0), nullptr);
}

// A reply that comes after its time-out must not pass for the answer to the
// next request, which may follow at once.
TEST_F(SerialLink, LateReplyIsDroppedBeforeTheNextRequest)
{
    constexpr int kTimeoutMs = 300;
    port.SetupReadTimeouts(kTimeoutMs, 30);
    drive.SetRegister(1, 0x0000, 11);
    drive.SetRegister(1, 0x0001, 77);
    drive.InjectFault(1, {VirtualDrive::Fault::Slow, 0, kTimeoutMs + kTimeoutMs / 4}, 0x0000, 0x0000, 1);
    auto first = Request(1, 0x03, 0x0000, 1);
    BYTE reply[7] = {};
    ASSERT_EQ(port.CommandSend(first.data(), 8, reply, 7), ERR_TIMEOUT);

    auto next = Request(1, 0x03, 0x0001, 1);
    ASSERT_EQ(port.CommandSend(next.data(), 8, reply, 7), ERR_NONE);
    EXPECT_EQ((reply[3] << 8) | reply[4], 77) << "the late reply carried 11";
}

// Only the addressed station's reply with the request's function (or its
// exception) answers a request; a sound frame of any other is a data error.
TEST_F(SerialLink, RepliesOfOtherStationsOrFunctionsAreDataErrors)
{
    const struct {
        const char* name;
        VirtualDrive::Frame reply; // without CRC
    } cases[] = {
        {"station 2", {2, 0x03, 2, 0, 5}},
        {"function 04", {1, 0x04, 2, 0, 5}},
        {"exception of station 2", {2, 0x83, 2}},
        {"exception of function 06", {1, 0x86, 2}},
    };
    // Set here, read on the drive's thread: the pty orders them, not a lock.
    std::atomic<const VirtualDrive::Frame*> foreign = nullptr;
    drive.AddHandler([&foreign](int, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
        if (request[3] == 0x10)
            return *foreign.load();
        return std::nullopt;
    });
    for (const auto& c : cases) {
        foreign = &c.reply;
        auto request = Request(1, 0x03, 0x0010, 1);
        BYTE reply[7] = {};
        EXPECT_EQ(port.CommandSend(request.data(), 8, reply, 7), ERR_DATA) << c.name;
        auto next = Request(1, 0x03, 0x0011, 1);
        EXPECT_EQ(port.CommandSend(next.data(), 8, reply, 7), ERR_NONE) << "after " << c.name;
    }
}

// Modbus RTU frames are told apart by silence: 3.5 character times (10 bits
// at 9600 baud) between a reply and the next request, also where the tool
// sends without a pause of its own.
TEST_F(SerialLink, RequestsKeepTheSilenceBetweenFrames)
{
    const auto silence = std::chrono::microseconds(35 * 10 * 1000000LL / 9600 / 10);
    for (int reg = 0; reg < 6; ++reg) {
        auto request = Request(1, reg % 2 ? 0x06 : 0x03, reg, 1);
        BYTE reply[8] = {};
        ASSERT_EQ(port.CommandSend(request.data(), 8, reply, reg % 2 ? 8 : 7), ERR_NONE);
    }
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 6u);
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_GE(log[i].received - log[i - 1].answered, silence) << "before request " << i;
}

// One program per port: a second opening, by another tool or the copy
// module's link, is refused with its own message until the first closes.
TEST_F(SerialLink, APortInUseIsRefusedWithItsOwnMessage)
{
    CDriveSerial second;
    EXPECT_FALSE(OpenPort(second));
    EXPECT_EQ(second.LastOpenError(), CSerial::OpenError::InUse);
    const QString text = second.OpenFailureText(QStringLiteral("Can't open the port"));
    EXPECT_TRUE(text.contains(QString::fromStdString(drive.PortPath()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("in use"))) << text.toStdString();

    port.Close();
    ASSERT_TRUE(OpenPort(second));
    EXPECT_EQ(second.LastOpenError(), CSerial::OpenError::None);
    auto request = Request(1, 0x03, 0x0000, 1);
    BYTE reply[7] = {};
    EXPECT_EQ(second.CommandSend(request.data(), 8, reply, 7), ERR_NONE);
}

TEST_F(SerialLink, APortNotPermittedNamesTheOwningGroup)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open every device";
    port.Close();
    const QByteArray path = QByteArray::fromStdString(drive.PortPath());
    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    CDriveSerial serial;
    EXPECT_FALSE(OpenPort(serial));
    EXPECT_EQ(serial.LastOpenError(), CSerial::OpenError::NoPermission);
    EXPECT_TRUE(serial.OpenFailureText(QString()).contains(QStringLiteral("member"))) << serial.OpenFailureText(QString()).toStdString();
    ::chmod(path.constData(), 0620);
}

TEST_F(SerialLink, ShortReplyIsADataError)
{
    drive.AddHandler([](int, const VirtualDrive::Frame&) { return VirtualDrive::Frame {1, 0x03, 4, 0}; });
    auto request = Request(1, 0x03, 0x0000, 2);
    BYTE reply[9] = {};
    EXPECT_EQ(port.CommandSend(request.data(), 8, reply, 9), ERR_DATA);
}

// What a write did is judged from what came back, whatever result the
// exchange gave: its echo was taken, the drive's exception refused, and
// anything else once the request went out (nothing, an answer cut short,
// garbled, or not its echo) may have been taken. A request that never went
// out was not.
TEST_F(SerialLink, AWritesOutcomeIsJudgedFromWhatCameBack)
{
    using Fault = VirtualDrive::Fault;
    const VirtualDrive::Frame single {0x01, 0x06, 0x02, 0x00};
    const VirtualDrive::Frame run {0x01, 0x10, 0x02, 0x00};
    const auto cut = [this](int bytes) {
        return [this, bytes](const VirtualDrive::Frame& write) { drive.DropAnswerOnce(write, {}, bytes); };
    };
    const auto fault = [this](Fault f) {
        return [this, f](const VirtualDrive::Frame&) { drive.InjectFault(1, f, 0x0200, 0x0200, 1); };
    };
    const struct {
        const char* what;
        std::function<void(const VirtualDrive::Frame& write)> arrange;
        WriteOutcome outcome;
        bool drivesTakes;
    } cases[] = {
        {"its echo", [](const VirtualDrive::Frame&) {}, WriteOutcome::Taken, true},
        {"an exception", fault({Fault::Exception, 4}), WriteOutcome::Refused, false},
        {"nothing", [this](const VirtualDrive::Frame& write) { drive.DropAnswerOnce(write); }, WriteOutcome::Unknown,
         true},
        {"cut to 3 bytes", cut(3), WriteOutcome::Unknown, true},
        {"cut to 5 bytes", cut(5), WriteOutcome::Unknown, true},
        {"cut to 6 bytes", cut(6), WriteOutcome::Unknown, true},
        {"cut to 7 bytes", cut(7), WriteOutcome::Unknown, true},
        {"garbled", fault({Fault::BadCrc}), WriteOutcome::Unknown, true},
        {"not its echo", fault({Fault::WrongEcho}), WriteOutcome::Unknown, true},
        {"another function", fault({Fault::WrongFunction}), WriteOutcome::Unknown, true},
        {"a station switched off", [this](const VirtualDrive::Frame&) { drive.SetSwitchedOff(1, true); },
         WriteOutcome::Unknown, false},
    };
    std::uint16_t value = 100;
    for (const auto& c : cases) {
        for (const bool asRun : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (asRun ? ", function 16" : ", function 06"));
            drive.ClearFaults();
            drive.SetSwitchedOff(1, false);
            drive.SetRegister(1, 0x0200, 0);
            c.arrange(asRun ? run : single);
            ++value;
            WriteOutcome outcome = WriteOutcome::NotSent;
            if (asRun)
                WriteRegisterRun(port, 1, 0x0200, std::vector<std::uint16_t> {value}, SendPause::None, &outcome);
            else
                outcome = WriteHoldingRegisterOutcome(port, 1, 0x0200, value);
            EXPECT_EQ(outcome, c.outcome);
            EXPECT_EQ(drive.Register(1, 0x0200), c.drivesTakes ? value : 0);
        }
    }
    drive.ClearFaults();
    drive.SetSwitchedOff(1, false);

    // Refused on the line's lost mark, or on a closed port: nothing went.
    drive.InjectFault(1, {Fault::NoReply}, 0x0300, 0x0300, 1);
    EXPECT_EQ(WriteHoldingRegisterOutcome(port, 1, 0x0300, 1, CSerial::Watch::Yes), WriteOutcome::Unknown);
    EXPECT_EQ(WriteHoldingRegisterOutcome(port, 1, 0x0301, 1, CSerial::Watch::Yes), WriteOutcome::NotSent);
    EXPECT_EQ(drive.Register(1, 0x0301), 0);
    port.Close();
    EXPECT_EQ(WriteHoldingRegisterOutcome(port, 1, 0x0301, 1), WriteOutcome::NotSent);
}

// A drive's thread held up by a loaded machine answers late, not never: its
// answer is waited for past the time-out; a drive that let the request go
// unanswered, or answers late on purpose, still times out.
TEST_F(SerialLink, ALateAnswerOfADriveHeldUpIsNoLostOne)
{
    drive.AddHandler([](int, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
        if (request[1] == 0x03 && request[3] == 0x01)
            std::this_thread::sleep_for(std::chrono::milliseconds(3 * kReplyTimeoutMs));
        return std::nullopt;
    });
    auto heldUp = Request(1, 0x03, 0x0001, 1);
    BYTE reply[7] = {};
    EXPECT_EQ(port.CommandSend(heldUp.data(), 8, reply, 7), ERR_NONE);

    auto request = Request(1, 0x03, 0x0000, 1);
    for (const VirtualDrive::Fault fault : {VirtualDrive::Fault {VirtualDrive::Fault::NoReply},
                                            VirtualDrive::Fault {VirtualDrive::Fault::Slow, 0, 3 * kReplyTimeoutMs}}) {
        drive.InjectFault(1, fault, 0x0000, 0x0000, 1);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(port.CommandSend(request.data(), 8, reply, 7), ERR_TIMEOUT) << fault.kind;
        EXPECT_LT(waited.elapsed(), 10000) << fault.kind << ": waited as for a drive held up";
    }
}

TEST_F(SerialLink, VirtualDriveKeepsBroadcastsSilentAndRefusesUnknownFunctions)
{
    auto broadcast = Request(0, 0x06, 0x0300, 5);
    EXPECT_TRUE(port.Write(broadcast.data(), 8));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    BYTE buffer[16];
    EXPECT_EQ(port.Read(buffer, 8), 0);
    EXPECT_EQ(drive.Register(1, 0x0300), 5);

    auto readAll = Request(0, 0x03, 0x0300, 1);
    EXPECT_EQ(port.CommandSend(readAll.data(), 8, buffer, 7), ERR_TIMEOUT);

    auto unknown = Request(1, 0x05, 0x0000, 0xFF00);
    EXPECT_EQ(port.CommandSend(unknown.data(), 8, buffer, 8), ERR_NONE);
    EXPECT_EQ(buffer[1], 0x85);
    EXPECT_EQ(buffer[2], 1);

    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].reply.empty());
    EXPECT_TRUE(log[1].reply.empty());
    EXPECT_EQ(log[2].request, unknown);
}

TEST_F(SerialLink, ReadLimitOfLynxAndLauncherPurges)
{
    port.Close();
    CDriveSerial limited(CDriveSerial::ReadLimit::Max160);
    ASSERT_TRUE(OpenPort(limited));
    auto request = Request(1, 0x03, 0x0000, 1);
    ASSERT_TRUE(limited.Write(request.data(), 8));
    // The reply is on its way once the drive has logged the request.
    ASSERT_TRUE(DriveLogged(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    BYTE buffer[200];
    EXPECT_EQ(limited.Read(buffer, 161), 0);
    EXPECT_EQ(limited.Read(buffer, 7), 0) << "the reply was purged";
    ASSERT_TRUE(limited.Write(request.data(), 8));
    EXPECT_EQ(limited.Read(buffer, 160), 7);
}

TEST(SerialPort, RefusesBadSettingsAndMissingDevices)
{
    CSerial serial;
    EXPECT_FALSE(serial.InitComm(QStringLiteral("/dev/does-not-exist"), 9600, 8, 0, 1.0));
    EXPECT_FALSE(serial.InitComm(QStringLiteral("/dev/null"), 9600, 8, 0, 1.0)) << "not a terminal";
    EXPECT_FALSE(serial.InitComm(QString(), 9600, 8, 0, 1.0));
    VirtualDrive drive;
    const QString path = QString::fromStdString(drive.PortPath());
    EXPECT_FALSE(serial.InitComm(path, 12345, 8, 0, 1.0));
    EXPECT_FALSE(serial.InitComm(path, 9600, 6, 0, 1.0));
    EXPECT_FALSE(serial.InitComm(path, 9600, 8, 3, 1.0));
    EXPECT_FALSE(serial.InitComm(path, 9600, 8, 0, 1.5));
    EXPECT_TRUE(serial.InitComm(path, 19200, 7, 2, 2.0));
    BYTE reply[8];
    const BYTE request[8] = {};
    serial.Close();
    EXPECT_EQ(serial.CommandSend(request, 8, reply, 8), ERR_TIMEOUT);
}

TEST(SerialPort, EnumeratesDevicePortsInNaturalOrder)
{
    QTemporaryDir root;
    QDir dir(root.path());
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "ttyS3"}) {
        dir.mkpath(QStringLiteral("class/%1").arg(name));
        if (QByteArray(name) != "ttyS3") // a port without a device behind it
            dir.mkpath(QStringLiteral("class/%1/device").arg(name));
        dir.mkpath(QStringLiteral("dev"));
        QFile(dir.filePath(QStringLiteral("dev/%1").arg(name))).open(QIODevice::WriteOnly);
    }
    const QString dev = dir.filePath("dev");
    EXPECT_EQ(EnumerateSerialPorts(dir.filePath("class"), dev),
              QStringList({dev + "/ttyACM1", dev + "/ttyS2", dev + "/ttyS10", dev + "/ttyUSB0"}));
}

} // namespace
