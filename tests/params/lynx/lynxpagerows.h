#pragma once
// The Lynx pages against two linked virtual Lynx drives (stations 1 and 2)
// through the program-wide serial object, row by row (../pagerows.h). The
// drive value a row depends on is the model code; the project holds the
// shipped values patched for the model.
#include "../pagerows.h"
#include "lynx/grouptransfer.h"
#include "lynx/lynxapp.h"
#include "lynxeditorfixture.h"
#include "support/linkfixture.h"

class LynxLinkedEditor : public LinkFixture, public LynxEditorSurroundings {
protected:
    using Editor = lynx::CLynxGroupDlg;
    using Drive = int; // the model code
    static inline const QString kOutOfRange = QStringLiteral("不在范围之内!");
    static inline const QString kWriteDone = QStringLiteral("写完成!");
    static constexpr int kStationDialog = 284;
    static constexpr int kStationCombo = 1316;

    LynxLinkedEditor()
        : LinkFixture({1, 2}, DriveSeries::Lynx)
    {
    }

    void SetUp() override
    {
        LinkFixture::SetUp();
        ASSERT_TRUE(TakeOverLink(lynx::g_DriveSerial));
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
    static QString DriveText(Drive model) { return QStringLiteral("model %1").arg(model); }
    auto& Entry(int group, int entry) { return doc.m_Params[size_t(group)].entries[size_t(entry)]; }
    // The station dialog's answer: one station of the link's list.
    void Choose(const QString& station)
    {
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, station.toInt() - 1}});
    }
    bool ReadGroupBack(int group, std::vector<QString>* values, QString* error)
    {
        return lynx::ReadGroupFromDrive(lynx::g_DriveSerial, 1, group, values, error) == 1;
    }
};

class LynxPageRows : public PageRows<LynxLinkedEditor> {
protected:
    // Every row of the groups written and read back, for each model.
    void ExpectEveryRowReadsBackAsStored(std::initializer_list<int> groups, std::initializer_list<int> models)
    {
        for (const int model : models) {
            SCOPED_TRACE(DriveText(model).toStdString());
            UseDrive(model);
            ClearGroupsInDrive(groups); // so that 02-01 held by the drive lets 02-00 pass
            ExpectEveryRowReadsBackAsStoredNow(groups);
        }
    }
};
