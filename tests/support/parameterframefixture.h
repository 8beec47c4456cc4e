#pragma once
// The Orca main window with the shipped project shown in its parameter
// frame, as the project commands leave it; the view's commands run by id.
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "testing/modalscript.h"

#include <gtest/gtest.h>

class ParameterFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.LoadFrame(128));
        frame.m_Context.m_pCurrentDoc = &doc;
        frame.ShowChildFrame(1);
        ASSERT_NE(frame.m_pParamFrame, nullptr);
    }
    void TearDown() override
    {
        delete frame.m_pParamFrame;
        frame.m_Context.m_pCurrentDoc = nullptr;
    }

    orca::CParameterView& View() const { return *frame.m_pParamFrame->GetActiveView(); }
    QString ListValue(int group, int entry) const
    {
        return View().m_wndList.GetItemText(orca::HeaderRowOf(doc.m_Params, group) + 1 + entry, 2);
    }
    void ExpectNothingUnexpected() const
    {
        EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'|').toStdString();
    }

    orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
    orca::CMainFrame frame;
    ModalScript script;
};
