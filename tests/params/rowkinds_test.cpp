// The row kinds beyond the plain combo and text edit: mapped lists with a
// gap, digit lists, unsigned edits with the exchange's own bounds, their
// filters and the page's exchange order.
#include "fakefamily.h"
#include "params/parampage.h"
#include "testing/modalscript.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ComboMaps, ItemsAndValuesRoundTripAndASkippedValueShowsTheItemBefore)
{
    const struct {
        ComboMap map;
        std::vector<int> values;  // of items 0, 1, ...
        std::vector<std::pair<int, int>> skipped; // a value no item has -> the item shown
    } cases[] = {
        {{}, {0, 1, 2, 3}, {}},
        {{2, 2, -1}, {2, 4, 6, 8}, {{7, 2}, {1, -1}}},   // 2k + 2: 7 reads as 6
        {{1, 0, 4}, {0, 1, 2, 3, 4, 6, 7}, {{5, 4}}},    // a list without 5
        {{2, 2, 1}, {2, 4, 8, 10}, {{6, 1}, {7, 1}}},    // 2k + 2 without 6
    };
    for (const auto& c : cases) {
        for (int item = 0; item < int(c.values.size()); ++item) {
            EXPECT_EQ(c.map.Value(item), c.values[size_t(item)]) << "item " << item;
            EXPECT_EQ(c.map.Item(c.values[size_t(item)]), item) << "value " << c.values[size_t(item)];
        }
        for (const auto& [value, item] : c.skipped)
            EXPECT_EQ(c.map.Item(value), item) << "value " << value;
    }
}

constexpr int kExchangeOrder[] = {0, 1, 2, 3, 4, 6, 5};

constexpr ParamRow kRows[] = {
    ComboRow(0x0500, 1025, ComboMap {1, 0, 4}),                                  // 0 a list without 5
    DigitRow(0x0501, {1026, 1027, 1028, 1029, 1030}, 5, 2),                      // 1 binary digits
    DigitRow(0x0502, {1031, 1032, 1033, 1077, 1078}, 5, 8),                      // 2 octal digits
    WholeMemberRow(0x0503, 1034, Limits {0, 9999, 0}, ControlKind::UIntEdit)     // 3
        .ExchangeBounds(0, 9999),
    WholeMemberRow(0x0504, 1035, Limits {0, 65535, 0}, ControlKind::UIntEdit),   // 4 no exchange bounds
    WholeMemberRow(0x0505, 1036, Limits {1, 65535, 0}, ControlKind::UIntEdit)    // 5
        .ExchangeBounds(1, 65535),
    WholeMemberRow(0x0506, 1037, Limits {0, 9999, 0}, ControlKind::UIntEdit)     // 6
        .ExchangeBounds(0, 9999),
};

class RowKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        family.values = {"6", "10110", "01234", "100", "65535", "1", "9999"};
        page.ComboOf(0)->addItems({"0", "1", "2", "3", "4", "6", "7"});
        for (int d = 0; d < 5; ++d) {
            page.ComboOf(1, d)->addItems({"0", "1"});
            page.ComboOf(2, d)->addItems({"0", "1", "2", "3", "4", "5", "6", "7"});
        }
        page.Create();
    }

    ModalScript script;
    FakeFamily family;
    CParamPage page {PageDef {900, 5, 0, 0, kRows, kExchangeOrder}, family};
};

TEST_F(RowKinds, ListsShowStoreAndSendTheirValues)
{
    EXPECT_EQ(page.ComboOf(0)->currentIndex(), 5);
    const int binary[] = {1, 0, 1, 1, 0};
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(page.ComboOf(1, d)->currentIndex(), binary[d]);
        EXPECT_EQ(page.ComboOf(2, d)->currentIndex(), d);
    }
    for (const int row : {0, 1, 2})
        page.PressButton(1005 + row);
    const std::vector<FakeFamily::Write> sent {{1, 0x0500, 6}, {1, 0x0501, 22}, {1, 0x0502, 0 * 4096 + 512 + 2 * 64 + 3 * 8 + 4}};
    EXPECT_EQ(family.writes, sent);

    page.ComboOf(0)->setCurrentIndex(6);
    page.ComboOf(1, 4)->setCurrentIndex(1);
    page.OnOK();
    EXPECT_EQ(family.values[0], "7");
    EXPECT_EQ(family.values[1], "10111");
    EXPECT_EQ(page.TransmitText(1), "10111");

    // A digit without a selection: nothing to send, the entry keeps its text.
    page.ComboOf(2, 3)->setCurrentIndex(-1);
    script.Clear();
    page.PressButton(1005 + 2);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-02 Row"});
    page.OnOK();
    EXPECT_EQ(family.values[2], "01234");
    EXPECT_EQ(page.TransmitText(2), "01234");
}

TEST_F(RowKinds, UnsignedEditsExchangeStoreAndSendTheirNumbers)
{
    EXPECT_EQ(page.EditOf(4)->text(), "65535");
    page.PressButton(1005 + 4);
    EXPECT_EQ(family.writes, std::vector<FakeFamily::Write>({{1, 0x0504, 65535}}));
    page.EditOf(3)->setText("42");
    ASSERT_TRUE(page.UpdateData(TRUE));
    page.OnOK();
    EXPECT_EQ(family.values[3], "42");
    EXPECT_EQ(page.TransmitText(4), "65535");
}

// Typing takes digits, points and signs, beyond the exchange's bounds too,
// and the member follows a whole number; an emptied edit waits. The
// exchange of OK or the write button judges the text, naming the row and
// its range.
TEST_F(RowKinds, UnsignedEditsTakeWholeNumbersAndTheExchangeJudgesThem)
{
    const struct {
        int row;
        const char* typed;
        const char* shown;
        UINT member;
    } cases[] = {
        {3, "", "", 100},         {3, "10000", "10000", 10000}, {5, "0", "0", 0},
        {6, "12a", "9999", 9999}, {6, "-5", "-5", 9999},        {6, "100000", "100000", 100000},
        {6, "5.5", "5.5", 100000}, {6, "5", "5", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        page.EditOf(c.row)->setText(c.typed);
        EXPECT_EQ(page.EditOf(c.row)->text(), c.shown);
        EXPECT_EQ(page.UNumberOf(c.row), c.member);
        page.UpdateData(FALSE);
    }
    EXPECT_EQ(script.Messages(), QStringList {});

    // Rows 5 and 6 both out of their bounds: the exchange visits row 6 first.
    page.UNumberOf(3) = 100;
    page.UNumberOf(5) = 0;
    page.UNumberOf(6) = 10000;
    page.UpdateData(FALSE);
    EXPECT_EQ(page.UpdateData(TRUE), FALSE);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-06 Row: 0~9999"});

    // A text its member cannot hold is the row's, whichever button asks.
    for (const char* text : {"-5", "5.5", "", "-"}) {
        SCOPED_TRACE(text);
        page.UpdateData(FALSE);
        page.EditOf(3)->setText(text);
        script.Clear();
        page.PressButton(1005 + 4);
        EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-03 Row: 0~9999"});
        EXPECT_TRUE(family.writes.empty());
    }
}

// Digits that stand from the right, a field of two digits and a whole
// number.
constexpr ParamRow kRightRows[] = {
    DigitRow(0x0C00, {1025, 1026, 1027, 1028, 1029}, 5, 10).DigitsFromRight(),
    WholeTextRow(0x0B20, 1034, Limits {0, 99, 0}).ShownAs(TextRule::Unchanged).Typing(I(0, 99).MaxLength(2)),
    WholeMemberRow(0x0909, 1035, Limits {5, 65, 0}),
};

class RightDigits : public ::testing::Test {
protected:
    void Open(const QString& digits)
    {
        family.values = {digits, "7", "20"};
        page = std::make_unique<CParamPage>(PageDef {901, 12, 0, 0, kRightRows}, family);
        for (int d = 0; d < 5; ++d)
            page->ComboOf(0, d)->addItems({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
        page->Create();
    }
    QString Shown() const
    {
        QString digits;
        for (int d = 0; d < 5; ++d)
            digits += QString::number(page->ComboOf(0, d)->currentIndex());
        return digits;
    }

    ModalScript script;
    FakeFamily family;
    std::unique_ptr<CParamPage> page;
};

TEST_F(RightDigits, ShowFromTheRightAndSendNoMoreThanARegisterHolds)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"7", "00007"}, {"1203", "01203"}, {"12345", "12345"}, {"", "00000"}, {"123456", "00000"}, {"x5", "00005"}};
    for (const auto& c : cases) {
        Open(c.stored);
        EXPECT_EQ(Shown(), c.shown) << c.stored;
    }
    Open("65535");
    page->PressButton(1005);
    EXPECT_EQ(family.writes, std::vector<FakeFamily::Write>({{1, 0x0C00, 65535}}));
    page->ComboOf(0, 4)->setCurrentIndex(6); // 65536
    page->PressButton(1005);
    EXPECT_EQ(family.writes.size(), 1u);
    EXPECT_EQ(script.Messages(), QStringList({"Write successful !", "Beyond the range !\n00-00 Row"}));
    page->OnOK();
    EXPECT_EQ(family.values[0], "65536"); // kept as chosen, leading zeros included
}

// A field of two digits takes a third as typed, and the button refuses it
// like an emptied edit and a number beyond the range: no message until OK
// or the button.
TEST_F(RightDigits, AFieldHoldsNoDigitBeyondItsLength)
{
    Open("0");
    const struct {
        int row;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "07", "07"}, {1, "", ""},   {1, "123", "123"}, {1, "1a", "123"}, {1, "99", "99"},
        {2, "", ""},     {2, "4", "4"}, {2, "70", "70"}, {2, "x", "70"},
    };
    for (const auto& c : cases) {
        page->EditOf(c.row)->setText(c.typed);
        EXPECT_EQ(page->EditOf(c.row)->text(), c.shown) << c.row << " " << c.typed;
    }
    EXPECT_EQ(script.Messages(), QStringList {});
    script.Clear();
    page->PressButton(1005 + 2);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-02 Row: 5~65"});
    for (const char* digits : {"007", "123"}) {
        page->EditOf(1)->setText(digits);
        script.Clear();
        page->PressButton(1005 + 1);
        EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-01 Row: 0~99"}) << digits;
    }
    EXPECT_TRUE(family.writes.empty());
}

} // namespace
