// The Lynx pages of groups 00 to 05 against linked virtual Lynx drives: what
// each row shows, sends, accepts at OK and stores; the ranges by model code;
// the typing filters; the checks against values the drive holds; the rows
// that need a stopped drive and those the page never writes.
#include "common/droppedkey.h"
#include "lynx/passworddlgs.h"
#include "lynxpagerows.h"
#include "support/lostexchange.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <optional>

namespace {

constexpr int kModel = 1205;
constexpr int kMessageDialog = 775;

TEST_F(LynxPageRows, Group00)
{
    const RowCase cases[] = {
        {0, 0, "1", kModel, "1: 矢量模式", nullptr, "0000=1", true, "1"},
        {0, 2, "0", kModel, "0: 按键面板控制", "3", "0002=3", true, "3"},
        {0, 9, "5", kModel, "", nullptr, "", true, "5"}, // beyond the list: nothing sent, the project keeps its text
        {1, 0, "0", kModel, "0: 依目前频率命令", nullptr, "000a=0", true, "0"}, // the item names the value the list shows
        {1, 0, "2", kModel, "2: 以参数00-11设定值", nullptr, "000a=2", true, "2"},
        {1, 1, "650", kModel, "650.00", nullptr, "000b=65000", true, "650"},
        {1, 1, "0.29", kModel, "0.29", nullptr, "000b=29", true, "0.29"},
        {1, 2, "0", kModel, "0.00", nullptr, "", false, "0"},
        {1, 3, "649.99", kModel, "649.99", nullptr, "000d=64999", true, "649.99"},
        {1, 3, "650", kModel, "650.00", nullptr, "", false, "650"},
        {1, 4, "3600", kModel, "3600.0", nullptr, "000e=36000", true, "3600"},
        {1, 8, "0.5", kModel, "0.50", nullptr, "", false, "0.5"},
        {1, 9, "25.5", kModel, "25.5", nullptr, "0013=255", true, "25.5"},
        {2, 0, "0.1", kModel, "0.1", nullptr, "0014=1", true, "0.1"},
        {2, 0, "0.5", kModel, "0.5", "0.05", "", false, "0.5"}, // a paste with a decimal too many stands; the button and OK refuse it
    };
    for (const RowCase& c : cases)
        Run(0, c);
}

TEST_F(LynxPageRows, Group01)
{
    const RowCase cases[] = {
        {0, 0, "18", kModel, "18", nullptr, "0100=18", true, "18"},
        {0, 1, "264", kModel, "264.0", nullptr, "0101=2640", true, "264"},
        {0, 1, "169.9", 201, "169.9", nullptr, "", false, "169.9"},
        {0, 1, "323", 401, "323.0", nullptr, "0101=3230", true, "323"},
        {0, 1, "528", 425, "528.0", nullptr, "0101=5280", true, "528"},
        {0, 1, "322.9", 401, "322.9", nullptr, "", false, "322.9"},
        {0, 2, "0.19", kModel, "0.19", nullptr, "", false, "0.19"},
        {0, 2, "0.2", kModel, "0.20", nullptr, "0102=20", true, "0.2"},
        {0, 3, "0", kModel, "0.0", nullptr, "0103=0", true, "0"},
        {0, 9, "100", kModel, "100.0", nullptr, "0109=1000", true, "100"},
        // A text that is no number is refused, never read as 0.
        {1, 0, "5", kModel, "5.0", "-", "", false, "5"},
        {1, 1, "10", kModel, "10.00", nullptr, "010b=1000", true, "10"},
        {1, 2, "0.04", kModel, "0.04", nullptr, "", false, "0.04"},
    };
    for (const RowCase& c : cases)
        Run(1, c);
}

TEST_F(LynxPageRows, Group02)
{
    // 02-00 is checked against the drive's 02-01 (the model's factory value).
    const RowCase cases[] = {
        {0, 0, "0.5", kModel, "0.5", nullptr, "0200=5", true, "0.5"},
        {0, 1, "3.8", kModel, "3.8", nullptr, "0201=38", true, "3.8"},
        {0, 1, "3.9", kModel, "3.9", nullptr, "", false, "3.9"},
        {0, 1, "37", 415, "37.0", nullptr, "0201=370", true, "37"},
        {0, 1, "1.9", 415, "1.9", nullptr, "0201=19", true, "1.9"},
        {0, 1, "2.4", 420, "2.4", nullptr, "", false, "2.4"}, // the 420 is checked from 2.5, though its text reads 2.0
        {0, 1, "2.5", 420, "2.5", nullptr, "0201=25", true, "2.5"},
        {0, 2, "200", kModel, "200.0", nullptr, "0202=2000", true, "200"},
        {0, 3, "5", kModel, "5", nullptr, "", false, "5"}, // its button refuses what OK refuses
        {0, 3, "39000", kModel, "39000", nullptr, "0203=39000", true, "39000"},
        {0, 3, "5", kModel, "5", "014430", "0203=14430", true, "14430"}, // zeros in front change nothing
        {0, 3, "5", kModel, "5", "039001", "", false, "5"},
        {0, 4, "100", kModel, "100.0", nullptr, "", false, "100"},
        {0, 4, "264", 220, "264.0", nullptr, "0204=2640", true, "264"},
        {0, 4, "528", 401, "528.0", nullptr, "0204=5280", true, "528"},
        {0, 5, "0.8", kModel, "0.8", nullptr, "0205=8", true, "0.8"},
        {0, 5, "0.9", kModel, "0.9", nullptr, "", false, "0.9"},
        {0, 5, "37", 425, "37.0", nullptr, "0205=370", true, "37"},
        {0, 6, "650", kModel, "650.0", nullptr, "0206=6500", true, "650"},
        {0, 7, "16", kModel, "16", nullptr, "0207=16", true, "16"},
        {0, 7, "1", kModel, "1", nullptr, "", false, "1"},
        {0, 8, "1", kModel, "1: 执行电机参数靜态自学习", nullptr, "020e=1", true, "1"},
        {0, 9, "8192", kModel, "8192", nullptr, "020f=8192", true, "8192"},
        {1, 0, "8192", kModel, "8192", nullptr, "0210=8192", true, "8192"},
    };
    for (const RowCase& c : cases)
        Run(2, c);
}

TEST_F(LynxPageRows, Group03)
{
    const RowCase cases[] = {
        {0, 0, "24", kModel, "24: PLC停止", nullptr, "0300=24", true, "24"},
        {0, 6, "5", kModel, "5.00", nullptr, "0306=500", true, "5"},
        {0, 6, "5.01", kModel, "5.01", nullptr, "", false, "5.01"},
        {0, 7, "2", kModel, "2: 设定频率保持,停机时增/减频率功能有效", nullptr, "0307=2", true, "2"},
        {0, 8, "150", kModel, "150", nullptr, "0308=150", true, "150"},
        // 03-09: S5 to S1, weighed 16 to 1.
        {0, 9, "10001", kModel, "10001", nullptr, "0309=17", true, "10001"},
        {0, 9, "1", kModel, "10000", nullptr, "0309=16", true, "1"},
        {0, 9, "00000", kModel, "00000", "01011", "0309=11", true, "01011"},
        // 03-10: four digits shown, the fifth chosen, sent as the decimal number.
        {1, 0, "01101", kModel, "1", nullptr, "030a=1101", true, "01101"},
        {1, 0, "11110", kModel, "0", "1", "030a=11111", true, "11111"},
        {1, 0, "99991", kModel, "1", nullptr, "", true, "99991"}, // beyond 16 bits: refused, not cut
        {1, 1, "19", kModel, "19:PLC控制", nullptr, "030b=19", true, "19"},
        {1, 3, "650", kModel, "650.00", nullptr, "030d=65000", true, "650"},
        {1, 4, "30.01", kModel, "30.01", nullptr, "", false, "30.01"},
        {1, 5, "0.1", kModel, "0.1", nullptr, "030f=1", true, "0.1"},
        {1, 6, "1", kModel, "1.0", "2.35", "", false, "1"}, // a paste with a decimal too many stands; the button and OK refuse it
        {1, 9, "1", kModel, "1: B接点(常闭)", nullptr, "0313=1", true, "1"},
        {2, 0, "63", kModel, "63", nullptr, "0314=63", true, "63"},
        {2, 3, "9999", kModel, "9999", nullptr, "0317=9999", true, "9999"},
        {2, 4, "1", kModel, "1: 有效", nullptr, "0318=1", true, "1"},
        {2, 5, "4", kModel, "4", nullptr, "", false, "4"},
        {2, 5, "100", kModel, "100", nullptr, "0319=100", true, "100"},
        {2, 6, "50", kModel, "50.0", nullptr, "031a=500", true, "50"},
    };
    for (const RowCase& c : cases)
        Run(3, c);
}

TEST_F(LynxPageRows, Group04)
{
    const RowCase cases[] = {
        {0, 0, "3", kModel, "3: 2~10V  4~20mA", nullptr, "0400=3", true, "3"},
        {0, 1, "200", kModel, "200", nullptr, "0401=200", true, "200"},
        {0, 2, "1000", kModel, "1000", nullptr, "0402=1000", true, "1000"},
        {0, 8, "0", kModel, "0", "100", "0408=100", true, "100"},
        {0, 9, "1", kModel, "1: 负向", nullptr, "0409=1", true, "1"},
        {1, 1, "4", kModel, "4: 输出电流", nullptr, "040b=4", true, "4"},
        {1, 3, "0", kModel, "0", nullptr, "040d=0", true, "0"},
        {1, 6, "1", kModel, "1: 强滤波", nullptr, "0410=1", true, "1"},
    };
    for (const RowCase& c : cases)
        Run(4, c);
}

TEST_F(LynxPageRows, Group05)
{
    const RowCase cases[] = {
        {0, 0, "1", kModel, "1: 独立设定 ", nullptr, "0500=1", true, "1"},
        {0, 1, "0.29", kModel, "0.29", nullptr, "0501=29", true, "0.29"},
        {0, 7, "0", kModel, "0.00", "5", "0507=500", true, "5.00"},
        {1, 0, "12.34", kModel, "12.34", nullptr, "050a=1234", true, "12.34"},
        {1, 6, "650.01", kModel, "650.01", nullptr, "", false, "650.01"},
        {2, 0, "2.5", kModel, "2.5", nullptr, "0514=25", true, "2.5"},
        {3, 9, "0", kModel, "0.0", nullptr, "", false, "0"},
        {4, 0, "1", kModel, "1.0", "5", "0528=50", true, "5.0"},
        {4, 8, "3600", kModel, "3600.0", nullptr, "0530=36000", true, "3600"},
    };
    for (const RowCase& c : cases)
        Run(5, c);
}

TEST_F(LynxPageRows, RangeTextsFollowTheModel)
{
    const struct {
        int group, staticId, model;
        const char* text;
    } cases[] = {
        {1, 1343, kModel, "170.0~264.0"}, {1, 1343, 201, "170.0~264.0"}, {1, 1343, 401, "323.0~528.0"},
        {2, 1336, 415, "1.9~37.0"},       {2, 1336, 420, "2.5~50.0"},    {2, 1337, kModel, "0.1~0.8"},
        {2, 1350, kModel, "170.0~264.0"}, {2, 1350, 425, "323.0~528.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeText(c.group, c.staticId, c.model), c.text) << c.staticId << " model " << c.model;
}

TEST_F(LynxPageRows, TypingFilters)
{
    const struct {
        int group, tab, row, model;
        const char* kept;
        const char* typed;
        const char* left;
    } cases[] = {
        // Beyond the range: stands, OK and the button judge it.
        {0, 2, 0, kModel, "0.5", "25.6", "25.6"},
        {0, 2, 0, kModel, "0.5", "25.5", "25.5"},
        {0, 1, 3, kModel, "1.00", "650.00", "650.00"}, // 00-13 0.00~649.99
        {1, 0, 1, kModel, "220.0", "265", "265"},
        {1, 0, 1, 401, "380.0", "528", "528"},
        {1, 0, 0, kModel, "3", "19", "19"},
        {2, 0, 1, 415, "1.9", "37.1", "37.1"},
        {2, 0, 4, kModel, "220.0", "300", "300"},
        {5, 2, 0, kModel, "1.0", "0", "0"},
        {0, 1, 1, kModel, "1.00", ".5", ".5"},
        // No value of the row, but every character of a number's: stands,
        // OK and the button judge it.
        {0, 1, 1, kModel, "1.00", "12.345", "12.345"},
        {0, 1, 1, kModel, "1.00", "-1", "-1"},
        {0, 1, 1, kModel, "1.00", "1.2.3", "1.2.3"},
        {0, 1, 1, kModel, "1.00", "1000", "1000"},
        {1, 0, 0, kModel, "3", "1.5", "1.5"},
        {5, 2, 0, kModel, "1.0", "2.55", "2.55"},
        {0, 1, 1, kModel, "1.00", "1x", "1.00"},
        // 01b's rows too: a letter, a space, a '+' are no number's.
        {1, 1, 0, kModel, "1.0", "1.0a", "1.0"},
        {1, 1, 1, kModel, "1.00", "1 ", "1.00"},
        {1, 1, 2, kModel, "1.00", "+1", "1.00"},
        {1, 1, 2, kModel, "1.00", "012.5", "012.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Typed(c.group, c.tab, c.row, c.model, c.kept, c.typed), c.left)
            << c.group << "/" << c.tab << "/" << c.row << " " << c.typed;
        script.Clear();
    }
}

// 02-07 refuses a letter as every filter refuses a key: a beep and the
// range the row shows, not a message with other bounds. A point and 17
// stand as typed; the button refuses them by the row's name.
TEST_F(LynxPageRows, PolesRefuseAKeyWithTheRangeTheRowShows)
{
    UseDrive(kModel);
    const auto editor = Open(2, 0);
    CParamPage& page = *editor->Page(0);
    page.UNumberOf(7) = 4;
    page.UpdateData(FALSE);
    page.EditOf(7)->setText("4x");
    EXPECT_EQ(page.EditOf(7)->text(), "4");
    EXPECT_EQ(DroppedKeyHint(), "2~16");
    page.EditOf(7)->setText("4.5");
    EXPECT_EQ(page.EditOf(7)->text(), "4.5");
    page.EditOf(7)->setText("17");
    EXPECT_EQ(page.EditOf(7)->text(), "17");
    EXPECT_EQ(script.Messages(), QStringList {});
    Choose("1");
    drive.ClearLog();
    page.PressButton(page.ButtonIdOf(7));
    ExpectRefusal(page, 7);
    EXPECT_EQ(Writes(), QStringList {});
}

// A model the range table lacks: no range text and no limit on the rows of
// the model's ranges, beyond the form of their numbers.
TEST_F(LynxPageRows, AModelWithoutRangesLimitsNothing)
{
    EXPECT_EQ(RangeText(2, 1336, 300), "");
    EXPECT_EQ(RangeText(2, 1350, 300), "");
    EXPECT_EQ(Typed(2, 0, 1, 300, "1.0", "999.9"), "999.9");
    EXPECT_EQ(Typed(2, 0, 1, 300, "1.0", "1.55"), "1.55"); // the button refuses it: no rounding
    Run(2, {0, 1, "999.9", 300, "999.9", nullptr, "0201=9999", true, "999.9"});
    Run(2, {0, 4, "999.9", 300, "999.9", nullptr, "0204=9999", true, "999.9"});
}

// Every request of a write, as the drive at station 1 got them: "03 0d07"
// (a read), "06 0005=2" (a write).
class LynxGroupWrites : public LynxPageRows {
protected:
    QStringList Requests() const
    {
        QStringList requests;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            requests << QStringLiteral("%1 %2").arg(f[1], 2, 16, QChar(u'0')).arg((f[2] << 8) | f[3], 4, 16, QChar(u'0'))
                            + (f[1] == 0x06 ? QStringLiteral("=%1").arg((f[4] << 8) | f[5]) : QString());
        }
        return requests;
    }
    void Press(CParamPage& page, int row)
    {
        drive.ClearLog();
        script.Clear();
        Choose("1");
        page.PressButton(page.ButtonIdOf(row));
    }
};

TEST_F(LynxGroupWrites, FrequencySourcesMayNotMatchTheOtherAsTheDriveHoldsIt)
{
    const auto editor = Open(0, 5);
    CParamPage& page = *editor->Page(0);
    drive.SetRegister(1, 0x0006, 2);
    page.ComboOf(5)->setCurrentIndex(2);
    page.ComboOf(6)->setCurrentIndex(5); // the page's own 00-06 does not count
    Press(page, 5);
    EXPECT_EQ(Requests(), (QStringList {"03 0006"}));
    EXPECT_EQ(script.Messages(), QStringList {"参数00-05与00-06的参数值不能相同!"});

    drive.SetRegister(1, 0x0005, 4);
    page.ComboOf(6)->setCurrentIndex(4);
    Press(page, 6);
    EXPECT_EQ(Requests(), (QStringList {"03 0005"}));
    page.ComboOf(6)->setCurrentIndex(3);
    Press(page, 6);
    EXPECT_EQ(Requests(), (QStringList {"03 0005", "03 0d07", "06 0006=3"}));
    EXPECT_EQ(script.Messages(), QStringList {kWriteDone});

    // A failed read ends the write with its own message.
    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x0006, 0x0006);
    Press(page, 5);
    EXPECT_EQ(script.Messages(), QStringList {"超时!"});
    EXPECT_TRUE(Writes().isEmpty());
}

TEST_F(LynxGroupWrites, NoLoadCurrentMayNotExceedTheRatedCurrentTheDriveHolds)
{
    const auto editor = Open(2, 0);
    CParamPage& page = *editor->Page(0);
    drive.SetRegister(1, 0x0201, 30);
    page.EditOf(0)->setText("3.0"); // equal passes
    Press(page, 0);
    // 02-01 is read first, the lock right before the frame.
    EXPECT_EQ(Requests(), (QStringList {"03 0201", "03 0d07", "06 0200=30"}));
    page.EditOf(0)->setText("3.1");
    Press(page, 0);
    EXPECT_EQ(Requests(), QStringList {"03 0201"});
    EXPECT_EQ(script.Messages(), QStringList {"参数02-00的值必须小于参数02-01的值!"});
    EXPECT_EQ(page.EditOf(0)->text(), "3.1");

    drive.InjectFault(1, {VirtualDrive::Fault::Exception, 3}, 0x0201, 0x0201);
    page.EditOf(0)->setText("1.0");
    Press(page, 0);
    EXPECT_EQ(script.Messages(), QStringList {"通信错误!!!"});
    EXPECT_TRUE(Writes().isEmpty());
}

TEST_F(LynxGroupWrites, ReadOnlyRowsAreRefusedAfterTheStationBeforeTheLock)
{
    const auto editor = Open(0, 0);
    CParamPage& page = *editor->Page(0);
    EXPECT_FALSE(page.EditOf(8)->isEnabled()); // 00-08
    drive.SetPassword(1, 1234);
    for (const int row : {1, 8}) {
        Press(page, row);
        EXPECT_EQ(script.Dialogs(), std::vector<int> {kStationDialog});
        EXPECT_EQ(Requests(), QStringList {});
        EXPECT_EQ(script.Messages(), QStringList {"此参数只读!"});
    }
}

// The password goes only for a row write that will go: every refusal comes
// before the unlock offer, and after its dialogs the drive is judged again
// before the password is sent; a write that fails after it says so.
TEST_F(LynxGroupWrites, APasswordIsLiftedOnlyForARowWriteThatWillGo)
{
    const QString running = QStringLiteral("变频器正在运转,此参数不可写入!请先停止变频器!");
    const QString offer = QStringLiteral("变频器存在密码,是否解除?");
    const QString lifted = QStringLiteral("站号1的参数密码已为本次写入解除, 写入却未完成: 该变频器现在没有密码, "
                                          "参数不受保护. 请用 密码 > 设置 重新设置密码.");
    const QString liftedAndWritten = QStringLiteral("站号1的参数密码已为本次写入解除: 该变频器现在没有密码, 参数不受保护. "
                                                    "请用 密码 > 设置 重新设置密码.");
    const QString mayHaveGone = QStringLiteral("站号1的写入在送出参数密码(即解除密码)之后中断, 未写入任何数据: "
                                               "该变频器可能已没有密码, 参数可能不受保护. 请用 密码 > 设置 重新设置密码.");
    LostExchange clear(drive, 1, 0x06, 0x0D07);
    std::function<void()> atPassword;
    script.AnswerDialog(kMessageDialog, IDOK);
    script.AnswerDialog(lynx::CUnlockPasswordDlg::kTemplateId, [this, &atPassword](QWidget* dialog) {
        if (atPassword)
            atPassword();
        ModalScript::Fill(dialog, {{lynx::CUnlockPasswordDlg::IDC_PASSWORD, QStringLiteral("1234")}});
        return script.Press(dialog, IDOK);
    });
    const QStringList judged {"03 2520", "03 0d07", "03 2520"}; // the run state, the lock, after the dialogs
    const struct {
        const char* what;
        bool running;
        std::function<void()> atPassword;
        bool silentValue; // the row's frame unanswered
        QStringList messages;
        QStringList requests;
        std::optional<std::uint16_t> password;
    } cases[] = {
        {"running", true, {}, false, {running}, {"03 2520"}, 1234},
        {"started at the password", false, [this] { drive.SetRunning(1, true); }, false, {offer, running}, judged, 1234},
        {"stopped", false, {}, false, {offer, kWriteDone + u'\n' + liftedAndWritten},
         judged + QStringList {"03 0d07", "06 0d07=1234", "03 0d07", "06 000e=130"}, std::nullopt},
        {"its frame unanswered", false, {}, true, {offer, "超时!\n" + lifted},
         judged + QStringList {"03 0d07", "06 0d07=1234", "03 0d07", "06 000e=130"}, std::nullopt},
        {"the clear's answer lost", false, [&clear] { clear.Arm(1, LostExchange::Lost::Answer); }, false,
         {offer, "超时!\n" + mayHaveGone}, judged + QStringList {"03 0d07", "06 0d07=1234"}, std::nullopt},
    };
    const auto editor = Open(0, 0);
    CParamPage& page = *editor->Page(1);
    page.EditOf(4)->setText("13.0"); // 00-14, which needs a stopped drive
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive.ClearFaults();
        if (c.silentValue)
            drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, 0x000E, 0x000E);
        drive.SetRunning(1, c.running);
        drive.SetPassword(1, 1234);
        atPassword = c.atPassword;
        Press(page, 4);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(drive.Password(1), c.password);
    }
    drive.ClearFaults();

    // 02-00 against 02-01 as the drive holds it after the dialogs.
    const auto group02 = Open(2, 0);
    CParamPage& currents = *group02->Page(0);
    drive.SetRunning(1, false);
    drive.SetPassword(1, 1234);
    drive.SetRegister(1, 0x0201, 30);
    currents.EditOf(0)->setText("3.0");
    atPassword = [this] { drive.SetRegister(1, 0x0201, 20); };
    Press(currents, 0);
    EXPECT_EQ(script.Messages(), (QStringList {offer, "参数02-00的值必须小于参数02-01的值!"}));
    EXPECT_EQ(Requests(), (QStringList {"03 0201", "03 0d07", "03 0201"}));
    EXPECT_EQ(drive.Password(1), 1234);
}

TEST_F(LynxGroupWrites, ARunningDriveTakesOnlyTheRowsThatMayChangeWhileItRuns)
{
    const QString running = QStringLiteral("变频器正在运转,此参数不可写入!请先停止变频器!");
    const struct {
        int group, tab, row;
        bool needsStop;
    } cases[] = {
        {0, 1, 0, false}, {0, 1, 3, false}, {0, 1, 4, true},  {0, 1, 9, true},  {0, 2, 0, true},
        {1, 0, 0, false}, {1, 1, 0, true},  {1, 1, 1, false}, {2, 0, 2, true},  {2, 0, 6, false},
        {3, 0, 9, false}, {3, 1, 3, true},  {3, 1, 4, true},  {3, 1, 5, false}, {4, 0, 0, false},
        {4, 0, 1, false}, {4, 0, 2, true},  {4, 1, 6, true},  {5, 0, 0, false}, {5, 0, 1, true},
        {5, 4, 8, true},
    };
    drive.SetRegister(1, 0x0201, 0xFFFF); // lets any 02-00 pass
    drive.SetRunning(1, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tab %2 row %3").arg(c.group).arg(c.tab).arg(c.row).toStdString());
        const auto editor = Open(c.group, 0);
        Press(*editor->Page(c.tab), c.row);
        EXPECT_EQ(script.Messages(), QStringList {c.needsStop ? running : kWriteDone});
        EXPECT_EQ(Writes().size(), c.needsStop ? 0 : 1);
        EXPECT_EQ(Requests().contains("03 2520"), c.needsStop);
    }
}

// The OK and Cancel that some templates show below their rows leave the
// project and the editor as they are: values reach the project only through
// the editor's checked OK.
TEST_F(LynxPageRows, ThePagesOwnOkAndCancelStoreNothing)
{
    const struct {
        int group, tab;
    } cases[] = {{0, 2}, {1, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("group %1 tab %2").arg(c.group).arg(c.tab).toStdString());
        const int entry = FirstEntry(c.group, c.tab);
        const QString stored = Entry(c.group, entry).value;
        const auto editor = Open(c.group, entry);
        CParamPage& page = *editor->Page(c.tab);
        page.EditOf(0)->setText("7");
        for (const int button : {IDOK, IDCANCEL}) {
            ASSERT_NE(page.GetDlgItem(button), nullptr);
            page.PressButton(button);
        }
        EXPECT_EQ(Entry(c.group, entry).value, stored);
        EXPECT_FALSE(editor->IsEnded());
    }
}

TEST_F(LynxPageRows, EveryRowReadsBackAsStored)
{
    ExpectEveryRowReadsBackAsStored({0, 1, 2, 3, 4, 5}, {1205, 425});
}

} // namespace
