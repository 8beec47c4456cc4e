/*
 * Checks how the parameter child frame closes and opens again while the main window keeps the
 * project. The fixture makes the document current, ShowChildFrame builds the child on it, and
 * closing the child clears the main window's pointer at once but frees the object later.
 */
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "testing/modalscript.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using orca::CParameterFrame;

class ParameterFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.LoadFrame(128));
        frame.m_Context.m_pCurrentDoc = &doc;
    }
    void TearDown() override
    {
        // The child's view points to doc, which is destroyed before frame because it is declared
        // later, so the child must go first. After an accepted close the pointer is null and
        // delete does nothing.
        delete frame.m_pParamFrame;
        frame.m_Context.m_pCurrentDoc = nullptr;
    }

    CParameterFrame* NewFrame()
    {
        frame.ShowChildFrame(1);
        return frame.m_pParamFrame;
    }
    // No event loop runs in these tests, so deferred deletions wait until they are sent by hand.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    orca::CMainFrame frame;
    orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
};

TEST_F(ParameterFrameTest, ClosingKeepsTheProjectAndANewFrameShowsItAgain)
{
    QPointer<CParameterFrame> child = NewFrame();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetActiveView()->GetDocument(), &doc);
    EXPECT_EQ(child->GetActiveView()->m_wndList.GetItemCount(), 784);
    doc.m_Params[0].entries[0].value = QStringLiteral("3");

    EXPECT_TRUE(child->close());
    EXPECT_EQ(frame.m_pParamFrame, nullptr);
    Flush();
    EXPECT_TRUE(child.isNull());

    CParameterFrame* again = NewFrame();
    // The edit was made in the document, so a newly filled list must show it; row 1 is entry 0.
    EXPECT_EQ(again->GetActiveView()->m_wndList.GetItemText(1, 2), "3");
}

TEST_F(ParameterFrameTest, ClosingAModifiedProjectAsksToSaveIt)
{
    QPointer<CParameterFrame> child = NewFrame();
    doc.SetModifiedFlag(TRUE);
    ModalScript script;
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(child->close());
    EXPECT_EQ(frame.m_pParamFrame, child.data());

    script.AnswerMessageBox(IDNO);
    EXPECT_TRUE(child->close());
    EXPECT_EQ(frame.m_pParamFrame, nullptr);
    EXPECT_EQ(script.Messages(), QStringList({"The file has been modified,save it or not?",
                                              "The file has been modified,save it or not?"}));
    EXPECT_TRUE(doc.IsModified()) << "the project stays open and modified";
    Flush();
    EXPECT_TRUE(child.isNull());
}

} // namespace
