// The Lynx group editor's Transmit Group against a virtual Lynx drive: the
// station, its run state (read for every group), the group's refusals, its
// lock, then the group's frames with the values as the pages show them;
// the project keeps its own values.
#include "lynx/parameterframe.h"
#include "lynx/passworddlgs.h"
#include "lynx/parameterview.h"
#include "params/lynx/lynxgroupdlg.h"
#include "params/parampage.h"
#include "platform/tabctrl.h"
#include "support/linkedlynxframe.h"

#include <QLineEdit>

#include <functional>

namespace {

using lynx::CLynxGroupDlg;

constexpr int kStationDialog = 284;
constexpr int kStationCombo = 1316;

const QString kDone = QStringLiteral("写完成!");
const QString kRunning = QStringLiteral("变频器正在运转,此参数不可写入!请先停止变频器!");
const QString kTimeout = QStringLiteral("超时!");

struct Span {
    int first;
    int count;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& run)
{
    return out << std::hex << "0x" << run.first << std::dec << " x " << run.count;
}

// A first page of group 02 with three of its rows, standing in for the
// group's page: 02-00 to 02-02, tenths, within their ranges.
constexpr ParamRow kSampleRows[] = {
    DecimalRow(0x0200, 1491, Limits {0.0, 6553.5, 1}),
    DecimalRow(0x0201, 1492, Limits {0.0, 50.0, 1}),
    DecimalRow(0x0202, 1493, Limits {0.0, 200.0, 1}).NeedsStop(),
};
constexpr PageDef kSamplePage {5778, 2, 0, -1, kSampleRows};

class SampleEditor : public CLynxGroupDlg {
public:
    using CLynxGroupDlg::CLynxGroupDlg;

protected:
    CParamPage* CreatePage(int group, int tab) override
    {
        if (group == 2 && tab == 0)
            return new CParamPage(kSamplePage, Policy());
        return CLynxGroupDlg::CreatePage(group, tab);
    }
};

class LynxTransmit : public LinkedLynxFrame {
protected:
    void SetUp() override
    {
        LinkedLynxFrame::SetUp();
        ChooseStation(2);
    }

    lynx::LynxEditorHost Host()
    {
        return {*frame, Doc(), keyboard, [](int) {}};
    }
    std::unique_ptr<SampleEditor> Open(int group, int entry = 0)
    {
        auto editor = std::make_unique<SampleEditor>(Host());
        editor->m_nGroup = group;
        editor->m_nEntry = entry;
        editor->Create();
        return editor;
    }
    void ChooseStation(int station)
    {
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, station - 1}});
    }
    // The frames of one function in the drive's log.
    std::vector<Span> Logged(int function, int station = 2) const
    {
        std::vector<Span> runs;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            if (f[1] == function && f[0] == station)
                runs.push_back({(f[2] << 8) | f[3], (f[4] << 8) | f[5]});
        }
        return runs;
    }
    // The value a logged function-16 frame carried for a register.
    int Sent(int reg) const
    {
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            const int first = (f[2] << 8) | f[3];
            if (f[1] == 0x10 && reg >= first && reg < first + ((f[4] << 8) | f[5]))
                return (f[7 + 2 * (reg - first)] << 8) | f[8 + 2 * (reg - first)];
        }
        return -1;
    }
    void Transmit(int group)
    {
        drive.ClearLog();
        script.Clear();
        Open(group)->PressButton(CLynxGroupDlg::IDC_TRANSMIT_GROUP);
    }

    SmallKeyboardSlot keyboard;
};

TEST_F(LynxTransmit, EachGroupGoesOutInItsFramesAfterTheRunStateAndTheLock)
{
    ParamTable& params = Doc().m_Params;
    params[3].entries[9].value = QStringLiteral("10101"); // 03-09 as bits
    params[8].entries[0].value = QStringLiteral("00011");
    params[12].entries[0].value = QStringLiteral("00777"); // 12-00 in octal
    params[13].entries[8].value = QStringLiteral("1150");  // 13-08
    params[0].entries[11].value = QStringLiteral("0.29");  // 00-11 in hundredths
    std::vector<Span> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back({0xA201 + 5 * i, 2});
    for (int i = 0; i < 8; ++i)
        blocks.push_back({0xA22A + 4 * i, 1});
    for (int i = 0; i < 4; ++i)
        blocks.push_back({0xA291 + 5 * i, 3});
    for (int i = 0; i < 4; ++i)
        blocks.push_back({0xA2A5 + 5 * i, 3});
    const struct {
        int group;
        std::vector<Span> frames;
        int reg;   // a register the group sends
        int value; // and its value
    } cases[] = {
        {0, {{0x0000, 1}, {0x0002, 6}, {0x0009, 12}}, 0x000B, 29},
        {1, {{0x0100, 12}}, -1, 0},
        {2, {{0x0200, 8}, {0x020E, 3}}, -1, 0},
        {3, {{0x0300, 27}}, 0x0309, 21},
        {5, {{0x0500, 32}, {0x0520, 17}}, -1, 0},
        {8, {{0x0800, 19}}, 0x0800, 3},
        {9, {{0x0906, 4}}, -1, 0},
        {12, {{0x0C00, 5}}, 0x0C00, 511},
        {13, {{0x0D03, 4}, {0x0D08, 1}}, 0x0D08, 1150},
        {14, blocks, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        Transmit(c.group);
        EXPECT_EQ(script.Messages(), QStringList {kDone});
        EXPECT_EQ(Logged(0x10), c.frames);
        EXPECT_EQ(Logged(0x10, 1), std::vector<Span> {});
        // The run state first, the lock right before the frames.
        EXPECT_EQ(Logged(0x03), (std::vector<Span> {{0x2520, 1}, {0x0D07, 1}}));
        EXPECT_NE(drive.Log().front().request[1], 0x10);
        if (c.reg >= 0) {
            EXPECT_EQ(Sent(c.reg), c.value);
        }
    }
    EXPECT_EQ(params[3].entries[9].value, "10101") << "the project keeps its texts";
}

TEST_F(LynxTransmit, ARunningDriveTakesOnlyTheGroupsThatMayChangeWhileItRuns)
{
    drive.SetRunning(2, true);
    for (const int group : {0, 1, 3, 4, 5, 6, 8, 10, 11, 12}) {
        Transmit(group);
        EXPECT_EQ(script.Messages(), QStringList {kRunning}) << group;
        EXPECT_TRUE(Logged(0x10).empty()) << group;
    }
    for (const int group : {2, 7, 9, 13, 14}) {
        Transmit(group);
        EXPECT_EQ(script.Messages(), QStringList {kDone}) << group;
        EXPECT_FALSE(Logged(0x10).empty()) << group;
    }
}

TEST_F(LynxTransmit, TheDriveIsAskedBeforeTheGroupIsLookedAt)
{
    // Group 15 has no writer: said once the drive has answered.
    Transmit(15);
    EXPECT_EQ(script.Messages(), QStringList {"此组参数不可写!"});
    EXPECT_EQ(Logged(0x03).back(), (Span {0x2520, 1}));

    // A drive that does not answer stops every group, 15 too, with the
    // read's own message.
    drive.InjectFault(2, {VirtualDrive::Fault::NoReply}, 0x2520, 0x2520);
    for (const int group : {15, 2}) {
        Transmit(group);
        EXPECT_EQ(script.Messages(), QStringList {kTimeout}) << group;
        EXPECT_TRUE(Logged(0x10).empty());
    }
    drive.ClearFaults();

    // A cancelled station dialog asks the drive nothing.
    script.AnswerDialog(kStationDialog, IDCANCEL);
    Transmit(2);
    EXPECT_TRUE(drive.Log().empty());
    EXPECT_TRUE(script.Messages().isEmpty());
}

// The password goes only for a group that would go: the run state and the
// group are judged first, and again after the unlock's dialogs, before the
// password is sent; a write that stops after it says so.
TEST_F(LynxTransmit, APasswordIsLiftedOnlyForAGroupThatWillGo)
{
    constexpr int kMessageDialog = 775;
    const QString offer = QStringLiteral("变频器存在密码,是否解除?");
    const QString lifted = QStringLiteral("站号2的参数密码已为本次写入解除, 写入却未完成: 该变频器现在没有密码, "
                                          "参数不受保护. 请用 密码 > 设置 重新设置密码.");
    drive.SetPassword(2, 1234);
    bool unlock = false;
    std::function<void()> atPassword;
    script.AnswerDialog(kMessageDialog, [&](QWidget* dialog) { return script.Press(dialog, unlock ? IDOK : IDCANCEL); });
    script.AnswerDialog(lynx::CUnlockPasswordDlg::kTemplateId, [&](QWidget* dialog) {
        if (atPassword)
            atPassword();
        ModalScript::Fill(dialog, {{lynx::CUnlockPasswordDlg::IDC_PASSWORD, QStringLiteral("1234")}});
        return script.Press(dialog, IDOK);
    });
    // Declined: the run state, then the lock; nothing sent.
    Transmit(2);
    EXPECT_EQ(script.Messages(), QStringList {offer});
    EXPECT_EQ(Logged(0x03), (std::vector<Span> {{0x2520, 1}, {0x0D07, 1}}));
    EXPECT_TRUE(Logged(0x10).empty());

    // A running drive refuses group 00 before the offer; one started while
    // the password is asked for, after it: the password stays either way.
    unlock = true;
    drive.SetRunning(2, true);
    Transmit(0);
    EXPECT_EQ(script.Messages(), QStringList {kRunning});
    EXPECT_EQ(Logged(0x03), (std::vector<Span> {{0x2520, 1}}));
    drive.SetRunning(2, false);
    atPassword = [this] { drive.SetRunning(2, true); };
    Transmit(0);
    EXPECT_EQ(script.Messages(), (QStringList {offer, kRunning}));
    EXPECT_EQ(Logged(0x03), (std::vector<Span> {{0x2520, 1}, {0x0D07, 1}, {0x2520, 1}}));
    EXPECT_TRUE(Logged(0x06).empty());
    EXPECT_EQ(drive.Password(2), 1234);

    drive.SetRunning(2, false);
    atPassword = {};
    Transmit(2);
    EXPECT_EQ(script.Messages(),
              (QStringList {offer, kDone + QStringLiteral("\n站号2的参数密码已为本次写入解除: 该变频器现在没有密码, 参数不受保护. "
                                                           "请用 密码 > 设置 重新设置密码.")}));
    EXPECT_EQ(Logged(0x10), (std::vector<Span> {{0x0200, 8}, {0x020E, 3}}));
    EXPECT_EQ(drive.Password(2), std::nullopt);

    // The group stops after the password went: the drive is left without one.
    drive.SetPassword(2, 1234);
    drive.InjectFault(2, {VirtualDrive::Fault::NoReply}, 0x020E, 0x020E);
    Transmit(2);
    EXPECT_EQ(script.Messages(), (QStringList {offer, kTimeout + "\n已写入的参数: 02-00~02-07; 其余参数未写入.\n" + lifted}));
    EXPECT_EQ(drive.Password(2), std::nullopt);
    drive.ClearFaults();
}

// A frame that fails ends the group with the writer's text and the
// parameters the drive took before it.
TEST_F(LynxTransmit, AFailingFrameSaysWhatTheFramesBeforeItWrote)
{
    const struct {
        int group;
        int failing; // the first register of the frame that gets no reply
        std::vector<Span> frames;
        const char* written;
    } cases[] = {
        {5, 0x0520, {{0x0500, 32}, {0x0520, 17}}, "已写入的参数: 05-00~05-31; 其余参数未写入."},
        {0, 0x0009, {{0x0000, 1}, {0x0002, 6}, {0x0009, 12}}, "已写入的参数: 00-00, 00-02~00-07; 其余参数未写入."},
        {0, 0x0000, {{0x0000, 1}}, "没有参数写入."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        drive.ClearFaults();
        drive.InjectFault(2, {VirtualDrive::Fault::NoReply}, c.failing, c.failing);
        Transmit(c.group);
        EXPECT_EQ(script.Messages(), QStringList {kTimeout + u'\n' + QString::fromUtf8(c.written)});
        EXPECT_EQ(Logged(0x10), c.frames);
    }
}

TEST_F(LynxTransmit, ThePagesValuesGoOutAndTheProjectKeepsItsOwn)
{
    Doc().m_Params[2].entries[4].value = QStringLiteral("230.5"); // 02-04
    const ParamTable before = Doc().m_Params;
    auto editor = Open(2);
    CParamPage* page = editor->Page(0);
    page->EditOf(1)->setText("25.0"); // 02-01, not stored
    drive.ClearLog();
    editor->PressButton(CLynxGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_EQ(script.Messages(), QStringList {kDone});
    EXPECT_EQ(Sent(0x0201), 250);
    EXPECT_EQ(Sent(0x0204), 2305) << "02-04 as the project holds it, no page showing it";
    editor->PressButton(IDCANCEL);
    EXPECT_EQ(Doc().m_Params, before);

    // A value out of range on a checked page: that page shown, nothing sent.
    editor = Open(2, 10);
    ASSERT_EQ(editor->m_tab->GetCurSel(), 1);
    editor->Page(0)->TextOf(1) = QStringLiteral("60.0");
    editor->Page(0)->UpdateData(FALSE);
    drive.ClearLog();
    script.Clear();
    editor->PressButton(CLynxGroupDlg::IDC_TRANSMIT_GROUP);
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().startsWith("不在范围之内!\n02-01 ")) << script.Messages().front().toStdString();
    EXPECT_EQ(editor->m_tab->GetCurSel(), 0);
    EXPECT_FALSE(editor->Page(0)->isHidden());
    EXPECT_TRUE(Logged(0x10).empty());
}

} // namespace
