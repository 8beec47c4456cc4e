#pragma once
// An Orca main frame linked to two virtual drives (stations 1 and 2) with a
// project of the shipped tables as its current document. Each test ends
// with no box or dialog unanswered and no transfer left half done.
#include "common/progressdlg.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "support/testproject.h"
#include "support/testtimeouts.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <gtest/gtest.h>

class LinkedOrcaFrame : public ::testing::Test {
protected:
    LinkedOrcaFrame()
        : drive(DriveSeries::Orca, {1, 2})
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(drive.IsRunning());
        ASSERT_TRUE(frame.LoadFrame(128));
        frame.m_nShownView = 1;
        frame.m_Stations = {1, 2};
        frame.m_bLinked = 1;
        frame.m_nControlMode = 0;
        frame.m_nParam1306 = 1;
        CDriveSerial& port = frame.CreatePort();
        ASSERT_TRUE(port.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        port.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        frame.m_Context.m_pCurrentDoc = &project;
    }

    void TearDown() override
    {
        delete frame.m_pParamFrame;
        frame.m_Context.m_pCurrentDoc = nullptr;
        EXPECT_EQ(script.Unexpected(), QStringList {});
        EXPECT_FALSE(frame.m_pProgressDlg->isVisible());
        EXPECT_EQ(frame.m_bDriveRead, 0);
        EXPECT_EQ(frame.m_bTransferring, 0);
    }

    VirtualDrive drive;
    ModalScript script;
    TestProject project;
    orca::CMainFrame frame;
};
