#pragma once
// An Orca group editor linked to three virtual drives (stations 1 to 3),
// every row offered and none needing a stopped drive, 0.01 Hz mode.
#include "orcaeditorfixture.h"
#include "support/linkfixture.h"
#include "support/writestations.h"

#include <QStringList>

class OrcaLinkedEditor : public LinkFixture, public OrcaEditorSurroundings {
protected:
    OrcaLinkedEditor()
        : LinkFixture({1, 2, 3})
    {
    }

    void SetUp() override
    {
        LinkFixture::SetUp();
        frame.m_pPort = std::make_unique<CDriveSerial>();
        ASSERT_TRUE(TakeOverLink(*frame.m_pPort));
        frame.m_bLinked = 1;
        frame.m_Stations = {1, 2, 3};
        frame.m_nControlMode = 0;
        frame.m_nParam1306 = 1;
        frame.m_nFreqResolution = 0;
        for (auto& column : doc.m_ParamAttr.columns)
            column.assign(758, '0'); // every page of groups 00 to 25
    }

    static constexpr int kStationDialog = 144;

    void Choose(const QString& stations) { AnswerWriteStationsConfirmed(script, stations); }
    static inline const QString kBroadcastConfirm = kBroadcastConfirmStations1To3;
};
