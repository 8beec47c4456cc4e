#pragma once
// The Lynx pages against two linked virtual Lynx drives (stations 1 and 2)
// through the program-wide serial object, row by row (the family's side of
// params/pagerows.h). The drive setting a row depends on is the model code;
// the project holds the shipped values patched for it.
#include "common/driveserial.h"
#include "lynx/grouptransfer.h"
#include "lynx/lynxapp.h"
#include "lynxeditorfixture.h"
#include "params/pagerows.h"
#include "support/writerequests.h"
#include "testing/virtualdrive.h"

#include <gtest/gtest.h>

class LynxLinkedEditor : public ::testing::Test, public LynxEditorSurroundings {
protected:
    using Drive = int; // the model code

    static constexpr int kStationDialog = 284;
    static constexpr int kStationCombo = 1316;

    void SetUp() override
    {
        ASSERT_TRUE(drive.IsRunning());
        ASSERT_TRUE(lynx::g_DriveSerial.InitComm(QString::fromStdString(drive.PortPath()), 9600, 8, 0, 1.0));
        lynx::g_DriveSerial.SetupReadTimeouts(150, 30); // time-outs stay quick
        frame.m_Stations = {1, 2};
        frame.m_bLinked = 1;
        UseDrive(1205);
    }
    void TearDown() override
    {
        EXPECT_EQ(script.Unexpected(), QStringList {});
        lynx::g_DriveSerial.Close();
    }

    void UseDrive(Drive model)
    {
        frame.m_nModelCode = model;
        ASSERT_TRUE(doc.LoadParamFile(QStringLiteral(LYNX_APP_DIR "/PARAM.DAT"), model, 0));
    }
    static QString DriveName(Drive model) { return QStringLiteral("model %1").arg(model); }
    static int FirstEntry(int group, int tab) { return lynx::CLynxGroupDlg::Tabs(group).tabs[size_t(tab)].firstEntry; }
    // The station dialog's answer: the station's place in the link's list.
    void ChooseStation(int station) { script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, station - 1}}); }
    void ChooseStationOne() { ChooseStation(1); }
    static QString OutOfRangeText() { return QStringLiteral("不在范围之内!"); }
    static QString WriteDoneText() { return QStringLiteral("写完成!"); }
    bool ReadGroupBack(int group, Drive, std::vector<QString>* values, QString* error)
    {
        return lynx::ReadGroupFromDrive(lynx::g_DriveSerial, 1, group, values, error) == 1;
    }
    QStringList Writes() const { return WriteRequests(drive); }

    VirtualDrive drive {DriveSeries::Lynx, {1, 2}};
};

using LynxPageRows = PageRows<LynxLinkedEditor>;
