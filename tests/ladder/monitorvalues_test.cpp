// What the online monitor reads every 800 ms besides the element states:
// the drive status, the blocks' current values and their operands, with
// the F blocks' range read at the start.
#include "common/driveserial.h"
#include "support/ladderviewfixture.h"
#include "support/testtimeouts.h"
#include "testing/virtualdrive.h"

namespace {

class LadderMonitorValues : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        ASSERT_TRUE(port.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        port.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        host.port = &port;
        view->m_nMonitorStation = 1;
        g_bCommFailure = 0;
    }
    void TearDown() override
    {
        g_bCommFailure = 0;
        LadderViewFixture::TearDown();
    }
    // Bytes from 1 on of a record.
    static void Record(std::span<BYTE> record, std::initializer_list<BYTE> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
    }

    VirtualDrive drive;
    CDriveSerial port;
};

TEST_F(LadderMonitorValues, StatusCurrentValuesAndOperandsFromTheDrive)
{
    LadderProgram& p = Program();
    p.m_Program[0] = LineOf("I01---------7T01");
    p.m_Program[1] = LineOf("I02---------7T02");
    p.m_Program[2] = LineOf("I03---------7C01");
    p.m_Program[3] = LineOf("I04---------7F01");
    p.m_Program[4] = LineOf("I05---------AS01");
    Record(p.m_TimerBlocks[0], {0x71, 0x00, 0x50, 'L', 'o', 0, 0x71, 0x00, 0x20, 0}); // two stages, 5.0 s and 2.0 s
    Record(p.m_TimerBlocks[1], {0x11, 0x00, 0x30, 'L', 'o', 0});                     // 3.0 s
    Record(p.m_CounterBlocks[0], {0x10, 0xB1, 0x00, 0x00});                          // preset: T1's value
    Record(p.m_FBlocks[0], {0xD3, 0x00, 0x00, 0x00, 0x15, 0x00});                    // Set V3, Seg 15.00 Hz
    Record(p.m_AsBlocks[0], {0x30, 0x01, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00}); // C1 + 12 - 0

    drive.SetRegister(1, 0x0102, 600);  // 60.0 Hz
    drive.SetRegister(1, 0x000C, 1000); // 100.0 %
    drive.SetRegister(1, 0x000D, 0);
    drive.SetRegister(1, 0x2520, 0x0002); // stopped, reverse
    drive.SetRegister(1, 0x2523, 4000);
    drive.SetRegister(1, 0x2527, 123);
    drive.SetRegister(1, 0x252C, 500); // AI1 5.00 V
    drive.SetRegister(1, 0x0C1B, 456); // output torque 45.6 %, beyond the status block
    drive.SetRegister(1, 0xA203, 7);   // T1, its second stage 9
    drive.SetRegister(1, 0xA204, 9);
    drive.SetRegister(1, 0xA208, 5);   // T2, and a register it does not use
    drive.SetRegister(1, 0xA209, 6);
    drive.SetRegister(1, 0xA22B, 4);   // C1
    drive.SetRegister(1, 0xA294, 16);  // AS1

    ASSERT_EQ(view->ReadFreqLimits(1), 1);
    std::vector<int> reads;
    for (const auto& entry : drive.Log())
        reads.push_back((entry.request[2] << 8) | entry.request[3]);
    EXPECT_EQ(reads, (std::vector<int> {0x0102, 0x000C})) << "the maximum frequency first";
    EXPECT_EQ(view->m_nFreqUpperLimit, 6000) << "60.00 Hz";
    EXPECT_EQ(view->m_nFreqLowerLimit, 0);

    view->PollDriveStatus();
    EXPECT_EQ(view->m_bFRunning, 0);
    EXPECT_EQ(view->m_bFDirection, 1);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[0], 40.0f);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[4], 12.3f);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[5], 45.6f);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[6], 5.0f);
    EXPECT_EQ(view->m_SimTimers[0].value, 7);
    EXPECT_EQ(view->m_SimTimers[0].value2, 9) << "a two-stage timer gets both values";
    EXPECT_EQ(view->m_SimTimers[1].value, 5);
    EXPECT_EQ(view->m_SimTimers[1].value2, 0) << "other timers only the current value";
    EXPECT_EQ(view->m_SimCounters[0].count, 4);
    EXPECT_EQ(view->m_SimAs[0].result, 16);

    view->PollBlockValues();
    EXPECT_EQ(view->m_SimTimers[0].preset1, 50);
    EXPECT_EQ(view->m_SimTimers[0].preset2, 20);
    EXPECT_EQ(view->m_SimCounters[0].preset, 7) << "T1's current value";
    EXPECT_EQ(view->m_SimF[0].set, 3000) << "5.00 V of AI1 is half the 60.00 Hz upper limit";
    EXPECT_EQ(view->m_SimF[0].seg, 1500);
    EXPECT_EQ(view->m_SimAs[0].v1, 4);
    EXPECT_EQ(view->m_SimAs[0].v2, 12);
    EXPECT_EQ(g_bCommFailure, 0);

    // A request that fails only counts; the value read before stays.
    drive.InjectFault(1, {PtyFrameServer::Fault::NoReply});
    view->PollDriveStatus();
    EXPECT_EQ(g_bCommFailure, 1);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[0], 40.0f);
    EXPECT_EQ(view->ReadFreqLimits(1), 0);
}

} // namespace
