// The drive's parameter lock against a virtual Lynx drive: setting,
// changing and removing the password, the unlock offer of Write, and the
// dialogs' checks.
#include "ladder/passworddlg.h"
#include "lynx/commandids.h"
#include "lynx/passworddlgs.h"
#include "support/laddertext.h"
#include "support/linkedlynxframe.h"
#include "support/lostexchange.h"
#include "support/passwordcases.h"
#include "support/silenceafter.h"
#include "testing/plcarea.h"

#include <QLineEdit>

#include <functional>
#include <string>

namespace {

using lynx::CMainFrame;
using lynx::CParamPasswordDlg;
using lynx::CPasswordChangeDlg;
using lynx::CUnlockPasswordDlg;

constexpr int kStationDialog = 284;
constexpr int kStationCombo = 1316;
constexpr int kMessageDialog = 775;
constexpr int kLockRegister = 0x0D07;

const QString kWrongPassword = QStringLiteral("密码错误!!!");
const QString kAskUnlock = QStringLiteral("变频器存在密码,是否解除?");
const QString kPasswordLiftedWritten
    = QStringLiteral("站号%1的参数密码已为本次写入解除: 该变频器现在没有密码, 参数不受保护. 请用 密码 > 设置 重新设置密码.");

int Word(const VirtualDrive::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

class LynxPassword : public LinkedLynxFrame {
protected:
    // The exchanges with the lock register: "R" a read, "W5" a write of 5;
    // "P" any other request.
    QString LockFrames() const
    {
        QStringList frames;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            if (Word(f, 2) != kLockRegister)
                frames << "P";
            else if (f[1] == 0x03)
                frames << "R";
            else
                frames << QStringLiteral("W%1").arg(Word(f, 4));
        }
        return frames.join(u' ');
    }
    void Run(UINT command, int templateId, const ModalScript::Fills& fills)
    {
        drive.ClearLog();
        script.Clear();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        if (templateId)
            script.AnswerDialog(templateId, IDOK, fills);
        ASSERT_TRUE(frame->RunCommand(command));
    }
    // Write of the parameters, the unlock offer answered.
    void WriteParameters(bool unlock, const QString& password = QString())
    {
        drive.ClearLog();
        script.Clear();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        script.AnswerDialog(291, IDOK, {{1298, false}, {1299, true}});
        script.AnswerDialog(kMessageDialog, [this, unlock](QWidget* dialog) {
            const bool offer = ModalScript::AsDialog(dialog)->MessageText() == kAskUnlock;
            return script.Press(dialog, offer && !unlock ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(CUnlockPasswordDlg::kTemplateId, IDOK, {{CUnlockPasswordDlg::IDC_PASSWORD, password}});
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_WRITE));
    }
};

// One drive through its states: unlocked, locked by Set, refused and
// unlocked by Write's offer, changed, removed.
TEST_F(LynxPassword, TheLockFromSetToClear)
{
    // Unlocked: one read, no dialog.
    drive.ClearLog();
    EXPECT_TRUE(frame->CheckParameterLock(1));
    EXPECT_EQ(LockFrames(), "R");
    EXPECT_TRUE(script.Dialogs().empty());

    // Set writes the password twice in a row, then reads the lock; the
    // drive locks and refuses writes.
    Run(lynx::ID_PASSWORD_SET, CParamPasswordDlg::kTemplateId,
        {{CParamPasswordDlg::IDC_PASSWORD, "60000"}, {CParamPasswordDlg::IDC_CONFIRM, "60000"}});
    EXPECT_EQ(LockFrames(), "R R W60000 W60000 R");
    EXPECT_EQ(drive.Register(1, kLockRegister), 2);
    EXPECT_EQ(Doc().WriteGroup(4, Doc().CollectDocValues()[4], 1), 0);
    EXPECT_EQ(Doc().m_strXferError, "通讯出错!");

    // Write offers to unlock: declined, or a wrong password, writes nothing.
    WriteParameters(false);
    EXPECT_EQ(LockFrames(), "P R");
    EXPECT_EQ(script.Messages(), QStringList {kAskUnlock});
    WriteParameters(true, QStringLiteral("6000"));
    EXPECT_EQ(LockFrames(), "P R P R W6000 R");
    EXPECT_EQ(script.Messages().last(), kWrongPassword);
    // The password above 9999 that Set took unlocks too.
    WriteParameters(true, QStringLiteral("60000"));
    EXPECT_EQ(script.Messages().last(), "写完成!\n" + kPasswordLiftedWritten.arg(1));
    EXPECT_TRUE(LockFrames().startsWith("P R P R W60000 R P")) << LockFrames().toStdString();
    EXPECT_EQ(drive.Register(1, kLockRegister), 0);

    // Change: a wrong old password sends nothing more; the right one sets
    // the new password.
    drive.SetPassword(1, 5);
    const auto change = [this](const char* old) {
        Run(lynx::ID_PASSWORD_SET, CPasswordChangeDlg::kTemplateId,
            {{CPasswordChangeDlg::IDC_OLD, old}, {CPasswordChangeDlg::IDC_NEW, "77"},
             {CPasswordChangeDlg::IDC_CONFIRM, "77"}});
    };
    change("4");
    EXPECT_EQ(LockFrames(), "R R W4 R");
    EXPECT_EQ(script.Messages(), QStringList {kWrongPassword});
    change("5");
    EXPECT_EQ(LockFrames(), "R R W5 R W77 W77 R");
    EXPECT_EQ(drive.Password(1), 77);

    // Clear: the password is asked for.
    Run(lynx::ID_PASSWORD_CLEAR, CUnlockPasswordDlg::kTemplateId, {{CUnlockPasswordDlg::IDC_PASSWORD, "7"}});
    EXPECT_EQ(script.Messages(), QStringList {kWrongPassword});
    Run(lynx::ID_PASSWORD_CLEAR, CUnlockPasswordDlg::kTemplateId, {{CUnlockPasswordDlg::IDC_PASSWORD, "77"}});
    EXPECT_EQ(LockFrames(), "R R W77 R");
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_EQ(drive.Password(1), std::nullopt);
    Run(lynx::ID_PASSWORD_CLEAR, 0, {});
    EXPECT_EQ(script.Messages(), QStringList {"该站号无密码!"});
}

// The drive may change while a password command's dialog shows: the lock
// and the ladder password are read again after it, and the command goes by
// what the drive holds then: a password set or lifted meanwhile asks by the
// new state, a changed one is compared as it is now.
TEST_F(LynxPassword, EachCommandGoesByTheDriveAsItIsAfterItsDialog)
{
    constexpr int kPlcPassword = 0x170A;
    const auto run = [this](UINT command) {
        drive.ClearLog();
        script.Clear();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        ASSERT_TRUE(frame->RunCommand(command));
    };

    // Parameter password: lifted at Clear's dialog, nothing is sent.
    drive.SetPassword(1, 1234);
    script.AnswerDialog(CUnlockPasswordDlg::kTemplateId, IDOK,
                        {{CUnlockPasswordDlg::IDC_PASSWORD, "1234"}},
                        [this] { drive.SetPassword(1, std::nullopt); });
    run(lynx::ID_PASSWORD_CLEAR);
    EXPECT_EQ(script.Messages(), QStringList {"该站号无密码!"});
    EXPECT_EQ(LockFrames(), "R R");

    // Set on a drive locked at its dialog: the change dialog asks for the
    // password the drive has now.
    script.AnswerDialog(CParamPasswordDlg::kTemplateId, IDOK,
                        {{CParamPasswordDlg::IDC_PASSWORD, "5"}, {CParamPasswordDlg::IDC_CONFIRM, "5"}},
                        [this] { drive.SetPassword(1, 99); });
    script.AnswerDialog(CPasswordChangeDlg::kTemplateId, IDOK,
                        {{CPasswordChangeDlg::IDC_OLD, "99"}, {CPasswordChangeDlg::IDC_NEW, "5"}, {CPasswordChangeDlg::IDC_CONFIRM, "5"}});
    run(lynx::ID_PASSWORD_SET);
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {kStationDialog, CParamPasswordDlg::kTemplateId,
                                                   CPasswordChangeDlg::kTemplateId}));
    EXPECT_EQ(LockFrames(), "R R R W99 R W5 W5 R");
    EXPECT_EQ(drive.Password(1), 5);

    // The ladder password, compared as the drive holds it after the dialog.
    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_PLC));
    const struct {
        const char* what;
        UINT command;
        int before;
        int templateId;
        ModalScript::Fills fills;
        QString message;
        int after;
    } cases[] = {
        {"Clear with the old password", lynx::ID_PASSWORD_CLEAR, 11, CPasswordDlg::IDD,
         {{CPasswordDlg::IDC_PASSWORD, "11"}}, kWrongPassword, 22},
        {"Clear with the new one", lynx::ID_PASSWORD_CLEAR, 11, CPasswordDlg::IDD, {{CPasswordDlg::IDC_PASSWORD, "22"}}, {}, 0},
        {"Change from the old one", lynx::ID_PASSWORD_SET, 11, CInputPasswordDlg::IDD,
         {{CInputPasswordDlg::IDC_CURRENT, "11"}, {CInputPasswordDlg::IDC_NEW, "5"}}, "原密码与PLC密码不符!", 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive.SetRegister(1, kPlcPassword, std::uint16_t(c.before));
        script.AnswerDialog(c.templateId, IDOK, c.fills, [this] { drive.SetRegister(1, kPlcPassword, 22); });
        run(c.command);
        EXPECT_EQ(script.Messages(), c.message.isEmpty() ? QStringList {} : QStringList {c.message});
        EXPECT_EQ(drive.Register(1, kPlcPassword), c.after);
    }

    // Set on a drive given one at the dialog: the change dialog asks for it.
    drive.SetRegister(1, kPlcPassword, 0);
    script.AnswerDialog(CPasswordDlg::IDD, IDOK, {{CPasswordDlg::IDC_PASSWORD, "5"}}, [this] { drive.SetRegister(1, kPlcPassword, 22); });
    script.AnswerDialog(CInputPasswordDlg::IDD, IDOK, {{CInputPasswordDlg::IDC_CURRENT, "22"}, {CInputPasswordDlg::IDC_NEW, "5"}});
    run(lynx::ID_PASSWORD_SET);
    EXPECT_EQ(script.Dialogs(), (std::vector<int> {kStationDialog, CPasswordDlg::IDD, CInputPasswordDlg::IDD}));
    EXPECT_EQ(drive.Register(1, kPlcPassword), 5);
}

TEST_F(LynxPassword, AnUnreadableLockEndsTheCommand)
{
    drive.InjectFault(1, {VirtualDrive::Fault::NoReply}, kLockRegister, kLockRegister);
    Run(lynx::ID_PASSWORD_SET, 0, {});
    EXPECT_EQ(script.Messages(), QStringList {"超时!"});
    drive.ClearFaults();
    drive.InjectFault(1, {VirtualDrive::Fault::Exception, 2}, kLockRegister, kLockRegister);
    script.Clear();
    EXPECT_FALSE(frame->CheckParameterLock(1));
    EXPECT_EQ(script.Messages(), QStringList {"通信错误!!!"});
}

// A change stopping once the old password went out (which clears the lock)
// names the station and says it may have no password where the clear or
// the new password's first write was not read back, and that it may have
// the new one where its pair went out unread.
TEST_F(LynxPassword, AChangeStoppedMidwaySaysTheDriveMayBeUnprotected)
{
    const QString maybe = QStringLiteral("站号1的密码修改在送出原密码(即解除密码)之后中断: 该变频器可能已没有密码, "
                                         "参数可能不受保护. 请用 密码 > 设置 重新设置密码.");
    SilenceAfter silence(drive, 1, kLockRegister);
    const struct {
        const char* why;
        int answered; // requests to the lock register answered
        QString frames;
        QString message;
    } cases[] = {
        {"the clear not read back", 3, "R R W1234 R", "超时!\n" + maybe},
        {"the first new password unanswered", 4, "R R W1234 R W5678 R", "超时!\n" + maybe},
        {"the second new password unanswered", 5, "R R W1234 R W5678 W5678 R",
         QStringLiteral("超时!\n站号1的新密码已送出, 回应丢失: 该变频器可能已有此密码.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetSwitchedOff(1, false);
        drive.SetPassword(1, 1234);
        silence.Arm(c.answered);
        Run(lynx::ID_PASSWORD_SET, CPasswordChangeDlg::kTemplateId,
            {{CPasswordChangeDlg::IDC_OLD, "1234"}, {CPasswordChangeDlg::IDC_NEW, "5678"},
             {CPasswordChangeDlg::IDC_CONFIRM, "5678"}});
        EXPECT_EQ(LockFrames(), c.frames);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(drive.Password(1), std::nullopt);
    }
    drive.SetSwitchedOff(1, false);
}

// A set or change of the parameter password sends the pair as the drive
// takes it, two writes in a row, and reads the lock after: what is said is
// what the drive reads back. A first write whose answer was lost is read
// back before more is sent; read unlocked, the pair goes once more.
TEST_F(LynxPassword, ASetOrChangeSendsThePairAndSaysWhatTheLockReadsBack)
{
    const QString setAgain = QStringLiteral(" 请用 密码 > 设置 重新设置密码.");
    const QString maybeSet = QStringLiteral("站号1的新密码已送出, 回应丢失: 该变频器可能已有此密码.");
    const QString unread = QStringLiteral("站号1的新密码已送出, 锁定状态未能读回: 该变频器可能已有此密码.");
    const QString unconfirmed
        = QStringLiteral("站号1的新密码未得到确认: 该变频器可能仍没有密码, 参数可能不受保护.") + setAgain;
    const QString notSet = QStringLiteral("站号1的新密码未设置: 该变频器现在没有密码, 参数不受保护.") + setAgain;
    const QString removed
        = QStringLiteral("站号1的原密码已解除, 新密码未设置: 该变频器现在没有密码, 参数不受保护.") + setAgain;
    const QString kept = QStringLiteral("站号1未接受送出的密码: 该变频器的密码未变, 参数仍受保护.");
    using Lost = LostExchange::Lost;
    LostExchange write(drive, 1, 0x06, kLockRegister);
    LostExchange read(drive, 1, 0x03, kLockRegister);
    const std::optional<std::uint16_t> set; // no password: the command sets one
    const PasswordCase cases[] = {
        {"a set", set, {}, false, "R R W5678 W5678 R", {}, 5678},
        {"a set, the first write's answer lost", set, {{&write, 1, Lost::Answer}}, false,
         "R R W5678 R W5678 W5678 R", {}, 5678},
        {"a set, the first write lost on its way", set, {{&write, 1, Lost::Request}}, false,
         "R R W5678 R W5678 W5678 R", {}, 5678},
        {"a set, the first write's answer and the lock after it lost, then Set again", set,
         {{&write, 1, Lost::Answer}, {&read, 3, Lost::Answer}}, true, "R R W5678 R / R R W5678 W5678 R",
         {"超时!\n" + unconfirmed}, 5678},
        {"a set, the second write's answer lost", set, {{&write, 2, Lost::Answer}}, false, "R R W5678 W5678 R", {},
         5678},
        {"a set, the second write lost on its way", set, {{&write, 2, Lost::Request}}, false, "R R W5678 W5678 R",
         {"超时!\n" + notSet}, std::nullopt},
        {"a set, the second write's answer and the lock after it lost", set,
         {{&write, 2, Lost::Answer}, {&read, 3, Lost::Answer}}, false, "R R W5678 W5678 R", {"超时!\n" + maybeSet},
         5678},
        {"a set, the lock after the pair lost", set, {{&read, 3, Lost::Answer}}, false, "R R W5678 W5678 R",
         {"超时!\n" + unread}, 5678},
        {"a set refused", set, {{&write, 1, Lost::Refused}}, false, "R R W5678", {"通信错误!!!\n" + notSet}, std::nullopt},
        {"a change", 1234, {}, false, "R R W1234 R W5678 W5678 R", {}, 5678},
        {"a change, the second new write's answer lost", 1234, {{&write, 3, Lost::Answer}}, false,
         "R R W1234 R W5678 W5678 R", {}, 5678},
        {"a change, that answer and the lock after it lost", 1234,
         {{&write, 3, Lost::Answer}, {&read, 4, Lost::Answer}}, false, "R R W1234 R W5678 W5678 R",
         {"超时!\n" + maybeSet}, 5678},
        {"a change whose clear is refused", 1234, {{&write, 1, Lost::Refused}}, false, "R R W1234",
         {"通信错误!!!\n" + kept}, 1234},
        {"a change whose new password is refused", 1234, {{&write, 2, Lost::Refused}}, false, "R R W1234 R W5678",
         {"通信错误!!!\n" + removed}, std::nullopt},
    };
    RunPasswordCases(cases, drive, 1, kLockRegister, script,
        [&] {
            script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
            script.AnswerDialog(CParamPasswordDlg::kTemplateId, IDOK,
                                {{CParamPasswordDlg::IDC_PASSWORD, "5678"}, {CParamPasswordDlg::IDC_CONFIRM, "5678"}});
            script.AnswerDialog(CPasswordChangeDlg::kTemplateId, IDOK,
                                {{CPasswordChangeDlg::IDC_OLD, "1234"}, {CPasswordChangeDlg::IDC_NEW, "5678"},
                                 {CPasswordChangeDlg::IDC_CONFIRM, "5678"}});
        },
        [&] {
            EXPECT_TRUE(frame->RunCommand(lynx::ID_PASSWORD_SET));
            return LockFrames();
        });
}

// A clear the drive refused was not taken: Clear and Write's unlock say the
// password is kept, and the Write sends nothing.
TEST_F(LynxPassword, ARefusedClearKeepsThePassword)
{
    const QString kept = QStringLiteral("通信错误!!!\n站号1未接受送出的密码: 该变频器的密码未变, 参数仍受保护.");
    LostExchange clear(drive, 1, 0x06, kLockRegister);
    drive.SetPassword(1, 1234);
    clear.Arm(1, LostExchange::Lost::Refused);
    Run(lynx::ID_PASSWORD_CLEAR, CUnlockPasswordDlg::kTemplateId, {{CUnlockPasswordDlg::IDC_PASSWORD, "1234"}});
    EXPECT_EQ(LockFrames(), "R R W1234");
    EXPECT_EQ(script.Messages(), QStringList {kept});
    clear.Arm(1, LostExchange::Lost::Refused);
    WriteParameters(true, QStringLiteral("1234"));
    EXPECT_EQ(LockFrames(), "P R P R W1234");
    EXPECT_EQ(script.Messages().last(), kept);
    EXPECT_EQ(drive.Password(1), 1234);
}

// A clear that goes unanswered, or whose read back does, says the drive may
// have lost its password: never that it has none, as it was not read
// without one. A Write ends there before any of it is sent.
TEST_F(LynxPassword, AnUnansweredClearSaysThePasswordMayHaveGone)
{
    const QString writeMaybe = QStringLiteral("超时!\n站号1的写入在送出参数密码(即解除密码)之后中断, 未写入任何数据: "
                                              "该变频器可能已没有密码, 参数可能不受保护. 请用 密码 > 设置 重新设置密码.");
    const struct {
        const char* name;
        std::function<void()> run;
        QString framesBefore; // ahead of the clear
        QStringList messages;
    } commands[] = {
        {"Write", [this] { WriteParameters(true, QStringLiteral("1234")); }, "P R P R",
         {kAskUnlock, "模块中现存数据将丢失.\n继续?", writeMaybe}},
        {"解密",
         [this] {
             Run(lynx::ID_PASSWORD_CLEAR, CUnlockPasswordDlg::kTemplateId, {{CUnlockPasswordDlg::IDC_PASSWORD, "1234"}});
         },
         "R R", {QStringLiteral("超时!\n站号1的解密未得到确认: 该变频器可能已没有密码.")}},
    };
    LostExchange clear(drive, 1, 0x06, kLockRegister);
    LostExchange readBack(drive, 1, 0x03, kLockRegister);
    using Lost = LostExchange::Lost;
    const struct {
        const char* what;
        LostExchange& exchange;
        int nth; // of its requests in the command
        Lost lost;
        QString frames; // from the clear on
        std::optional<std::uint16_t> left;
    } losses[] = {
        {"the clear never reached the drive", clear, 1, Lost::Request, " W1234", 1234},
        {"the clear's answer lost", clear, 1, Lost::Answer, " W1234", std::nullopt},
        {"the read back lost", readBack, 3, Lost::Answer, " W1234 R", std::nullopt},
    };
    for (const auto& command : commands) {
        for (const auto& c : losses) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.what);
            drive.SetPassword(1, 1234);
            c.exchange.Arm(c.nth, c.lost);
            command.run();
            EXPECT_EQ(LockFrames(), command.framesBefore + c.frames);
            EXPECT_EQ(script.Messages(), command.messages);
            EXPECT_EQ(drive.Password(1), c.left);
            c.exchange.Arm(0, c.lost);
        }
    }
}

// The password commands act on the ladder password while the ladder view
// shows: a Write from there that lifted the parameter password names the
// way to it from that view, and that way sets it again.
TEST_F(LynxPassword, ThePasswordNoteInTheLadderViewLeadsToTheParameterPassword)
{
    constexpr int kPlcPassword = 0x170A;
    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_PLC));
    drive.SetPassword(1, 1234);
    WriteParameters(true, QStringLiteral("1234"));
    EXPECT_EQ(script.Messages().last(), QStringLiteral("写完成!\n站号1的参数密码已为本次写入解除: 该变频器现在没有密码, "
                                                       "参数不受保护. 请用 查看 > INV参数 显示参数表, 再用 密码 > 设置 "
                                                       "重新设置参数密码."));
    EXPECT_EQ(drive.Password(1), std::nullopt);

    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_INV));
    Run(lynx::ID_PASSWORD_SET, CParamPasswordDlg::kTemplateId,
        {{CParamPasswordDlg::IDC_PASSWORD, "1234"}, {CParamPasswordDlg::IDC_CONFIRM, "1234"}});
    EXPECT_EQ(LockFrames(), "R R W1234 W1234 R");
    EXPECT_EQ(drive.Password(1), 1234);
    EXPECT_EQ(drive.Register(1, kPlcPassword), 0);
}

// Each entry of a dialog in turn, OK pressed after each; the dialog ends
// with the first it takes, or with Cancel after the last.
ModalScript::DialogAnswer Entries(std::vector<ModalScript::Fills> entries)
{
    return [entries](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        for (const ModalScript::Fills& fills : entries) {
            ModalScript::Fill(widget, fills);
            dlg->PressButton(IDOK);
            if (dlg->IsEnded())
                return dlg->EndResult();
        }
        dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    };
}

TEST_F(LynxPassword, TheLadderPasswordGuardsTheProgram)
{
    constexpr int kPlcPassword = 0x170A;
    const auto entry = [](const char* text) { return ModalScript::Fills {{CPasswordDlg::IDC_PASSWORD, text}}; };
    const auto read = [this] {
        drive.ClearLog();
        script.Clear();
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
        script.AnswerDialog(291, IDOK, {{1298, true}, {1299, false}});
        ASSERT_TRUE(frame->RunCommand(lynx::ID_OPERATION_READ));
    };
    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_PLC));

    // A drive without one: Set writes the password entered.
    Run(lynx::ID_PASSWORD_SET, CPasswordDlg::IDD, entry("0042"));
    EXPECT_EQ(drive.Register(1, kPlcPassword), 42);

    // Change: the current password must be the drive's.
    drive.ClearLog();
    script.Clear();
    script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 0}});
    script.AnswerDialog(CInputPasswordDlg::IDD,
                        Entries({{{CInputPasswordDlg::IDC_CURRENT, "41"}, {CInputPasswordDlg::IDC_NEW, "7"}},
                                 {{CInputPasswordDlg::IDC_CURRENT, "42"}, {CInputPasswordDlg::IDC_NEW, "7"}}}));
    ASSERT_TRUE(frame->RunCommand(lynx::ID_PASSWORD_SET));
    EXPECT_EQ(script.Messages(), QStringList {"原密码与PLC密码不符!"});
    EXPECT_EQ(drive.Register(1, kPlcPassword), 7);

    // Read asks for it: a wrong one keeps asking, Cancel reads nothing.
    drive.SetRegister(1, PlcArea::kProgram, 0x1011); // I01, I02 in line 0
    Doc().SetModifiedFlag(FALSE);
    const LadderLine line0 = Doc().m_Program[0];
    script.AnswerDialog(CPasswordDlg::IDD, Entries({entry("8")}));
    read();
    EXPECT_EQ(script.Messages(), QStringList {kWrongPassword});
    EXPECT_EQ(drive.Log().size(), 1u);
    EXPECT_EQ(Doc().m_Program[0], line0);
    EXPECT_FALSE(Doc().IsModified());
    script.AnswerDialog(CPasswordDlg::IDD, Entries({entry("8"), entry("7")}));
    read();
    EXPECT_EQ(script.Messages(), (QStringList {kWrongPassword, "读成功!"}));
    EXPECT_EQ(ElementText(Doc().m_Program[0], 0), "I01");

    // Clear asks for the password before it removes it.
    Run(lynx::ID_PASSWORD_CLEAR, CPasswordDlg::IDD, entry("3"));
    EXPECT_EQ(script.Messages(), QStringList {kWrongPassword});
    EXPECT_EQ(drive.Register(1, kPlcPassword), 7);
    Run(lynx::ID_PASSWORD_CLEAR, CPasswordDlg::IDD, entry("7"));
    EXPECT_EQ(script.Messages(), QStringList {});
    EXPECT_EQ(drive.Register(1, kPlcPassword), 0);
    Run(lynx::ID_PASSWORD_CLEAR, 0, {});
    EXPECT_EQ(script.Messages(), QStringList {"该站号无密码!"});

    // No password: the program is read without a question.
    Doc().SetModifiedFlag(FALSE);
    read();
    EXPECT_EQ(script.Messages(), QStringList {"读成功!"});
    EXPECT_EQ(std::count(script.Dialogs().begin(), script.Dialogs().end(), CPasswordDlg::IDD), 0);
}

// A ladder password write whose answer was lost may have been taken: the
// message says what the drive may now hold; a write the drive refused is
// said alone.
TEST_F(LynxPassword, ALadderPasswordWriteWhoseAnswerWasLostSaysWhatItMayHaveLeft)
{
    constexpr int kPlcPassword = 0x170A;
    using Lost = LostExchange::Lost;
    LostExchange plcWrite(drive, 1, 0x06, kPlcPassword);
    const struct {
        const char* why;
        UINT command;
        int before; // 0x170A
        Lost lost;
        QString message;
        int after;
    } cases[] = {
        {"a set", lynx::ID_PASSWORD_SET, 0, Lost::Answer,
         "超时!\n站号1的PLC密码已送出, 回应丢失: 该变频器可能已有此PLC密码.", 42},
        {"a clear", lynx::ID_PASSWORD_CLEAR, 42, Lost::Answer,
         "超时!\n站号1的PLC密码解除已送出, 回应丢失: 该变频器可能已没有PLC密码.", 0},
        {"a set refused", lynx::ID_PASSWORD_SET, 0, Lost::Refused, "通信错误!!!", 0},
    };
    ASSERT_TRUE(frame->RunCommand(lynx::ID_VIEW_PLC));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        drive.SetRegister(1, kPlcPassword, std::uint16_t(c.before));
        plcWrite.Arm(1, c.lost);
        Run(c.command, CPasswordDlg::IDD, {{CPasswordDlg::IDC_PASSWORD, "42"}});
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(drive.Register(1, kPlcPassword), c.after);
        EXPECT_EQ(drive.Password(1), std::nullopt);
    }
}

// Runs a dialog with the texts filled and OK pressed: the message it
// refused with, or "" when it closed.
template <typename Dialog>
QString Refusal(ModalScript& script, const ModalScript::Fills& fills)
{
    script.Clear();
    Dialog dlg;
    script.AnswerDialog(Dialog::kTemplateId, [&fills](QWidget* widget) {
        ModalScript::Fill(widget, fills);
        CDialog* d = ModalScript::AsDialog(widget);
        // What is typed stays hidden.
        for (QLineEdit* edit : widget->findChildren<QLineEdit*>())
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        d->PressButton(IDOK);
        if (!d->IsEnded())
            d->PressButton(IDCANCEL);
        return d->EndResult();
    });
    const int result = dlg.DoModal();
    EXPECT_EQ(result == IDOK, script.Messages().isEmpty());
    return script.Messages().isEmpty() ? QString() : script.Messages().front();
}

TEST_F(LynxPassword, DialogsCheckTheirTextsInOrder)
{
    const char* const kEmpty = "密码不能为空!";
    const char* const kDiffer = "2次输入的密码不一致!";
    const char* const kDecimal = "密码必须为十进制!";
    const char* const kRange = "超过密码范围(0~65535)!";
    struct SetCase {
        const char* password;
        const char* confirm;
        const char* message;
    } setCases[] = {
        {"", "", kEmpty}, {"1", "", kEmpty}, {"12", "21", kDiffer}, {"12a", "12a", kDecimal},
        {"-1", "-1", kDecimal}, {"65536", "65536", kRange}, {"65535", "65535", ""}, {"0012", "0012", ""},
    };
    for (const SetCase& c : setCases)
        EXPECT_EQ(Refusal<CParamPasswordDlg>(script, {{CParamPasswordDlg::IDC_PASSWORD, c.password},
                                                      {CParamPasswordDlg::IDC_CONFIRM, c.confirm}}),
                  QString::fromUtf8(c.message))
            << c.password;

    struct ChangeCase {
        const char* old;
        const char* next;
        const char* confirm;
        const char* message;
    } changeCases[] = {
        {"x", "1", "2", kDecimal}, {"70000", "1", "2", kRange}, {"1", "2", "3", kDiffer},
        {"1", "2a", "2a", kDecimal}, {"1", "65536", "65536", kRange}, {"", "", "", ""},
    };
    for (const ChangeCase& c : changeCases)
        EXPECT_EQ(Refusal<CPasswordChangeDlg>(script, {{CPasswordChangeDlg::IDC_OLD, c.old},
                                                       {CPasswordChangeDlg::IDC_NEW, c.next},
                                                       {CPasswordChangeDlg::IDC_CONFIRM, c.confirm}}),
                  QString::fromUtf8(c.message))
            << c.old;

    const std::pair<const char*, const char*> unlockCases[] = {
        {"", kEmpty}, {"1x", kDecimal}, {"65536", kRange}, {"65535", ""}, {"10000", ""}};
    for (const auto& [text, message] : unlockCases)
        EXPECT_EQ(Refusal<CUnlockPasswordDlg>(script, {{CUnlockPasswordDlg::IDC_PASSWORD, text}}),
                  QString::fromUtf8(message))
            << text;
}

} // namespace
