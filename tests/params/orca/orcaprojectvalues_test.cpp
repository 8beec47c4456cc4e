// A project value that no page of its parameter takes reaches no drive:
// Write and Transmit Group refuse it before their first frame, naming the
// parameter, and report no success.
#include "orca/commandids.h"
#include "orca/groupread.h"
#include "orca/valueformat.h"
#include "params/orca/orcagroupdlg.h"
#include "params/orca/orcapages.h"
#include "params/smallkeyboarddlg.h"
#include "support/linkedorcaframe.h"
#include "support/writestations.h"

#include "support/writerequests.h"

#include <gtest/gtest.h>

namespace {

using orca::EntryOf;

class OrcaProjectValues : public LinkedOrcaFrame {
protected:
    void SetUp() override
    {
        LinkedOrcaFrame::SetUp();
        frame.m_pValueRule = &orca::OrcaValueRule();
    }

    QString& Value(int group, int parameter)
    {
        return project.m_Params[size_t(group)].entries[size_t(EntryOf(group, parameter))].value;
    }

    // Write of the parameters to station 1.
    void Write()
    {
        AnswerWriteStations(script, QStringLiteral("1"));
        script.AnswerDialog(5776, IDOK, {{1298, false}, {1299, true}});
        script.AnswerDialog(775, IDOK); // the data may be lost
        ASSERT_TRUE(frame.RunCommand(orca::ID_OPERATION_WRITE));
    }

    void TransmitGroup(int group)
    {
        orca::COrcaGroupDlg editor(orca::OrcaEditorHost {frame, project, keyboard, {}});
        editor.m_nGroup = group;
        editor.m_nEntry = 0;
        editor.Create();
        AnswerWriteStations(script, QStringLiteral("1"));
        editor.PressButton(orca::COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    }

    int Writes() const { return WriteRequestCount(drive); }

    SmallKeyboardSlot keyboard;
};

TEST_F(OrcaProjectValues, WriteAndTransmitGroupSendNothingOfAValueNoPageTakes)
{
    const struct {
        int group, parameter;
        const char* text;
        const char* refusal; // Write's message; Transmit Group shows it or its page's refusal
    } cases[] = {
        {0, 1, "9", "Parameter 00-01 Motor rotation direction: \"9\" is not a valid value."}, // beyond the list
        {4, 0, "70000", "Parameter 04-00"},                                                  // beyond 16 bits
        {7, 1, "9000", "Parameter 07-01"},                                                   // OK's range
        {14, 0, "10000", "Parameter 14-00"},                                                 // the exchange's bounds
        {1, 0, "100", "Parameter 01-00"},  // one or two hexadecimal digits, as its page takes them
        {1, 0, "FFFF", "Parameter 01-00"},
        {1, 0, "-1", "Parameter 01-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 \"%3\"").arg(c.group).arg(c.parameter).arg(c.text).toStdString());
        project.m_Params = project.m_Params400;
        Value(0, 6) = QStringLiteral("1"); // 00-05 apart from 00-06
        Value(c.group, c.parameter) = c.text;

        drive.ClearLog();
        script.Clear();
        Write();
        ASSERT_EQ(script.Messages().size(), 1) << script.Messages().join(u'|').toStdString();
        EXPECT_TRUE(script.Messages().front().contains(QString::fromUtf8(c.refusal))) << script.Messages().front().toStdString();
        EXPECT_EQ(Writes(), 0);

        drive.ClearLog();
        script.Clear();
        TransmitGroup(c.group);
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_NE(script.Messages().front(), QStringLiteral("Write successful !"));
        EXPECT_EQ(Writes(), 0);
    }
    // The same project without the bad value goes out.
    project.m_Params = project.m_Params400;
    Value(0, 6) = QStringLiteral("1");
    drive.ClearLog();
    script.Clear();
    Write();
    EXPECT_EQ(script.Messages(), (QStringList {QStringLiteral("The data may be lost,\ncontinue?"), QStringLiteral("Write successful !")}));
}

// What a Read brings from a drive writes back: 11-08 = 1000.0 Hz in 0.1 Hz
// steps, which OK takes though its button stops at 400.0, and 07-15 = 200
// (its button stops at 199).
TEST_F(OrcaProjectValues, AProjectReadFromADriveInTenthsWritesBack)
{
    drive.SetRegister(1, 0x001F, 1); // 00-31: 0.1 Hz steps
    drive.SetRegister(1, 0x0B08, 10000);
    drive.SetRegister(1, 0x070F, 200);
    for (int group = 0; group < orca::kTransferGroupCount; ++group) {
        std::vector<QString> values;
        QString error;
        ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 1, group, 1, &values, &error), 1) << error.toStdString();
        for (size_t k = 0; k < project.m_Params[size_t(group)].entries.size(); ++k)
            project.m_Params[size_t(group)].entries[k].value = values[k];
    }
    ASSERT_EQ(Value(11, 8), "1000.0");
    ASSERT_EQ(Value(7, 15), "200");
    drive.SetRegister(1, 0x0B08, 0);
    Write();
    EXPECT_EQ(script.Messages().back(), QStringLiteral("Write successful !"));
    EXPECT_EQ(drive.Register(1, 0x0B08), 10000);
}

} // namespace
