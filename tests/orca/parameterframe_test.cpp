#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/projectdocument.h"
#include "testing/modalscript.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using orca::CParameterFrame;

// The main frame saves through its project; here a save that counts.
class CountingProject : public orca::ProjectDocument {
public:
    BOOL IsModified() const override { return FALSE; }
    void SetModifiedFlag(BOOL) override {}
    BOOL SaveProject() override { return ++saves, TRUE; }
    BOOL OpenProject(const QString&) override { return FALSE; }
    int saves = 0;
};

class ParameterFrameTest : public ::testing::Test {
protected:
    void SetUp() override { frame.m_Context.m_pCurrentDoc = &project; }
    void TearDown() override { delete frame.m_pParamFrame; }

    CParameterFrame* NewFrame()
    {
        auto* child = new CParameterFrame;
        EXPECT_TRUE(child->LoadFrame(&frame, &doc));
        frame.m_pParamFrame = child;
        child->InitialUpdateFrame();
        return child;
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CountingProject project;
    orca::CMainFrame frame;
    orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
};

TEST_F(ParameterFrameTest, ClosingKeepsTheProjectAndANewFrameShowsItAgain)
{
    QPointer<CParameterFrame> child = NewFrame();
    EXPECT_EQ(child->GetActiveView()->GetDocument(), &doc);
    EXPECT_EQ(child->GetActiveView()->m_wndList.GetItemCount(), 784);
    doc.m_Params[0].entries[0].value = QStringLiteral("3");

    EXPECT_TRUE(child->close() == false); // the frame goes by DestroyWindow
    EXPECT_EQ(frame.m_pParamFrame, nullptr);
    Flush();
    EXPECT_TRUE(child.isNull());

    CParameterFrame* again = NewFrame();
    EXPECT_EQ(again->GetActiveView()->m_wndList.GetItemText(1, 2), "3");
}

TEST_F(ParameterFrameTest, ClosingAModifiedProjectAsksToSaveIt)
{
    doc.SetModifiedFlag(TRUE);
    QPointer<CParameterFrame> child = NewFrame();
    ModalScript script;
    script.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(child->OnClose());
    EXPECT_EQ(frame.m_pParamFrame, child.data());

    script.AnswerMessageBox(IDYES);
    EXPECT_TRUE(child->OnClose());
    EXPECT_EQ(project.saves, 1);
    EXPECT_EQ(frame.m_pParamFrame, nullptr);
    EXPECT_EQ(script.Messages(), QStringList({"The file has been modified,save it or not?",
                                              "The file has been modified,save it or not?"}));
    Flush();
    EXPECT_TRUE(child.isNull());
}

} // namespace
