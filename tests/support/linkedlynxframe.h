#pragma once
// A Lynx main frame linked to two virtual Lynx drives (stations 1 and 2)
// through the tool's serial port, with a new project of the shipped
// PARAM.DAT shown in the parameter list. Each test ends with no box or
// dialog unanswered and no transfer left half done.
#include "common/driveserial.h"
#include "common/progressdlg.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "support/testtimeouts.h"
#include "support/toolappfixture.h"
#include "testing/virtualdrive.h"

class LinkedLynxFrame : public ToolAppFixture {
protected:
    LinkedLynxFrame()
        : ToolAppFixture(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"))
        , drive(DriveSeries::Lynx, {1, 2})
    {
    }

    void SetUp() override
    {
        ToolAppFixture::SetUp();
        ASSERT_TRUE(drive.IsRunning());
        frame = std::make_unique<lynx::CMainFrame>();
        frame->m_strAppDir = QStringLiteral(LYNX_APP_DIR "/");
        ASSERT_TRUE(frame->LoadFrame(128));
        ASSERT_TRUE(lynx::g_DriveSerial.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        lynx::g_DriveSerial.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        frame->m_Stations = {1, 2};
        frame->m_bLinked = 1;
        frame->AttachDocument(frame->MakeDocument(), lynx::CMainFrame::ViewParameters);
    }

    void TearDown() override
    {
        EXPECT_EQ(script.Unexpected(), QStringList {});
        if (frame) {
            EXPECT_FALSE(frame->m_pProgressDlg->isVisible());
            EXPECT_EQ(frame->m_bPlcPasswordOk, 0);
            EXPECT_EQ(frame->m_bTransferring, 0);
        }
        frame.reset();
        lynx::g_DriveSerial.Close();
        ToolAppFixture::TearDown();
    }

    lynx::CLynxDoc& Doc() const { return *frame->m_Context.m_pCurrentDoc; }

    VirtualDrive drive;
    std::unique_ptr<lynx::CMainFrame> frame;
};
