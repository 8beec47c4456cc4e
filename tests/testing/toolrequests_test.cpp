// The drive's framing of what the tools really send: every request of a
// link, a Read and a Write of each tool, fed to the framer one byte at a
// time as a line delivers them, comes out whole and as it was sent, also the
// requests in which a run of bytes passes a CRC of its own (Orca's link reads
// 0x0002: 01 03 00 02 00 01 25 CA, whose 03 00 02 00 01 is one).
#include "common/handover.h"
#include "common/modbus.h"
#include "lynx/commandids.h"
#include "lynx/lynxapp.h"
#include "lynx/mainframe.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcaapp.h"
#include "support/toolappfixture.h"
#include "testing/modbusframing.h"
#include "testing/requestframer.h"
#include "testing/virtualdrive.h"
#include "wren/commandids.h"
#include "wren/mainframe.h"
#include "wren/wrenapp.h"

#include <algorithm>

namespace {

using LineFrame = RequestFramer::Frame;

// 10 bits at 9600 baud.
constexpr auto kCharacterTime = std::chrono::microseconds(1042);
// The tools' choice of what to transfer, and their questions.
constexpr int kTransferLadderBox = 1298;
constexpr int kTransferParamsBox = 1299;
constexpr int kQuestionDialog = 775;

// Whether a run inside the request, ending before it does, is a whole
// request by itself: a framer taking the first run that completes would take
// it and lose the request.
bool HoldsAnInnerRequest(const LineFrame& request)
{
    for (std::size_t from = 1; from + 4 < request.size(); ++from) {
        const auto rest = std::span<const std::uint8_t>(request).subspan(from);
        const int length = ModbusRequestLength(rest);
        for (std::size_t end = 4; end < rest.size(); ++end)
            if ((length == kLengthByCrc || length == int(end)) && HasModbusCrc(int(end), rest.data()))
                return true;
    }
    return false;
}

QString HexOf(const LineFrame& frame) { return QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())).toHex(' '); }

// Feeds the requests to one framer a byte at a time, a character apart, with
// 3.5 characters between requests (or a silence the drive tells apart); each
// must come out when its last byte is in, as it was sent, stamped with its
// first byte's time.
void ExpectEachFramedWhole(const std::vector<LineFrame>& requests, bool quietBetween)
{
    RequestFramer framer(ModbusRequestLength);
    RequestFramer::Clock::time_point t {};
    for (const LineFrame& request : requests) {
        SCOPED_TRACE(HexOf(request).toStdString());
        if (quietBetween)
            framer.LineQuiet();
        t += kCharacterTime * 7 / 2;
        const auto first = t;
        LineFrame taken;
        RequestFramer::Clock::time_point received;
        for (std::size_t i = 0; i < request.size(); ++i, t += kCharacterTime) {
            framer.Append(std::span(request).subspan(i, 1), t);
            const bool got = framer.Take(&taken, &received);
            ASSERT_EQ(got, i + 1 == request.size()) << "after byte " << i + 1;
        }
        EXPECT_EQ(taken, request);
        EXPECT_EQ(received, first);
        EXPECT_EQ(framer.Pending(), 0u);
    }
}

class ToolRequests : public ToolAppFixture {
protected:
    ToolRequests()
        : ToolAppFixture(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"))
    {
    }

    // The requests a drive of the series got while the tool linked to it
    // as the launcher hands a link over, read it and wrote it back.
    template <class App>
    std::vector<LineFrame> LinkReadWrite(const char* appDir, DriveSeries series, UINT read, UINT write)
    {
        VirtualDrive drive(series, {1});
        EXPECT_TRUE(WriteHandOverFile(QStringLiteral("curfile.ini"),
                                      {"2", QString::fromStdString(drive.PortPath()), "9600", "801", "1", "0"}));
        App app(QString::fromUtf8(appDir));
        EXPECT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.MainFrame()->m_bLinked, 1) << script.Messages().join(u'\n').toStdString();
        EXPECT_TRUE(app.MainFrame()->RunCommand(read));
        EXPECT_TRUE(app.MainFrame()->RunCommand(write));
        app.ExitInstance();
        std::vector<LineFrame> requests;
        for (const VirtualDrive::LogEntry& entry : drive.Log())
            requests.push_back(entry.request);
        return requests;
    }

    void ExpectFramedWhole(const std::vector<LineFrame>& requests)
    {
        EXPECT_EQ(script.Unexpected(), QStringList {});
        ASSERT_GT(requests.size(), 40u);
        for (const bool quietBetween : {false, true})
            ExpectEachFramedWhole(requests, quietBetween);
    }

    // The dialogs of a Read and a Write of the ladder program and the
    // parameters, every question answered with OK.
    void AnswerTransfers(int readStation, int readStationCombo, int writeStation, const ModalScript::Fills& writeFills,
                         int choice)
    {
        script.AnswerDialog(readStation, IDOK, {{readStationCombo, 0}});
        if (writeStation != readStation)
            script.AnswerDialog(writeStation, IDOK, writeFills);
        if (choice)
            script.AnswerDialog(choice, IDOK, {{kTransferLadderBox, true}, {kTransferParamsBox, true}});
        script.AnswerDialog(kQuestionDialog, IDOK);
    }
};

TEST_F(ToolRequests, OrcaLinkReadAndWriteAreFramedWholeByteByByte)
{
    AnswerTransfers(208, 1025, 144, {{1034, QStringLiteral("1")}}, 5776);
    const auto requests = LinkReadWrite<orca::COrcaApp>(ORCA_APP_DIR, DriveSeries::Orca, orca::ID_OPERATION_READ,
                                                        orca::ID_OPERATION_WRITE);
    EXPECT_EQ(script.LastMessage(), QStringLiteral("Write successful !"));
    const LineFrame runSourceRead {0x01, 0x03, 0x00, 0x02, 0x00, 0x01, 0x25, 0xCA};
    EXPECT_TRUE(HoldsAnInnerRequest(runSourceRead));
    EXPECT_TRUE(std::ranges::find(requests, runSourceRead) != requests.end());
    ExpectFramedWhole(requests);
}

TEST_F(ToolRequests, LynxLinkReadAndWriteAreFramedWholeByteByByte)
{
    AnswerTransfers(284, 1316, 284, {}, 291);
    const auto requests = LinkReadWrite<lynx::CLynxApp>(LYNX_APP_DIR, DriveSeries::Lynx, lynx::ID_OPERATION_READ,
                                                        lynx::ID_OPERATION_WRITE);
    EXPECT_EQ(script.Messages().value(0), QStringLiteral("读成功!"));
    EXPECT_EQ(script.LastMessage(), QStringLiteral("写完成!"));
    ExpectFramedWhole(requests);
}

TEST_F(ToolRequests, WrenLinkReadAndWriteAreFramedWholeByteByByte)
{
    AnswerTransfers(172, 1025, 144, {{1034, QStringLiteral("1")}}, 0);
    const auto requests = LinkReadWrite<wren::CWrenApp>(WREN_APP_DIR, DriveSeries::Wren, wren::ID_INV_READ,
                                                        wren::ID_INV_WRITE);
    EXPECT_EQ(script.LastMessage(), QStringLiteral("Write successful!"));
    EXPECT_TRUE(std::ranges::any_of(requests, HoldsAnInnerRequest));
    ExpectFramedWhole(requests);
}

} // namespace
