/*
 * Sets the frame's link fields by hand to the state of a connected tool, so that a page's button
 * and OK work against live stations. SetUp starts the link before it fills the frame, and the
 * frame's values must describe the same drives the constructor asks for. Tests script the dialogs'
 * answers, then look at what went out through Requests.
 */
#pragma once
// A Wren group editor linked to three virtual Wren drives (stations 1 to
// 3, software version 1.000), runs from the keypad (00-02 = 0).
#include "common/driveserial.h"
#include "support/linkfixture.h"
#include "support/writestations.h"
#include "wreneditorfixture.h"

#include <QStringList>

class WrenLinkedEditor : public LinkFixture, public WrenEditorSurroundings {
protected:
    WrenLinkedEditor()
        : LinkFixture({1, 2, 3}, DriveSeries::Wren)
    {
    }

    void SetUp() override
    {
        LinkFixture::SetUp();
        frame.m_pPort = std::make_unique<CDriveSerial>();
        // A failure here leaves SetUp at once and the test body doesn't run, so no test works with
        // a half-linked frame.
        ASSERT_TRUE(TakeOverLink(*frame.m_pPort));
        frame.m_bLinked = 1;
        // Stations, models and versions run in parallel, one element per station: change them
        // together.
        frame.m_Stations = {1, 2, 3};
        frame.m_strStations = QStringLiteral("1-3");
        frame.m_StationModels = {1202, 1202, 1202};
        frame.m_StationVersions = {1000, 1000, 1000};
        frame.m_nRunSource = 0;
    }
    void TearDown() override { EXPECT_EQ(script.Unexpected(), QStringList {}); }

    static inline const QString kOutOfRange = QStringLiteral("Beyond the range!");
    static inline const QString kWriteDone = QStringLiteral("Write successful!");
    static inline const QString kRunning
        = QStringLiteral("The inverter is running, the parameters can't be written!\nStop it first.");

    void Choose(const QString& stations) { AnswerWriteStationsConfirmed(script, stations); }
    static inline const QString kBroadcastConfirm = kBroadcastConfirmStations1To3;

    // Every request as "station:function:register", in order.
    QStringList Requests() const
    {
        // A request starting 01 06 00 02 becomes "1:06:0002"; the register's high byte comes
        // first.
        QStringList requests;
        for (const auto& entry : drive.Log())
            requests << QStringLiteral("%1:%2:%3")
                            .arg(entry.request[0])
                            .arg(entry.request[1], 2, 16, QChar(u'0'))
                            .arg((entry.request[2] << 8) | entry.request[3], 4, 16, QChar(u'0'));
        return requests;
    }
};
