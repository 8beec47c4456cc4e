// Pages of the other families' shapes, each a plan and a row table with at
// most a hook or two and no write sequence of its own: a first-station page
// that judges its own replies, a page that only refuses, a page with limits
// per drive model and a cross-check before the lock, and pages whose value
// and read-only steps stand on either side of the station checks.
#include "fakefamily.h"
#include "params/parampage.h"
#include "params/valuetext.h"
#include "testing/modalscript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using S = WriteStep;
using RunState = FamilyPolicy::RunState;

const QString kDone = QStringLiteral("Write successful !");
const QString kReadOnly = QStringLiteral("The parameter is read only.");
const QString kRange = QStringLiteral("Beyond the range !");
// The refusal of a row of the fake family's page, with its range shown.
QString Refused(int row, const QString& range)
{
    return kRange + QStringLiteral("\n00-%1 Row").arg(row, 2, 10, QChar(u'0')) + (range.isEmpty() ? QString() : QStringLiteral(": ") + range);
}

// ---- Unsigned rows written to the first chosen station only, without a
// password query or a check of their own; the page judges the drive's
// reply itself and names no station.

constexpr WritePlan kFirstStationPlan = Plan({S::Exchange, S::Value, S::Stations, S::Running, S::Send}).FirstStationOnly();
constexpr int kRowOneTenFirst[] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr ParamRow UnsignedRow(int reg, int id, int lo, int hi)
{
    return WholeMemberRow(reg, id, Limits {double(lo), double(hi), 0}, ControlKind::UIntEdit)
        .ExchangeBounds(lo, hi)
        .WriteCheck(Untested())
        .ValidateCheck(Untested());
}

constexpr ParamRow kUnsignedRows[] = {
    UnsignedRow(0x0E0A, 1034, 0, 9999),  UnsignedRow(0x0E0B, 1035, 0, 9999),  UnsignedRow(0x0E0C, 1036, 0, 9999),
    UnsignedRow(0x0E0D, 1037, 0, 9999),  UnsignedRow(0x0E0E, 1038, 0, 9999),  UnsignedRow(0x0E0F, 1039, 0, 9999),
    UnsignedRow(0x0E10, 1040, 0, 65535), UnsignedRow(0x0E11, 1041, 0, 65535), UnsignedRow(0x0E12, 1042, 0, 65535),
    UnsignedRow(0x0E13, 1043, 0, 65535),
};

class SelfJudgingPage : public CParamPage {
public:
    static constexpr PageDef kPage {215, 14, 10, 404, kUnsignedRows, kRowOneTenFirst, &kFirstStationPlan};
    explicit SelfJudgingPage(FamilyPolicy& policy)
        : CParamPage(kPage, policy)
    {
    }

protected:
    bool JudgeReply(int, const FamilyPolicy::WriteReply& reply, int, QString* failure) override
    {
        if (reply.result == 0 && reply.function == 0x06)
            return true;
        *failure = reply.result == 1 ? "CRC parity error !" : reply.result == 2 ? "TimeOut !" : "Data error !";
        return false;
    }
};

TEST(FamilyPages, FirstStationOnlyAndItsOwnReplyJudgement)
{
    const std::vector<QString> values(20, QStringLiteral("100")); // the page shows entries 10 to 19
    const struct {
        const char* what;
        std::vector<int> stations;
        std::function<void(FakeFamily&)> drive;
        QStringList log;
        QStringList messages;
    } cases[] = {
        {"stations 3 and 5: only 3, no password", {3, 5}, {}, {"dialog", "write 3:0e0a=100"}, {kDone}},
        {"an exception reply", {1}, [](FakeFamily& f) { f.replies[1] = {0, 0x86, 2}; }, {"dialog", "write 1:0e0a=100"},
         {"Data error !"}},
        {"no reply", {1}, [](FakeFamily& f) { f.replies[1] = {2, 0, 0}; }, {"dialog", "write 1:0e0a=100"}, {"TimeOut !"}},
        {"a stop-required row asks the first station alone", {3, 1},
         [](FakeFamily& f) {
             f.stopAttributes = {404};
             f.runStates[3] = RunState::Running;
         },
         {"dialog", "state 3"}, {"INV is running,please stop it first."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        FakeFamily family;
        family.values = values;
        family.stations = c.stations;
        if (c.drive)
            c.drive(family);
        SelfJudgingPage page(family);
        page.Create();
        page.PressButton(1005);
        EXPECT_EQ(family.log, c.log);
        EXPECT_EQ(script.Messages(), c.messages);
    }

    // The exchange is the only check, row 1, then row 10, then the others.
    ModalScript script;
    FakeFamily family;
    family.values = values;
    SelfJudgingPage page(family);
    page.Create();
    page.UNumberOf(2) = 10000;
    page.UNumberOf(9) = 70000;
    page.UpdateData(FALSE);
    page.PressButton(1005);
    EXPECT_EQ(script.Messages(), QStringList {Refused(19, "0~65535")});
    EXPECT_TRUE(family.log.isEmpty());
}

// ---- A page of values that are shown and stored but never written: every
// button answers with one message, no dialog and no exchange.

constexpr WritePlan kRefuseOnly = Plan({S::ReadOnly});

constexpr ParamRow ShownRow(int id)
{
    return WholeMemberRow(0, id, Limits {0, 9999, 0}, ControlKind::UIntEdit).ExchangeBounds(0, 9999).Typing(Filter {}).ReadOnly();
}

constexpr ParamRow kShownRows[] = {ShownRow(1034), ShownRow(1035), ShownRow(1036)};
constexpr PageDef kShownPage {219, 15, 0, 442, kShownRows, {}, &kRefuseOnly, Availability::Always};

TEST(FamilyPages, ARefusingPageNeedsNoDialogNoExchangeAndOffersEveryRow)
{
    for (const bool linked : {true, false}) {
        ModalScript script;
        FakeFamily family;
        family.values = {"1", "12000", "3"};
        family.linked = linked;
        family.unavailable = {442, 443, 444};
        CParamPage page(kShownPage, family);
        page.Create();
        EXPECT_TRUE(page.ButtonOf(0)->isEnabled());
        EXPECT_EQ(page.EditOf(1)->text(), "12000"); // shown as held, beyond the exchange's bounds
        page.PressButton(1006);
        EXPECT_EQ(script.Messages(), QStringList {linked ? kReadOnly : QStringLiteral("It is not connect with inverter.")});
        EXPECT_TRUE(family.log.isEmpty());
        EXPECT_TRUE(script.Dialogs().empty());
    }
}

// ---- A page whose limits and range texts follow the drive model (by its
// row in the family's model table, or by ranges of model codes), whose
// filters skip the character test for a model without limits, and which
// reads 02-01 from the chosen drive before it asks for the lock.

constexpr WritePlan kModelPlan = Plan({S::Exchange, S::Value, S::Stations, S::CrossCheck, S::Lock, S::ReadOnly,
                                       S::Running, S::Send});

// Rows of the family's model table: 415 (row 16) and 420 (row 17), whose
// 02-01 bounds are narrower than its text.
constexpr KeyCase<Limits> kRatedLimits[] = {{16, 16, {1.9, 37.0, 1}}, {17, 17, {2.5, 50.0, 1}}};
constexpr KeyCase<Limits> kRatedCaps[] = {{16, 16, {0.0, 37.0, 1}}, {17, 17, {0.0, 50.0, 1}}};
constexpr KeyCase<RangeLabel> kRatedTexts[] = {{16, 16, {0, "1.9~37.0"}}, {17, 17, {0, "2.0~50.0"}}};
constexpr Limits kVolt200 {170.0, 264.0, 1};
constexpr Limits kVolt400 {323.0, 528.0, 1};
// The class by a list of codes, not by the family's rule.
constexpr Keyed<Limits> kVoltByCode = ByKey<Limits>(
    DriveKey::ModelCode, {{201, 220, kVolt200}, {1205, 1205, kVolt200}, {401, 425, kVolt400}}, Otherwise::Untested,
    Decimals(1));

constexpr ParamRow kModelRows[] = {
    DecimalRow(0x0200, 1491, Limits {0.0, 6553.5, 1}), // 0 02-00: not above 02-01 in the drive
    DecimalRow(0x0201, 1492, Limits {0.0, 0.0, 1})     // 1 02-01
        .Typing(KeyedFilter(D(0, 0, 1), ByTable<Limits>(DriveKey::ModelRow, kRatedCaps, Otherwise::Untested, Decimals(1))))
        .WriteCheck(Tested(ByTable<Limits>(DriveKey::ModelRow, kRatedLimits, Otherwise::Untested, Decimals(1))))
        .ValidateCheck(Tested(ByTable<Limits>(DriveKey::ModelRow, kRatedLimits, Otherwise::Untested, Decimals(1))))
        .WithRangeText(RangeStatic(1336, ByTable<RangeLabel>(DriveKey::ModelRow, kRatedTexts, Otherwise::Use,
                                                             RangeLabel {0, ""}), "0.1~Static")),
    DecimalRow(0x0202, 1493, Limits {0.0, 200.0, 1}).NeedsStop(), // 2 02-02
    DecimalRow(0x0204, 1495, Limits {0.0, 0.0, 1})                // 3 02-04
        .Typing(KeyedFilter(D(0, 0, 1), ByKey<Limits>(DriveKey::ModelCode,
                                                      {{201, 220, {0, 264, 1}}, {1205, 1205, {0, 264, 1}}, {401, 425, {0, 528, 1}}},
                                                      Otherwise::Untested, Decimals(1))))
        .WriteCheck(Tested(kVoltByCode).SinglePrecision())
        .ValidateCheck(Tested(kVoltByCode).SinglePrecision()),
};

class ModelPage : public CParamPage {
public:
    static constexpr PageDef kPage {5778, 2, 0, -1, kModelRows, {}, &kModelPlan, Availability::Always};
    explicit ModelPage(FamilyPolicy& policy)
        : CParamPage(kPage, policy)
    {
    }

protected:
    bool CrossCheck(int row, const QString& text, int station) override
    {
        if (row != 0)
            return true;
        int rated = 0;
        if (!Policy().ReadRegister(station, 0x0201, &rated))
            return false;
        if (*Policy().TextToRegister(0x0200, text) <= rated)
            return true;
        AfxMessageBox("02-00 may not exceed 02-01.", MB_OK);
        return false;
    }
};

class ModelLimitsPage : public ::testing::Test {
protected:
    void Open(std::optional<int> row, int code)
    {
        family = std::make_unique<FakeFamily>();
        family->values = {"1.0", "10.0", "1.0", "330.0"};
        family->decimals = {{0x0200, 1}, {0x0201, 1}, {0x0202, 1}, {0x0204, 1}};
        family->plan = &kModelPlan;
        if (row)
            family->keys[DriveKey::ModelRow] = *row;
        family->keys[DriveKey::ModelCode] = code;
        family->registers[{1, 0x0201}] = 30;
        page = std::make_unique<ModelPage>(*family);
        page->Create();
        script.Clear();
    }
    // The row's text as the project may hold it, then its button.
    void Write(int row, const QString& text)
    {
        page->TextOf(row) = text;
        page->UpdateData(FALSE);
        page->PressButton(1005 + row);
    }
    QString Range() const { return page->Item<QLabel>(1336)->text(); }

    ModalScript script;
    std::unique_ptr<FakeFamily> family;
    std::unique_ptr<ModelPage> page;
};

TEST_F(ModelLimitsPage, LimitsAndTextsFollowTheModel)
{
    const struct {
        std::optional<int> row;
        int code;
        const char* text;
        const char* value;
        bool written;
    } cases[] = {
        {16, 415, "1.9~37.0", "37.0", true}, {16, 415, "1.9~37.0", "37.1", false}, {16, 415, "1.9~37.0", "1.8", false},
        {17, 420, "2.0~50.0", "2.4", false}, {17, 420, "2.0~50.0", "2.5", true},
        {std::nullopt, 0, "", "99.9", true}, // no model row: no limits, an empty text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Open(c.row, c.code);
        EXPECT_EQ(Range(), c.text);
        Write(1, c.value);
        EXPECT_EQ(family->writes.size(), c.written ? 1u : 0u);
        EXPECT_EQ(script.Messages(), QStringList {c.written ? kDone : Refused(1, c.text)});
        EXPECT_EQ(family->log.isEmpty(), !c.written); // refused before the dialog
        EXPECT_EQ(page->ValidatePage(), c.written ? TRUE : FALSE);
    }
}

// Typing takes digits, points and signs, with the model's limits or
// without: a number beyond the limits stands, a letter does not.
TEST_F(ModelLimitsPage, FiltersTypeTheFormWithTheModelsLimitsOrWithout)
{
    const struct {
        std::optional<int> row;
        int code;
        int tableRow;
        const char* typed;
        const char* shown;
    } cases[] = {
        {16, 415, 1, "37", "37"},           {16, 415, 1, "38", "38"},           {16, 415, 1, "1a", "10.0"},
        {std::nullopt, 0, 1, "1a", "10.0"}, {std::nullopt, 0, 1, "-5", "-5"}, {std::nullopt, 0, 1, ".5", ".5"},
        {std::nullopt, 0, 1, "1.25", "1.25"}, {std::nullopt, 1205, 3, "300", "300"},
        {std::nullopt, 415, 3, "500", "500"}, {std::nullopt, 999, 3, "x", "330.0"}, // a code of no class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(c.row, c.code);
        page->EditOf(c.tableRow)->setText(c.typed);
        EXPECT_EQ(page->EditOf(c.tableRow)->text(), c.shown);
    }
}

TEST_F(ModelLimitsPage, VoltageClassByAListOfCodes)
{
    const struct {
        int code;
        const char* value;
        bool written;
    } cases[] = {
        {1205, "100.0", false}, {1205, "264.0", true}, {210, "170.0", true}, {425, "300.0", false},
        {425, "528.0", true},   {0, "100.0", true},    {400, "1.0", true}, // no class: untested
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.code).arg(c.value).toStdString());
        Open(std::nullopt, c.code);
        Write(3, c.value);
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_TRUE(script.Messages().front().startsWith(c.written ? kDone : Refused(3, {})));
    }
}

TEST_F(ModelLimitsPage, TheDrivesValueIsReadBeforeTheLockAndTheStateAfterIt)
{
    Open(16, 415);
    Write(0, "3.1");
    EXPECT_EQ(family->log, QStringList({"dialog", "read 1:0201"}));
    EXPECT_EQ(script.Messages(), QStringList {"02-00 may not exceed 02-01."});

    family->log.clear();
    script.Clear();
    Write(0, "3.0");
    Write(2, "5.0");
    EXPECT_EQ(family->log, QStringList({"dialog", "read 1:0201", "lock 1", "write 1:0200=30", //
                                        "dialog", "lock 1", "state 1", "write 1:0202=50"}));
    EXPECT_EQ(script.Messages(), QStringList({kDone, kDone}));

    // A read that fails ends the write with its own message; a locked
    // station after the read.
    family->log.clear();
    script.Clear();
    family->registers.clear();
    Write(0, "3.0");
    family->registers[{1, 0x0201}] = 30;
    family->locked = {1};
    Write(0, "3.0");
    EXPECT_EQ(family->log, QStringList({"dialog", "read 1:0201", "dialog", "read 1:0201", "lock 1"}));
    EXPECT_EQ(script.Messages(), QStringList({"TimeOut !", "Station 1 is locked."}));
}

// ---- Pages whose steps stand in different places: one refuses a
// read-only row only after every station's password and run state were
// asked (a read of every station for every row) and checks a partner value
// read from each drive; one tests the value before it asks for stations,
// with bounds looser than its OK check.

constexpr WritePlan kAfterChecks = Plan({S::Exchange, S::Stations, S::Checks, S::Value, S::ReadOnly, S::CrossCheck, S::Send})
                                       .RunState(RunCheck::EveryRow);
constexpr WritePlan kValueBefore = Plan({S::Exchange, S::Value, S::Stations, S::Checks, S::Send}).RunState(RunCheck::EveryRow);

constexpr ParamRow kChoiceRows[] = {
    ComboRow(0x0001, 1025),                                  // 0 00-01: free to run
    ComboRow(0x0005, 1029).NeedsStop(),                      // 1 00-05: partner 00-06
    DecimalRow(0x0008, 1034, Limits {0.0, 650.0, 2}).ReadOnly().NeedsStop(), // 2 00-08: never sent
};

class PartnerPage : public CParamPage {
public:
    static constexpr PageDef kPage {134, 0, 0, -1, kChoiceRows, {}, &kAfterChecks, Availability::Always};
    explicit PartnerPage(FamilyPolicy& policy)
        : CParamPage(kPage, policy)
    {
    }

protected:
    bool CrossCheck(int row, const QString& text, int station) override
    {
        int partner = 0;
        if (row != 1)
            return true;
        if (!Policy().ReadRegister(station, 0x0006, &partner))
            return false;
        if (CAtoi(text) != partner)
            return true;
        AfxMessageBox("The value of parameter 00-05 and 00-06 can't be same!", MB_OK);
        return false;
    }
};

constexpr ParamRow kLooseRows[] = {
    DecimalRow(0x000C, 1035, Limits {0.0, 650.0, 2}).ValidateCheck(Tested(Limits {0.01, 650.0, 2})).NeedsStop(),
    DecimalRow(0x000E, 1037, Limits {0.0, 3600.0, 1}).ValidateCheck(Tested(Limits {0.1, 3600.0, 1})),
};
constexpr PageDef kLoosePage {135, 0, 10, -1, kLooseRows, {}, &kValueBefore, Availability::Always};

TEST(FamilyPages, ReadOnlyAfterTheStationChecksAndAPartnerReadFromEachDrive)
{
    ModalScript script;
    FakeFamily family;
    family.values = {"0", "2", "1.00"};
    family.decimals = {{0x0008, 2}};
    family.stations = {1, 2};
    family.registers = {{{1, 0x0006}, 3}, {{2, 0x0006}, 2}};
    PartnerPage page(family);
    page.ComboOf(0)->addItems({"0", "1"});
    page.ComboOf(1)->addItems({"0", "1", "2", "3", "4", "5", "6"});
    page.Create();

    page.PressButton(1007); // 00-08: read-only once both stations were asked
    family.runStates[2] = RunState::Running;
    page.PressButton(1005); // 00-01 goes to a running drive
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "state 1", "lock 2", "state 2", //
                                       "dialog", "lock 1", "state 1", "lock 2", "state 2", "write 1:0001=0",
                                       "write 2:0001=0"}));
    EXPECT_EQ(script.Messages(), QStringList({kReadOnly, kDone}));

    // 00-05 = 2: station 2 holds 00-06 = 2; nothing is written to either.
    family.runStates.clear();
    family.log.clear();
    script.Clear();
    page.PressButton(1006);
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "state 1", "lock 2", "state 2", "read 1:0006", "read 2:0006"}));
    EXPECT_EQ(script.Messages(), QStringList {"The value of parameter 00-05 and 00-06 can't be same!"});
}

TEST(FamilyPages, AButtonRefusesWhatOkRefusesThoughItsOwnBoundsAreLooser)
{
    ModalScript script;
    FakeFamily family;
    family.values = std::vector<QString>(10);
    family.values.insert(family.values.end(), {"5.00", "5.0"}); // entries 10 and 11
    family.decimals = {{0x000C, 2}, {0x000E, 1}};
    family.runStates[1] = RunState::Running;
    CParamPage page(kLoosePage, family);
    page.Create();
    page.EditOf(1)->setText("0.0");
    page.PressButton(1006); // 0.0 passes the button's bounds, not OK's: refused before the dialog
    EXPECT_TRUE(family.log.isEmpty());
    EXPECT_EQ(script.Messages(), QStringList {Refused(11, "0.1~3600.0")});

    script.Clear();
    page.EditOf(1)->setText("0.1");
    page.PressButton(1006); // the row may go to a running drive
    page.PressButton(1005); // a row that needs a stopped drive
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "state 1", "write 1:000e=1", "dialog", "lock 1", "state 1"}));
    EXPECT_EQ(script.Messages(), QStringList({kDone, "INV is running,please stop it first."}));
}

} // namespace
