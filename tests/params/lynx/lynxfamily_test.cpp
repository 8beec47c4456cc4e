// The Lynx page family on sample pages against a virtual Lynx drive: the
// family's write plan (value check, one station, read-only rows, the run
// state of rows that need a stopped drive, a check against a value read
// from the drive, its lock, one function-06 request), its reply judgement,
// its scales and keys, and the pages' keyboard target in the parameter view.
#include "lynx/parameterframe.h"
#include "lynx/parameterview.h"
#include "params/lynx/lynxpolicy.h"
#include "params/parampage.h"
#include "params/valuetext.h"
#include "platform/messagebox.h"
#include "support/linkedlynxframe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using lynx::LynxPolicy;

constexpr int kStationDialog = 284;
constexpr int kStationCombo = 1316;

const QString kDone = QStringLiteral("写完成!");

// Group 00 from its first entry: a list that needs a stopped drive, one the
// page refuses, three free ones and 00-05, which may not equal 00-06 in the
// drive.
constexpr ParamRow kChoiceRows[] = {
    ComboRow(0x0000, 1025).NeedsStop(), ComboRow(0x0001, 1026).ReadOnly(), ComboRow(0x0002, 1027),
    ComboRow(0x0003, 1028),             ComboRow(0x0004, 1029),             ComboRow(0x0005, 1030),
};

class ChoicePage : public CParamPage {
public:
    static constexpr PageDef kPage {134, 0, 0, -1, kChoiceRows};
    explicit ChoicePage(FamilyPolicy& policy)
        : CParamPage(kPage, policy)
    {
        for (int row = 0; row < RowCount(); ++row)
            ComboOf(row)->addItems({"0", "1", "2", "3", "4", "5", "6"});
    }

protected:
    bool CrossCheck(int row, const QString& text, int station) override
    {
        int other = 0;
        if (row != 5)
            return true;
        if (!Policy().ReadRegister(station, 0x0006, &other))
            return false;
        if (CAtoi(text) != other)
            return true;
        AfxMessageBox("00-05 may not equal 00-06.", MB_OK);
        return false;
    }
};

// 00-11 and 00-12 (hundredths) and 00-14 (tenths) with their ranges.
constexpr ParamRow kNumberRows[] = {
    DecimalRow(0x000B, 1491, Limits {0.0, 400.0, 2}),
    DecimalRow(0x000C, 1492, Limits {0.0, 400.0, 2}),
    DecimalRow(0x000D, 1493, Limits {0.0, 400.0, 2}),
    DecimalRow(0x000E, 1494, Limits {0.1, 3600.0, 1}),
};
constexpr PageDef kNumberPage {5775, 0, 11, -1, kNumberRows};

class LynxFamily : public LinkedLynxFrame {
protected:
    void SetUp() override
    {
        LinkedLynxFrame::SetUp();
        policy = std::make_unique<LynxPolicy>(lynx::LynxEditorHost {*frame, Doc(), Slot(), [](int) {}});
        script.AnswerDialog(kStationDialog, IDOK, {{kStationCombo, 1}}); // station 2
        choices = std::make_unique<ChoicePage>(*policy);
        choices->Create();
        numbers = std::make_unique<CParamPage>(kNumberPage, *policy);
        numbers->Create();
        drive.ClearLog();
    }
    void TearDown() override
    {
        choices.reset();
        numbers.reset();
        LinkedLynxFrame::TearDown();
    }

    SmallKeyboardSlot& Slot() const { return frame->GetParameterFrame()->GetActiveView()->m_Keyboard; }

    // The requests the drive received: "03 2520" (a read), "06 000B=29".
    QStringList Requests() const
    {
        QStringList requests;
        for (const auto& entry : drive.Log()) {
            const auto& f = entry.request;
            const int reg = (f[2] << 8) | f[3];
            const int word = (f[4] << 8) | f[5];
            EXPECT_EQ(f[0], 2) << "one station: the one chosen";
            requests << (f[1] == 0x03 ? QStringLiteral("03 %1").arg(reg, 4, 16, QChar(u'0'))
                                      : QStringLiteral("%1 %2=%3").arg(f[1], 2, 16, QChar(u'0')).arg(reg, 4, 16, QChar(u'0')).arg(word));
        }
        return requests;
    }
    // The requests of a write: the parameter lock is read right before the
    // frame that changes the drive, once every check let the write through.
    static QStringList WithLock(QStringList requests)
    {
        const auto write = std::find_if(requests.begin(), requests.end(),
                                        [](const QString& request) { return request.startsWith(u"06 "); });
        if (write != requests.end())
            requests.insert(write, QStringLiteral("03 0d07"));
        return requests;
    }
    void Press(CParamPage& page, int row)
    {
        drive.ClearLog();
        script.Clear();
        page.PressButton(1145 + row);
    }

    std::unique_ptr<LynxPolicy> policy;
    std::unique_ptr<ChoicePage> choices;
    std::unique_ptr<CParamPage> numbers;
};

TEST_F(LynxFamily, ValuesAreCheckedBeforeTheStationAndSentInTheirScale)
{
    const std::uint16_t station1 = drive.Register(1, 0x000B);
    numbers->EditOf(0)->setText("0.29");
    Press(*numbers, 0);
    EXPECT_EQ(Requests(), WithLock({"06 000b=29"}));
    EXPECT_EQ(script.Messages(), QStringList {kDone});
    EXPECT_EQ(drive.Register(2, 0x000B), 29);
    EXPECT_EQ(drive.Register(1, 0x000B), station1);

    numbers->EditOf(3)->setText("3600.0"); // tenths: 36000
    Press(*numbers, 3);
    EXPECT_EQ(Requests(), WithLock({"06 000e=36000"}));

    // Out of range: refused before the station dialog.
    numbers->TextOf(1) = QStringLiteral("400.01");
    numbers->UpdateData(FALSE);
    Press(*numbers, 1);
    EXPECT_EQ(script.Messages(), QStringList {"不在范围之内!\n00-12 上限频率: 0.00~400.00"});
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(policy->ValueDecimals(0x000B), 2);
    EXPECT_EQ(policy->ValueDecimals(0x000E), 1);
    EXPECT_EQ(policy->TextToRegister(0x000B, QStringLiteral("12abc")), std::nullopt);
    EXPECT_EQ(policy->TextToRegister(0x000B, QStringLiteral("700.00")), std::nullopt);
}

TEST_F(LynxFamily, ReadOnlyAfterTheStationRunStateOnlyForStopRowsAndCrossChecksReadTheDrive)
{
    Press(*choices, 1); // read-only: the station is asked first
    EXPECT_EQ(script.Dialogs(), std::vector<int> {kStationDialog});
    EXPECT_EQ(script.Messages(), QStringList {"此参数只读!"});
    EXPECT_EQ(Requests(), WithLock({}));

    drive.SetRunning(2, true);
    choices->ComboOf(2)->setCurrentIndex(1);
    Press(*choices, 2); // free to go to a running drive: no state read
    EXPECT_EQ(Requests(), WithLock({"06 0002=1"}));
    Press(*choices, 0); // needs a stopped drive
    EXPECT_EQ(Requests(), WithLock({"03 2520"}));
    EXPECT_EQ(script.Messages(), QStringList {"变频器正在运转,此参数不可写入!请先停止变频器!"});
    drive.SetRunning(2, false);
    Press(*choices, 0);
    EXPECT_EQ(Requests(), WithLock({"03 2520", "06 0000=" + QString::number(choices->ComboOf(0)->currentIndex())}));

    // 00-05 against 00-06 as the drive holds it.
    drive.SetRegister(2, 0x0006, 3);
    choices->ComboOf(5)->setCurrentIndex(3);
    Press(*choices, 5);
    EXPECT_EQ(Requests(), WithLock({"03 0006"}));
    EXPECT_EQ(script.Messages(), QStringList {"00-05 may not equal 00-06."});
    choices->ComboOf(5)->setCurrentIndex(4);
    Press(*choices, 5);
    EXPECT_EQ(Requests(), WithLock({"03 0006", "06 0005=4"}));
    EXPECT_EQ(script.Messages(), QStringList {kDone});
}

TEST_F(LynxFamily, RepliesAreJudgedByTheFamilysTexts)
{
    const struct {
        VirtualDrive::Fault fault;
        const char* message;
    } cases[] = {
        {{VirtualDrive::Fault::NoReply}, "超时!"},
        {{VirtualDrive::Fault::BadCrc}, "CRC校验出错!"},
        {{VirtualDrive::Fault::Exception, 3}, "通信错误!!!"},
        {{VirtualDrive::Fault::WrongEcho}, "通信错误!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        drive.ClearFaults();
        drive.InjectFault(2, c.fault, 0x0002, 0x0002);
        Press(*choices, 2);
        EXPECT_EQ(script.Messages(), QStringList {QString::fromUtf8(c.message)});
    }
    drive.ClearFaults();

    // Not linked: refused before anything else.
    frame->m_bLinked = 0;
    Press(*choices, 2);
    EXPECT_EQ(script.Messages(), QStringList {"未与变频器连接!"});
    EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(LynxFamily, KeysFollowTheModelCode)
{
    const struct {
        int code;
        std::optional<int> row, voltageClass;
    } cases[] = {
        {1205, 0, 2}, {201, 1, 2}, {220, 8, 2}, {401, 9, 4}, {425, 17, 4}, {400, std::nullopt, std::nullopt},
        {300, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        frame->m_nModelCode = c.code;
        EXPECT_EQ(policy->Key(DriveKey::ModelCode), c.code);
        EXPECT_EQ(policy->Key(DriveKey::ModelRow), c.row) << c.code;
        EXPECT_EQ(policy->Key(DriveKey::VoltageClass), c.voltageClass) << c.code;
    }
}

TEST_F(LynxFamily, AClickedValueEditIsTheViewsKeyboardTarget)
{
    numbers->resize(500, 300);
    QTest::mouseClick(numbers->EditOf(2), Qt::LeftButton);
    EXPECT_EQ(Slot().m_pKeyTarget, numbers->EditOf(2));
}

} // namespace
