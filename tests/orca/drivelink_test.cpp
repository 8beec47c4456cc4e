/*
 * Checks the drive link from the bytes of a request up to the text a user reads. The OrcaRequests
 * tests call the request builders and the reply check without a port, while the OrcaLink tests
 * send through a serial port object to the virtual drive, inject faults there and read its log.
 * Two ways of failing are kept apart: a register write hands its text to the caller, the running
 * check shows it, and ModalScript tells which happened. The station list tests cover parsing,
 * refusal messages and reading a formatted list again.
 */
#include "common/modbus.h"
#include "orca/drivelink.h"
#include "support/linkfixture.h"
#include "testing/modalscript.h"

#include <chrono>

namespace {

TEST(OrcaRequests, BuildersFillTheFrames)
{
    // Eight bytes: station, function, register and count or value with the high byte first, then
    // the CRC with its low byte first.
    BYTE frame[8];
    orca::CDriveLink::BuildReadRequest(1, 0x0000, 1, frame);
    EXPECT_EQ(std::vector<BYTE>(frame, frame + 8), (std::vector<BYTE> {1, 3, 0, 0, 0, 1, 0x84, 0x0A}));
    orca::CDriveLink::BuildWriteRequest(1, 0x0E00, 100, frame);
    EXPECT_EQ(std::vector<BYTE>(frame, frame + 8), (std::vector<BYTE> {1, 6, 0x0E, 0, 0, 0x64, 0x8A, 0xC9}));
    // Only the low 8 bits of station and low 16 of register and value count.
    orca::CDriveLink::BuildWriteRequest(0x102, 0x10E10, -1, frame);
    // 0x102 becomes station 2, 0x10E10 register 0x0E10 and -1 the value 0xFFFF. Six bytes are
    // compared, so the CRC is left out here.
    EXPECT_EQ(std::vector<BYTE>(frame, frame + 6), (std::vector<BYTE> {2, 6, 0x0E, 0x10, 0xFF, 0xFF}));
}

TEST(OrcaRequests, CheckReplyNamesStationAndFailure)
{
    // The result is judged first: 1, 2 and 3 each have a text, 4 fails without one. With result 0
    // the function must equal the 6 passed below; 0x86 is 6 with the exception bit 0x80, and then
    // the code picks the text. Function 0x03 is neither, so it counts as a data error.
    struct Case {
        int result, function, code, station;
        BOOL ok;
        const char* message; // nullptr: no text
    } cases[] = {
        {0, 6, 0, 1, TRUE, nullptr},
        {1, 0, 0, 3, FALSE, "Station NO: 3 CRC parity error !"},
        {2, 0, 0, 5, FALSE, "Station NO: 5 TimeOut !"},
        {3, 0, 0, 5, FALSE, "Station NO: 5 Data error !"},
        {0, 0x86, 1, 7, FALSE, "Station NO: 7 Function code error"},
        {0, 0x86, 2, 7, FALSE, "Station NO: 7 address error"},
        {0, 0x86, 3, 7, FALSE, "Station NO: 7 data error"},
        {0, 0x86, 4, 7, FALSE, "Station NO: 7 register number error"},
        {0, 0x86, 9, 7, FALSE, "Station NO: 7 Data error !"},
        {0, 0x03, 0, 2, FALSE, "Station NO: 2 Data error !"},
        {4, 0, 0, 2, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        ModalScript script;
        // The old text must be gone after every call, on success and on the textless failure as
        // well.
        QString failure = QStringLiteral("stale");
        EXPECT_EQ(orca::CDriveLink::CheckReply(c.result, c.function, c.code, c.station, 6, &failure), c.ok);
        EXPECT_EQ(failure, c.message ? QString::fromLatin1(c.message) : QString()) << c.message;
        EXPECT_EQ(script.Messages(), QStringList {}) << "the caller says it";
    }
}

class OrcaLink : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        // The link under test gets its own port object, which must be connected to the virtual
        // drive after the base fixture is set up.
        link.m_pPort = std::make_unique<CDriveSerial>();
        ASSERT_TRUE(TakeOverLink(*link.m_pPort));
    }
    orca::CDriveLink link;
    ModalScript script;
};

TEST_F(OrcaLink, WriteRegisterToAStation)
{
    QString failure;
    EXPECT_TRUE(link.WriteRegister(1, 0x0104, 500, &failure));
    EXPECT_EQ(drive.Register(1, 0x0104), 500);

    // A failure is told to the caller, who names the station; nothing is shown.
    const std::pair<VirtualDrive::Fault, const char*> faults[] = {
        {{VirtualDrive::Fault::NoReply}, "TimeOut !"},
        {{VirtualDrive::Fault::Exception, 2}, "Communication Error."},
        {{VirtualDrive::Fault::WrongEcho}, "Communication Error."},
    };
    for (const auto& [fault, text] : faults) {
        // The fault covers all registers but just one request, so each row meets its own fault and
        // no leftover of the row before.
        drive.InjectFault(1, fault, 0, 0xFFFF, 1);
        EXPECT_FALSE(link.WriteRegister(1, 0x0104, 1, &failure));
        EXPECT_EQ(failure, text);
    }
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(OrcaLink, BroadcastSendsOneFrameAndReadsNothing)
{
    const auto start = std::chrono::steady_clock::now();
    QString failure;
    EXPECT_TRUE(link.WriteRegister(0, 0x0200, 5000, &failure));
    // No reply ends a broadcast, so the write itself has to hold the line for at least 100 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // Without a reply nothing else shows that the frame has arrived, so the log is read only after
    // this holds.
    ASSERT_TRUE(DriveLogged(1));
    const auto log = drive.Log();
    ASSERT_EQ(log.size(), 1u);
    // Station 0, function 6, register 0x0200 and 5000, which is 0x1388.
    std::vector<BYTE> expected {0, 6, 2, 0, 0x13, 0x88};
    AppendModbusCrc(expected);
    EXPECT_EQ(log[0].request, expected);
    EXPECT_TRUE(log[0].reply.empty());
    EXPECT_EQ(drive.Register(1, 0x0200), 5000);
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(OrcaLink, RunningCheckFailsClosed)
{
    // A stopped drive that answers is the one case that gives FALSE, and it shows nothing.
    EXPECT_FALSE(link.IsDriveRunning(1));
    EXPECT_TRUE(script.Messages().isEmpty());

    drive.SetRunning(1, true);
    EXPECT_TRUE(link.IsDriveRunning(1));
    EXPECT_EQ(script.LastMessage(), "INV is running,please stop it first.");

    // A status that cannot be read refuses the write too.
    drive.SetRunning(1, false);
    const struct {
        VirtualDrive::Fault fault;
        const char* message;
    } cases[] = {
        {{VirtualDrive::Fault::BadCrc}, "CRC parity error !"},
        // A reply of another function answers no request of ours.
        {{VirtualDrive::Fault::WrongFunction}, "Data error !"},
        {{VirtualDrive::Fault::Exception, 4}, "Communication Error."},
        // The stopped state in a reply counting two registers is no state.
        {{VirtualDrive::Fault::WrongEcho}, "Communication Error."},
    };
    for (const auto& c : cases) {
        // The fault sits on register 0x2520 alone, the one the check reads. The drive is stopped,
        // so TRUE can come only from the failed read.
        drive.InjectFault(1, c.fault, 0x2520, 0x2520, 1);
        EXPECT_TRUE(link.IsDriveRunning(1)) << c.message;
        EXPECT_EQ(script.LastMessage(), c.message);
    }
}

TEST_F(OrcaLink, ExceptionReplyReachesCheckReply)
{
    drive.InjectFault(1, {VirtualDrive::Fault::Exception, 2}, 0, 0xFFFF, 1);
    BYTE request[8];
    orca::CDriveLink::BuildWriteRequest(1, 0x0100, 1, request);
    BYTE reply[8] = {};
    // An exception reply has to come back as result 0 with its bytes in the buffer. Any other
    // result would make CheckReply pick a transport text instead of the address error expected
    // below.
    const int result = link.m_pPort->Transact(request, 8, reply, 8);
    QString failure;
    EXPECT_FALSE(orca::CDriveLink::CheckReply(result, reply[1], reply[2], 1, 6, &failure));
    EXPECT_EQ(failure, "Station NO: 1 address error");
}

TEST(OrcaRequests, PasswordQueryNeverLocks)
{
    // No port is given to this link; the query still answers 0 and leaves the flag at 0.
    orca::CDriveLink link;
    int locked = 0;
    EXPECT_EQ(link.QueryStationPassword(3, &locked), 0);
    EXPECT_EQ(locked, 0);
}

} // namespace

namespace {

TEST(OrcaStationList, ParsesListsAndRefusesBadOnes)
{
    const char* const form = "The station number must be 1 to 32: single or specified range separated by ',', e.g.: "
                             "1,3,5-12 !";
    const char* const tooBig = "The station number can not be more than 32!";
    const char* const order = "The station number before '-' must be less than after '-' !";
    const char* const repeat = "The station number can not be repeat!";
    // The rows also fix the order of the checks: form first, then the order of a range, then the
    // limit of 32. So the twenty-digit start of a range ending in 5 is reported as out of order,
    // and such numbers must not wrap round into valid ones.
    struct Case {
        const char* text;
        std::vector<int> stations;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"1,3,5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}, nullptr},
        {"5-5", {5}, nullptr},
        {"", {}, nullptr},
        {"1,2,", {1, 2}, nullptr}, // a comma at the very end ends the list
        {"32", {32}, nullptr},
        // Leading zeros change no number, in any item.
        {"01", {1}, nullptr},
        {"000001", {1}, nullptr},
        {"000001,2", {1, 2}, nullptr},
        {"1-000003", {1, 2, 3}, nullptr},
        // No list: never read as a joined or a shorter one.
        {"1 2", {}, form},
        {" 7, 8", {}, form},
        {"1,,2", {}, form},
        {",1", {}, form},
        {",", {}, form},
        {"1,2,,", {}, form},
        {"-5", {}, form},
        {"+5", {}, form},
        {"1-", {}, form},
        {"1-2-3", {}, form},
        {"1;2", {}, form},
        {"3a", {}, form},
        {"33, 2", {}, form}, // the form is judged before any number
        // Station 0 is every drive at once: no list names it.
        {"0", {}, form},
        {"0-3", {}, form},
        {"12-5", {}, order},
        {"3-1", {}, order},
        {"99999999999999999999-5", {}, order},
        {"33", {}, tooBig},
        {"30-33", {}, tooBig},
        {"99999999999999999999,1", {}, tooBig},
        {"1-99999999999999999999", {}, tooBig},
        {"1,1", {}, repeat},
        {"01,1", {}, repeat},
        {"2,1-3", {}, repeat},
    };
    for (const Case& c : cases) {
        ModalScript script;
        std::vector<int> stations;
        EXPECT_EQ(orca::CDriveLink::ParseStationList(&stations, QString::fromLatin1(c.text)), c.message ? FALSE : TRUE)
            << c.text;
        // A refused list leaves no stations behind, not even the good items before the bad one.
        EXPECT_EQ(stations, c.stations) << c.text;
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList {}) << c.text;
        // What the panes and the dialogs show of a list reads back as the list.
        std::vector<int> again;
        // Refused rows pass here too, because an empty list formats to a text that reads back as
        // empty.
        EXPECT_EQ(ReadStationList(FormatStationList(stations), &again), StationListFault::None) << c.text;
        EXPECT_EQ(again, stations) << c.text;
    }
}

TEST(OrcaStationList, AppendsToWhatTheListHolds)
{
    std::vector<int> stations {4};
    EXPECT_TRUE(orca::CDriveLink::ParseStationList(&stations, QStringLiteral("1-2")));
    // New stations go behind the old ones in the order typed; nothing is sorted.
    EXPECT_EQ(stations, (std::vector<int> {4, 1, 2}));
    ModalScript script;
    // "4" is a good list by itself. It is refused because the vector already holds 4, and the
    // refusal empties the vector, earlier stations included.
    EXPECT_FALSE(orca::CDriveLink::ParseStationList(&stations, QStringLiteral("4")));
    EXPECT_TRUE(stations.empty());
}

} // namespace
