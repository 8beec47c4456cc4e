#pragma once
// The Wren tool with a new project (Wren-2P2-H, 50 Hz) and virtual Wren
// drives on a pty, linked through its Link dialog as a user links.
#include "common/driveserial.h"
#include "common/progressdlg.h"
#include "support/testtimeouts.h"
#include "support/wrenappfixture.h"
#include "testing/virtualdrive.h"
#include "wren/commandids.h"
#include "wren/linkdlg.h"
#include "wren/modelselectdlg.h"

class LinkedWrenFixture : public WrenFixture {
protected:
    static constexpr int kModelSelect = 131;
    static constexpr int kModel2P2 = 3; // row of the shipped Wren.SPE

    explicit LinkedWrenFixture(std::vector<int> stations = {1, 2})
        : drive(DriveSeries::Wren, std::move(stations))
    {
    }

    void SetUp() override
    {
        WrenFixture::SetUp();
        ASSERT_TRUE(drive.IsRunning());
        Start();
        script.AnswerDialog(kModelSelect, IDOK, {{wren::CModelSelectDlg::kModelCombo, kModel2P2}});
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    }
    void TearDown() override
    {
        if (frame) {
            EXPECT_FALSE(frame->m_pProgressDlg->isVisible());
        }
        EXPECT_EQ(script.Unexpected(), QStringList {});
        WrenFixture::TearDown();
    }

    // INV Connect with the Link dialog given the drive's port and the
    // stations; a dialog that stays open is closed. True when linked.
    bool Connect(const QString& stations)
    {
        // Short time-outs: the port object stays until a failure deletes it.
        frame->CreatePort().SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
        script.AnswerDialog(wren::CLinkDlg::kTemplateId, [this, stations](QWidget* widget) {
            CDialog* dlg = ModalScript::AsDialog(widget);
            ModalScript::Fill(widget, {{wren::CLinkDlg::IDC_PORT, QString::fromStdString(drive.PortPath())},
                                       {wren::CLinkDlg::IDC_STATIONS, stations}});
            dlg->PressButton(IDOK);
            if (!dlg->IsEnded())
                dlg->PressButton(IDCANCEL);
            return dlg->EndResult();
        });
        EXPECT_TRUE(frame->RunCommand(wren::ID_INV_CONNECT));
        return frame->m_bLinked == 1;
    }

    // The requests the drive got, as (station, function, register, count)
    // for function 03 and 16, since the log was last cleared.
    struct Request {
        int station, function, reg, count;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> Requests() const
    {
        std::vector<Request> requests;
        for (const auto& entry : drive.Log()) {
            const auto& r = entry.request;
            requests.push_back({r[0], r[1], (r[2] << 8) | r[3], r[1] == 0x06 ? 1 : (r[4] << 8) | r[5]});
        }
        return requests;
    }

    VirtualDrive drive;
};
