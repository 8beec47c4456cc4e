// The simulator's Analog Tool: the ranges of V1-V7, what a refused value
// puts back, the view's values, the INV Status panel, and where it opens.
#include "common/droppedkey.h"
#include "common/multimaskedit.h"
#include "ladder/analogtooldlg.h"
#include "orca/commandids.h"
#include "support/ladderviewfixture.h"

namespace {

using namespace orca;

class AnalogToolTest : public LadderViewFixture {
protected:
    void Start()
    {
        ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
        tool = view->AnalogToolDlg();
        ASSERT_NE(tool, nullptr);
    }
    // Text typed into input index (0 for V1); what the edit shows then.
    QString Type(int index, const char* text)
    {
        auto* edit = tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(index));
        edit->SetText(QString::fromLatin1(text));
        return edit->GetText().trimmed();
    }

    CAnalogToolDlg* tool = nullptr;
};

// A text that is no value of its input's range stands as typed, the
// simulator keeping the last value, until the edit is left: then the last
// value comes back. An emptied edit is no value, never 0.
TEST_F(AnalogToolTest, ValuesOutsideTheirRangeStandUntilTheEditIsLeft)
{
    Start();
    EXPECT_TRUE(tool->isVisible()) << "opens with the simulator";
    EXPECT_EQ(tool->pos(), QPoint(216, 359));
    EXPECT_EQ(tool->GetDlgItemText(CAnalogToolDlg::IDC_V1_LABEL), "Hz (0.01~400.00)");
    EXPECT_EQ(tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(0))->GetText().trimmed(), "0.10");
    EXPECT_FLOAT_EQ(tool->m_fValues[5], 0.1f) << "the tool took the simulator's values";

    const struct {
        int index;
        const char* typed;
        float value;
        const char* left; // the text once the edit is left
    } cases[] = {
        {0, "50.00", 50.0f, "50.00"}, {0, "400.00", 400.0f, "400.00"}, {0, "400.01", 400.0f, "400.00"},
        {0, "1.234", 400.0f, "400.00"}, // a decimal more than the input keeps: no value, never 1.23
        {0, "0001.5", 1.5f, "0001.5"},  // leading zeros change nothing
        {1, "0.00", 0.1f, "0.10"},    {2, "10.00", 10.0f, "10.00"},    {2, "10.01", 10.0f, "10.00"},
        {2, "", 10.0f, "10.00"},      {3, "2.50", 2.5f, "2.50"},       {5, "0.0", 0.1f, "0.1"},
        {5, "999.9", 999.9f, "999.9"}, {6, "200.1", 0.1f, "0.1"},     {6, "-5", 0.1f, "0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.typed);
        EXPECT_EQ(Type(c.index, c.typed), QString::fromLatin1(c.typed)) << "stands as typed";
        EXPECT_FLOAT_EQ(view->m_fAnalogValues[size_t(c.index)], c.value);
        tool->OnEditingFinished(c.index);
        EXPECT_EQ(tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(c.index))->GetText().trimmed(), c.left);
    }
}

// A digit typed in front of a value stands where it was typed, beyond the
// range too; the simulator and the INV Status panel keep the value from
// before the edit, which comes back when the edit is left.
TEST_F(AnalogToolTest, ADigitTypedBeyondTheRangeStandsUntilTheEditIsLeft)
{
    Start();
    auto* v3 = tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(2));
    v3->setFocus();
    v3->selectAll();
    QTest::keyClicks(v3, QStringLiteral("10"));
    QTest::keyClick(v3, Qt::Key_Return);
    ASSERT_FLOAT_EQ(view->m_fAnalogValues[2], 10.0f);
    QTest::keyClick(v3, Qt::Key_Home);
    QTest::keyClick(v3, Qt::Key_2); // 210 V
    EXPECT_EQ(v3->GetText().trimmed(), "210");
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[2], 10.0f);
    EXPECT_FLOAT_EQ(view->m_fInvStatus[6], 10.0f) << "AI1 on the INV Status panel";
    tool->OnEditingFinished(2);
    EXPECT_EQ(v3->GetText().trimmed(), "10.00");
    EXPECT_EQ(DroppedKeyHint(), "0.00~10.00");
}

// Every value of an input's range can be typed key by key into the emptied
// edit; a text on its way to one stands (the simulator keeps the value from
// before the edit) until the edit is left.
TEST_F(AnalogToolTest, EveryValueOfARangeIsTypedKeyByKey)
{
    Start();
    const struct {
        int index;
        const char* typed;
        float value;
    } cases[] = {
        {0, "0.01", 0.01f}, {0, "0.5", 0.5f}, {0, "400.00", 400.0f}, {2, "0.00", 0.0f},
        {2, "10.00", 10.0f}, {5, "0.1", 0.1f}, {5, "999.9", 999.9f}, {6, "0.5", 0.5f},
    };
    for (const auto& c : cases) {
        auto* edit = tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(c.index));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->GetText(), c.typed) << c.index;
        EXPECT_FLOAT_EQ(view->m_fAnalogValues[size_t(c.index)], c.value) << c.index << " " << c.typed;
        QTest::keyClick(edit, Qt::Key_Return);
    }
    auto* v1 = tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(0));
    v1->selectAll();
    QTest::keyClick(v1, Qt::Key_0);
    EXPECT_EQ(v1->GetText(), "0") << "the start of 0.01";
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[0], 400.0f);
    tool->OnEditingFinished(0);
    EXPECT_EQ(v1->GetText().trimmed(), "400.00") << "left unfinished, the last value comes back";
    EXPECT_EQ(DroppedKeyHint(), "0.01~400.00");
}

// The whole text is judged, typed key by key over the value an edit ended
// with: a text that is no value (beyond the range, a decimal more than the
// input keeps, empty, a lone point) leaves the simulator and the INV Status
// panel the value from before the edit, never one the keys formed on the way
// (1, 10, 100; 9.99), and the end of the edit shows that value again.
TEST_F(AnalogToolTest, ATextThatIsNoValueLeavesTheValueFromBeforeTheEdit)
{
    Start();
    const struct {
        int index;
        const char* before;
        const char* typed;
        float value;
        const char* ended; // the text once the edit ends
    } cases[] = {
        {5, "5.0", "1000", 5.0f, "5.0"},    {2, "2.50", "9.999", 2.5f, "2.50"}, {2, "2.50", "", 2.5f, "2.50"},
        {2, "2.50", ".", 2.5f, "2.50"},     {5, "5.0", "12.5", 12.5f, "12.5"},
    };
    const unsigned invItem[] = {0, 1, 6, 7, 8, 4, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "V" << c.index + 1 << " " << c.typed);
        auto* edit = tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(c.index));
        const auto type = [edit](const char* text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QString::fromLatin1(text));
        };
        type(c.before);
        QTest::keyClick(edit, Qt::Key_Return);
        type(c.typed);
        EXPECT_EQ(edit->GetText(), c.typed) << "stands as typed";
        EXPECT_FLOAT_EQ(view->m_fAnalogValues[size_t(c.index)], c.value);
        EXPECT_FLOAT_EQ(view->m_fInvStatus[invItem[c.index]], c.value);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->GetText().trimmed(), c.ended);
        EXPECT_FLOAT_EQ(view->m_fAnalogValues[size_t(c.index)], c.value);
    }
}

TEST_F(AnalogToolTest, ValuesReachTheInvStatusPanelAtOnce)
{
    Start();
    CInvStatusDlg* panel = view->InvStatusDlg();
    ASSERT_NE(panel, nullptr);
    Type(6, "150.0");
    EXPECT_EQ(panel->GetDlgItemText(CInvStatusDlg::FieldOf(5)), "150.0");
    Type(2, "7.25");
    EXPECT_EQ(panel->GetDlgItemText(CInvStatusDlg::FieldOf(6)), "7.25");

    // Escape hides the tool; its command shows it again, and closes it.
    tool->PressButton(IDCANCEL);
    EXPECT_FALSE(tool->isVisible());
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_ANALOG_TOOL));
    EXPECT_TRUE(tool->isVisible());
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_ANALOG_TOOL));
    EXPECT_EQ(view->AnalogToolDlg(), nullptr);
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_ANALOG_TOOL));
    ASSERT_NE(view->AnalogToolDlg(), nullptr);
    EXPECT_EQ(view->AnalogToolDlg()->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(6))->GetText().trimmed(), "150.0")
        << "a new window reads the simulator's values";
}

TEST_F(AnalogToolTest, AnFCoilDrivesV1)
{
    Program().InitFunctionBlockDefaults();
    Program().m_Program[0] = LineOf("I01---------7F01");
    FBlock& f = Program().m_FBlocks[0];
    f[1] = 0x00, f[2] = 0x25, f[3] = 0x50; // 25.50 Hz
    Start();
    auto* v1 = tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(0));
    v1->setFocus();
    v1->selectAll();
    QTest::keyClick(v1, Qt::Key_6);
    EXPECT_EQ(v1->GetText().trimmed(), "0.10") << "a key typed into V1 is refused";
    EXPECT_EQ(DroppedKeyHint(), "V1 follows the F coil while the program runs");
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[0], 0.1f) << "typing into V1 changes nothing";
    EXPECT_EQ(Type(1, "60.00"), "60.00");
    view->SetState('I', 1, 1);
    view->OnTimer(1);
    EXPECT_EQ(tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(0))->GetText().trimmed(), "25.50");
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[0], 25.5f);
}

TEST_F(AnalogToolTest, TenthsOfAHertzGoUpTo1200)
{
    host.freqResolution = 1;
    Start();
    EXPECT_EQ(tool->GetDlgItemText(CAnalogToolDlg::IDC_V1_LABEL), "Hz (0.1-1200.0)");
    EXPECT_EQ(tool->GetDlgItemText(CAnalogToolDlg::IDC_V2_LABEL), "Hz (0.1-1200.0)");
    EXPECT_EQ(tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(1))->GetText().trimmed(), "0.1");
    EXPECT_EQ(Type(0, "1200.0"), "1200.0");
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[0], 1200.0f);
    tool->OnEditingFinished(0);
    EXPECT_EQ(Type(0, "1200.2"), "1200.2");
    EXPECT_FLOAT_EQ(view->m_fAnalogValues[0], 1200.0f) << "beyond the range: the last value stays";
    EXPECT_EQ(Type(1, "0.0"), "0.0");
    tool->OnEditingFinished(1);
    EXPECT_EQ(tool->Item<CMultiMaskEdit>(CAnalogToolDlg::EditId(1))->GetText().trimmed(), "0.1");

    // The simulator's stop closes it, and its command waits for the next start.
    ASSERT_TRUE(view->OnCmdMsg(ID_OPERATION_SIMULATOR));
    EXPECT_EQ(view->AnalogToolDlg(), nullptr);
    CCmdUI cmdUI(ID_VIEW_ANALOG_TOOL);
    view->OnUpdateCmdUI(&cmdUI);
    EXPECT_FALSE(cmdUI.m_bEnabled);
}

} // namespace
