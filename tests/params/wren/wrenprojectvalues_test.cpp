// A project value that no page of its parameter takes reaches no Wren
// drive: Write and Transmit Group refuse it before their first frame,
// naming the parameter, and report no success.
#include "params/smallkeyboarddlg.h"
#include "params/wren/wrengroupdlg.h"
#include "support/linkedwrenfixture.h"
#include "support/writestations.h"
#include "wren/wrendoc.h"

#include "support/writerequests.h"

#include <gtest/gtest.h>

namespace {

class WrenProjectValues : public LinkedWrenFixture {
protected:
    void SetUp() override
    {
        LinkedWrenFixture::SetUp();
        ASSERT_TRUE(Connect(QStringLiteral("1,2")));
        wren::InstallWrenGroupEditor(*frame);
    }

    QString& Value(int group, int entry) { return Doc()->m_Groups[size_t(group)].entries[size_t(entry)].value; }

    void Write()
    {
        AnswerWriteStations(script, QStringLiteral("1"));
        ASSERT_TRUE(frame->RunCommand(wren::ID_INV_WRITE));
    }
    void TransmitGroup(int group)
    {
        wren::CWrenGroupDlg editor(wren::WrenEditorHost {*frame, *Doc(), keyboard, {}});
        editor.m_nGroup = group;
        editor.m_nEntry = -1;
        editor.Create();
        AnswerWriteStations(script, QStringLiteral("1"));
        editor.PressButton(wren::CWrenGroupDlg::IDC_TRANSMIT_GROUP);
    }
    int Writes() const { return WriteRequestCount(drive); }

    SmallKeyboardSlot keyboard;
};

TEST_F(WrenProjectValues, WriteAndTransmitGroupSendNothingOfAValueNoPageTakes)
{
    const struct {
        int group, entry;
        const char* text;
        const char* refusal; // Write's; Transmit Group shows it or its page's refusal
    } cases[] = {
        {4, 0, "70000", "Parameter 04-00 AVI Signal Type: \"70000\" is not a valid value. Nothing was written."},
        {4, 1, "abc", "Parameter 04-01"},   // no number
        {4, 2, "-1", "Parameter 04-02"},    // below zero
        {0, 13, "9999", "Parameter 00-14"}, // beyond its page's range
        {12, 0, "00812", "Parameter 12-00"}, // no octal digit
        {8, 0, "01902", "Parameter 08-00"},  // no bit
        {8, 1, "40", "Parameter 08-01"},     // below its page's 50
        {1, 1, "50.55", "Parameter 01-01"},  // more decimals than the parameter holds
        // Beyond the range the row shows, though only its typing held it there.
        {4, 2, "1001", "Parameter 04-02 AVI Gain: \"1001\" is not a valid value. Nothing was written."},
        {4, 1, "0", "Parameter 04-01"},
        {3, 7, "101", "Parameter 03-08"}, // 1~100, as the data file gives it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString kept = Value(c.group, c.entry);
        Value(c.group, c.entry) = QString::fromLatin1(c.text);

        script.Clear();
        drive.ClearLog();
        Write();
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_TRUE(script.Messages().front().startsWith(QString::fromUtf8(c.refusal)))
            << script.Messages().front().toStdString();
        EXPECT_EQ(Writes(), 0);

        script.Clear();
        drive.ClearLog();
        TransmitGroup(c.group);
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_NE(script.Messages().front(), QStringLiteral("Write successful!"));
        EXPECT_EQ(Writes(), 0);
        Value(c.group, c.entry) = kept;
    }
    script.Clear();
    Write();
    EXPECT_EQ(script.Messages(), QStringList {QStringLiteral("Write successful!")});
}

} // namespace
