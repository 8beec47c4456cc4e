/*
 * Brings the application up to an open PLC frame before each test: the model dialog is answered
 * with the ladder entry and the new-file command is run. Teardown fails the test if the script met
 * anything unexpected.
 */
#pragma once
// The Orca application started with a new project shown in the ladder view.
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/plcframe.h"
#include "support/orcaappfixture.h"

class OrcaLadderFixture : public OrcaAppFixture {
protected:
    static constexpr int kModelSelect = 131;
    static constexpr int kProgramCombo = 1001;
    static constexpr int kPlcLadder = 1;

    void SetUp() override
    {
        OrcaAppFixture::SetUp();
        Start();
        // The answer has to be in the script before the command below runs into the dialog.
        script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
        ASSERT_TRUE(frame->RunCommand(orca::ID_FILE_NEW));
        ASSERT_NE(frame->m_pPlcFrame, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
        OrcaAppFixture::TearDown();
    }
    CPlcView* View() const { return frame->m_pPlcFrame ? frame->m_pPlcFrame->GetActiveView() : nullptr; }
};
