// A project value that no page of its parameter takes reaches no Lynx
// drive: Write and the group download (下载全组) refuse it before their
// first frame, naming the parameter, and report no success.
#include "lynx/commandids.h"
#include "params/lynx/lynxgroupdlg.h"
#include "params/smallkeyboarddlg.h"
#include "support/linkedlynxframe.h"

#include "support/writerequests.h"

#include <gtest/gtest.h>

namespace {

class LynxProjectValues : public LinkedLynxFrame {
protected:
    static constexpr int kStationDialog = 284;
    static constexpr int kStationCombo = 1316;

    void SetUp() override
    {
        LinkedLynxFrame::SetUp();
        lynx::InstallLynxGroupEditor(*frame);
        frame->m_nModelCode = 1205; // of the 200 V class
    }

    QString& Value(int group, int entry) { return Doc().m_Params[size_t(group)].entries[size_t(entry)].value; }

    void Write()
    {
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        script.AnswerDialog(291, IDOK, {{1298, false}, {1299, true}}); // parameters only
        script.AnswerDialog(775, IDOK);                                // the data may be lost
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_WRITE));
    }
    void DownloadGroup(int group)
    {
        lynx::CLynxGroupDlg editor(lynx::LynxEditorHost {*frame, Doc(), keyboard, {}});
        editor.m_nGroup = group;
        editor.m_nEntry = 0;
        editor.Create();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        editor.PressButton(lynx::CLynxGroupDlg::IDC_TRANSMIT_GROUP);
    }
    int Writes() const { return WriteRequestCount(drive); }

    SmallKeyboardSlot keyboard;
};

TEST_F(LynxProjectValues, WriteAndGroupDownloadSendNothingOfAValueNoPageTakes)
{
    const struct {
        int group, entry;
        const char* text;
        const char* refusal; // Write's; the download shows it or its page's refusal
    } cases[] = {
        {3, 10, "99991", "参数03-10"}, // its kept digits beyond 16 bits
        {4, 1, "201", "参数04-01"},    // beyond its exchange's 1~200
        {0, 0, "5", "参数00-00"},      // beyond its list
        {11, 14, "800.1", "参数11-14"}, // beyond 300.0~800.0
        {1, 2, "50.005", "参数01-02"}, // finer than the parameter holds
        {1, 0, "50", "参数01-00"},     // beyond the 0~18 its page shows
        {11, 1, "99", "参数11-01"},    // beyond 1~16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString kept = Value(c.group, c.entry);
        Value(c.group, c.entry) = QString::fromLatin1(c.text);

        script.Clear();
        drive.ClearLog();
        Write();
        ASSERT_EQ(script.Messages().size(), 1) << script.Messages().join(u'|').toStdString();
        EXPECT_TRUE(script.Messages().front().startsWith(QString::fromUtf8(c.refusal)))
            << script.Messages().front().toStdString();
        EXPECT_EQ(Writes(), 0);

        script.Clear();
        drive.ClearLog();
        DownloadGroup(c.group);
        ASSERT_EQ(script.Messages().size(), 1) << script.Messages().join(u'|').toStdString();
        EXPECT_NE(script.Messages().front(), QStringLiteral("写完成!"));
        EXPECT_EQ(Writes(), 0);
        Value(c.group, c.entry) = kept;
    }
    script.Clear();
    Write();
    EXPECT_EQ(script.Messages().back(), QStringLiteral("写完成!"));
    EXPECT_GT(Writes(), 0);
}

} // namespace
