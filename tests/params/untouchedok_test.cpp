// A project changes only when its user or a Read changes it: after a Read of
// values a fresh project does not hold, some beyond the ranges their rows
// show, every group's editor of the three tools, linked, closes with OK at
// once without a message and leaves every entry's text as the Read left it.
#include "lynx/grouptransfer.h"
#include "lynx/valueformat.h"
#include "orca/groupread.h"
#include "orca/valueformat.h"
#include "params/lynx/lynxpagerows.h"
#include "params/orca/orcalinkededitor.h"
#include "params/wren/wrenlinkededitor.h"

namespace {

// Each group's editor opened on its first entry and closed with OK: its
// rows hand Transmit Group the project's texts, and OK keeps them.
template <class Fixture>
void ExpectUntouchedOkKeepsEveryGroup(Fixture& f, const ParamTable& project)
{
    const ParamTable read = project;
    for (int group = 0; group < int(read.size()); ++group) {
        SCOPED_TRACE(QStringLiteral("group %1").arg(group).toStdString());
        f.script.Clear();
        const auto editor = f.Open(group, 0);
        // Transmit Group would send what the project holds.
        for (const CParamPage* page : editor->Pages())
            for (int row = 0; row < page->RowCount(); ++row)
                if (const size_t entry = size_t(page->EntryBase() + row); entry < read[size_t(group)].entries.size()) {
                    EXPECT_EQ(page->TransmitText(row), read[size_t(group)].entries[entry].value) << entry;
                }
        editor->PressButton(IDOK);
        EXPECT_EQ(f.script.Messages(), QStringList {});
        EXPECT_EQ(editor->EndResult(), IDOK);
        for (size_t k = 0; k < read[size_t(group)].entries.size(); ++k)
            EXPECT_EQ(project[size_t(group)].entries[k].value, read[size_t(group)].entries[k].value)
                << read[size_t(group)].entries[k].description.toStdString();
    }
}

// The drive's parameters one step off their factory values: up, and down
// for those at the top of their range; the acceleration time 1 (0x000E) far
// beyond its range.
void MoveOffFactory(VirtualDrive& drive, std::initializer_list<int> atTheTop)
{
    drive.MoveOffFactorySettings(1, 1);
    for (const int reg : atTheTop)
        drive.SetRegister(1, reg, std::uint16_t(drive.Register(1, reg) - 2));
    drive.SetRegister(1, 0x000E, 65000);
}

// The values of a group read, where the project's group has an entry for each.
void TakeGroup(const std::vector<QString>& values, ParamGroup& group)
{
    ASSERT_GE(values.size(), group.entries.size());
    for (size_t k = 0; k < group.entries.size(); ++k)
        group.entries[k].value = values[k];
}

using OrcaUntouchedOk = OrcaLinkedEditor;

TEST_F(OrcaUntouchedOk, EveryGroupKeepsTheValuesRead)
{
    MoveOffFactory(drive, {0x0816, 0x0A0E, 0x0A17, 0x0A1C, 0x0B15, 0x0B34});
    drive.SetRegister(1, 0x2510, 5); // 12-00: 5 x 65536 + 54321, more digits than its page shows
    drive.SetRegister(1, 0x2511, 54321);
    for (int group = 0; group < orca::kTransferGroupCount; ++group) {
        std::vector<QString> values;
        QString error;
        ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 1, group, frame.m_nFreqResolution, &values, &error), 1)
            << error.toStdString();
        TakeGroup(values, doc.m_Params[size_t(group)]);
    }
    ASSERT_EQ(Value(12, 0), "382001");
    ASSERT_EQ(Value(0, 10), "6500.0"); // 00-14 beyond 0.1~6000.0
    ExpectUntouchedOkKeepsEveryGroup(*this, doc.m_Params);
}

using LynxUntouchedOk = LynxLinkedEditor;

TEST_F(LynxUntouchedOk, EveryGroupKeepsTheValuesRead)
{
    MoveOffFactory(drive, {0x0103, 0x0319, 0x0B0C});
    for (int group = 0; group < lynx::kParamGroups; ++group)
        ASSERT_EQ(doc.ReadGroup(group, 1, 0), 1) << group;
    ExpectUntouchedOkKeepsEveryGroup(*this, doc.m_Params);
}

using WrenUntouchedOk = WrenLinkedEditor;

TEST_F(WrenUntouchedOk, EveryGroupKeepsTheValuesRead)
{
    MoveOffFactory(drive, {0x0103, 0x0801, 0x0802, 0x0803});
    drive.SetRegister(1, 0x0402, 1001); // 04-02 beyond 0~1000
    frame.m_nRWStation = 1;
    ASSERT_EQ(frame.ReadAllParameters(), 1) << frame.m_strError.toStdString();
    for (size_t group = 0; group < doc.m_Groups.size(); ++group) {
        std::vector<QString> values;
        for (const ParamEntry& entry : frame.m_DriveParams[group].entries)
            values.push_back(entry.value);
        TakeGroup(values, doc.m_Groups[group]);
    }
    ExpectUntouchedOkKeepsEveryGroup(*this, doc.m_Groups);
}

} // namespace
