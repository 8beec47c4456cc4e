#include "fakefamily.h"
#include "common/droppedkey.h"
#include "params/paramlabel.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "params/valuetext.h"
#include "support/edittyping.h"
#include "testing/modalscript.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One row of every filter kind and value rule the engine knows.
constexpr ParamRow kRows[] = {
    DecimalRow(0x0400, 1034, Limits {0.0, 2.0, 2}),                                                 // 0 D
    DecimalRow(0x0401, 1035, Limits {0.1, 109.0, 1}).Typing(D(0.1, 109.0, 1)),                     // 1 D
    DecimalRow(0x0402, 1036, Limits {0.0, 1200.0, 1})                                               // 2 DF
        .Typing(DF(D(0, 1200, 1), D(0, 400, 2)))
        .ValidateCheck(Tested(ByDrive(kFreqNonZero, Limits {0, 1200, 1}, Limits {0, 400, 2}))),
    DecimalRow(0x0403, 1037, Limits {50.0, 480.0, 1})                                               // 3 DV
        .Typing(DV(D(50, 240, 1), D(100, 480, 1)))
        .ValidateCheck(Tested(ByDrive(kClass2Else, Limits {50, 240, 1}, Limits {100, 480, 1}))),
    WholeTextRow(0x0404, 1038, Limits {50, 32000, 0}),                                              // 4 I
    WholeMemberRow(0x0405, 1039, Limits {1, 1000, 0}),                                              // 5 int member
    DecimalRow(0x0406, 1040, Limits {0, 100, 1}).Typing(RangeFilter(0, 100)),                       // 6 range only
    DecimalRow(0x0407, 1041, Limits {-100.0, 100.0, 1}).Typing(D(-100, 100, 1)),           // 7 signed
    ComboRow(0x0408, 1025, ComboMap {2, 2, -1}),                                                    // 8 2k + 2
    DecimalRow(0x0409, 1042, Limits {0.0, 6000.0, 1})                                              // 9 '-' kept
        .ShownAs(TextRule::KeepDash)
        .StoredAs(TextRule::KeepDash)
        .ValidateCheck(Tested(Limits {0.0, 6000.0, 1}).SkipDash()),
    DecimalRow(0x040A, 1043, Limits {0.0, 10.0, 1}).NeedsStop(),                                    // 10
    DecimalRow(0x040B, 1044, Limits {0.0, 10.0, 1}).ReadOnly().Disabled(),                          // 11
};

class PageEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        family.values = {"1.5", "5", "60.0", "200.0", "100", "5", "50.0", "1.0", "6", "-3.5", "1.0", "1.0"};
        family.decimals = {{0x0400, 2}, {0x0401, 1}, {0x0402, 1}, {0x0403, 1}, {0x0406, 1},
                           {0x0407, 1}, {0x0409, 1}, {0x040A, 1}, {0x040B, 1}};
        page.ComboOf(8)->addItems({"2", "4", "6", "8"});
        page.Create();
    }

    // The edit holds kept; then its whole text becomes typed, as a paste or
    // a keystroke leaves it.
    QString Change(int row, const QString& kept, const QString& typed)
    {
        if (kRows[row].control == ControlKind::IntEdit)
            page.NumberOf(row) = CAtoi(kept);
        else
            page.TextOf(row) = kept;
        page.UpdateData(FALSE);
        page.EditOf(row)->setText(typed);
        return page.EditOf(row)->text();
    }

    ModalScript script;
    FakeFamily family;
    CParamPage page {PageDef {900, 4, 0, 0, kRows}, family};
};

struct FilterCase {
    int row;
    int driveValue; // frequency mode (DF) or voltage class (DV)
    const char* kept;
    const char* typed;
    const char* shown;
};

// A key is refused only for a character that is never part of a number:
// digits, points and a sign always stand, whatever the row's decimals, sign
// and range (the button and OK judge those), so a refused key never changes
// what the next keys build.
TEST_F(PageEngine, TypingRefusesOnlyACharacterThatIsNeverPartOfANumber)
{
    const FilterCase cases[] = {
        // D 0..2, two decimals
        {0, 0, "1.2", "1.25", "1.25"},
        {0, 0, "1.25", "1.257", "1.257"}, // a decimal more: judged with the value
        {0, 0, "2.0", "2.01", "2.01"},
        {0, 0, "1", ".5", ".5"},
        {0, 0, "1", ".", "."},
        {0, 0, "1", "", ""},
        {0, 0, "1.2", "1.2.3", "1.2.3"},
        {0, 0, "1", "-1", "-1"},
        {0, 0, "1", "1000", "1000"},
        {0, 0, "1", "1a", "1"},
        {0, 0, "1", "1e2", "1"},
        {0, 0, "1", " 1", "1"},
        {0, 0, "1", "+1", "1"},
        // 0.1..109, one decimal
        {1, 0, "5.0", "012", "012"},
        {1, 0, "5", "0.05", "0.05"},
        {1, 0, "5", "10000", "10000"},
        // DF: 0.1 Hz mode (1) one decimal, 0.01 Hz mode (0) two
        {2, 1, "12.3", "12.34", "12.34"},
        {2, 0, "5", "400.01", "400.01"},
        // DV: class 2 50..240, otherwise 100..480
        {3, 2, "100.0", "39.9", "39.9"},
        // I 50..32000
        {4, 0, "100", "1.5", "1.5"},
        {4, 0, "100", "-5", "-5"},
        {4, 0, "100", "100000", "100000"},
        {4, 0, "100", "12a", "100"},
        // int member 1..1000
        {5, 0, "5", "1001", "1001"},
        {5, 0, "5", "", ""},
        {5, 0, "5", "12.5", "12.5"},
        {5, 0, "5", "x", "5"},
        // whole number held as text
        {6, 0, "50", "7x", "50"},
        // -100..100, one decimal
        {7, 0, "1.0", "-", "-"},
        {7, 0, "1.0", "5-", "5-"},
        {7, 0, "1.0", "--5", "--5"},
        {7, 0, "1.0", "5/", "1.0"},
    };
    for (const FilterCase& c : cases) {
        family.keys[DriveKey::FreqResolution] = c.driveValue;
        family.keys[DriveKey::VoltageClass] = c.driveValue;
        EXPECT_EQ(Change(c.row, c.kept, c.typed), c.shown) << "row " << c.row << " typed " << c.typed;
        if (kRows[c.row].control == ControlKind::TextEdit) {
            EXPECT_EQ(page.TextOf(c.row), c.shown) << "row " << c.row << " typed " << c.typed;
        }
    }
    EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'\n').toStdString();
    Change(5, "5", "1001");
    EXPECT_EQ(page.NumberOf(5), 1001) << "the member follows a number typed";
}

// A number on its way (3 of 30~200, a lone sign) stands without an
// exchange, and a key refused in another row leaves it as it is: no
// message of its exchange's bounds until OK or its write button.
TEST_F(PageEngine, ANumberOnItsWayStaysOutOfAnotherRowsTyping)
{
    constexpr ParamRow rows[] = {
        WholeMemberRow(0x0500, 1034, Limits {30, 200, 0}).ExchangeBounds(30, 200),
        WholeMemberRow(0x0501, 1035, Limits {-9999, 9999, 0}).ExchangeBounds(-9999, 9999),
        DecimalRow(0x0502, 1036, Limits {0.0, 10.0, 1}),
    };
    family.values = {"100", "5", "1.0"};
    family.decimals[0x0502] = 1;
    CParamPage bounded {PageDef {900, 5, 0, 0, rows}, family};
    bounded.Create();
    bounded.EditOf(0)->setText("3");
    bounded.EditOf(1)->setText("-");
    bounded.EditOf(2)->setText("1.0x"); // refused
    EXPECT_EQ(bounded.EditOf(2)->text(), "1.0");
    EXPECT_EQ(bounded.EditOf(0)->text(), "3");
    EXPECT_EQ(bounded.EditOf(1)->text(), "-");
    EXPECT_TRUE(script.Messages().isEmpty());
    // OK's exchange judges them, naming the row it refuses and its range.
    EXPECT_FALSE(bounded.UpdateData(TRUE));
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-00 Row: 30~200"});
}

// A refused key leaves the text it was typed into and the caret where the
// key went in, so the next keys land where the user means them.
TEST_F(PageEngine, ARefusedKeyLeavesTheTextAndTheCaretAsTheyWere)
{
    Change(0, "1", "1");
    page.EditOf(0)->setCursorPosition(1);
    TypeKeys(page.EditOf(0), ".2a57");
    EXPECT_EQ(page.EditOf(0)->text(), "1.257");

    Change(1, "5", "");
    TypeKeys(page.EditOf(1), "10.x5");
    EXPECT_EQ(page.EditOf(1)->text(), "10.5");
    page.EditOf(1)->setCursorPosition(1);
    TypeKeys(page.EditOf(1), "a0");
    EXPECT_EQ(page.EditOf(1)->text(), "100.5");
    EXPECT_EQ(page.TextOf(1), "100.5");
}

// A dropped keystroke beeps and shows the row's range beside the edit: the
// range static's text where the row has one, else the range it is checked by.
TEST_F(PageEngine, ADroppedKeyShowsTheRowsRange)
{
    family.keys[DriveKey::FreqResolution] = 0;
    family.keys[DriveKey::VoltageClass] = 2;
    EXPECT_EQ(Change(0, "1.2", "1.25"), "1.25");
    EXPECT_EQ(Change(0, "1.2", "3"), "3");
    EXPECT_EQ(DroppedKeyHint(), "") << "an accepted key shows nothing, also one beyond the range";
    const FilterCase cases[] = {
        {0, 0, "1.25", "1.25x", "0.00~2.00"},
        {2, 0, "5", "5 ", "0.00~400.00"},
        {2, 1, "5", "5e", "0.0~1200.0"},
        {3, 2, "100.0", "x", "50.0~240.0"},
        {4, 0, "100", "+1", "50~32000"},
        {5, 0, "5", "5,", "1~1000"},
        {6, 0, "50", "1x", "0.0~100.0"},
    };
    for (const FilterCase& c : cases) {
        family.keys[DriveKey::FreqResolution] = c.driveValue;
        Change(c.row, c.kept, c.typed);
        EXPECT_EQ(DroppedKeyHint(), c.shown) << "row " << c.row << " typed " << c.typed;
    }

    constexpr ParamRow shown[] = {
        DecimalRow(0x0400, 1034, Limits {1.0, 25.0, 2}).WithRangeText(RangeStatic(1075, Always(RangeLabel {}), "1.00~25.00 Hz")),
    };
    CParamPage withStatic {PageDef {900, 4, 0, 0, shown}, family};
    withStatic.Create();
    withStatic.TextOf(0) = "3";
    withStatic.UpdateData(FALSE);
    withStatic.EditOf(0)->setCursorPosition(1);
    TypeKeys(withStatic.EditOf(0), "x");
    EXPECT_EQ(withStatic.EditOf(0)->text(), "3");
    EXPECT_EQ(DroppedKeyHint(), "1.00~25.00 Hz");
    EXPECT_TRUE(script.Messages().isEmpty());
}

// A text that is no value of its row (no number: "", "-", ".", "-."; a
// decimal more than the row keeps; a point on a row of whole numbers; a
// sign where the range has no negative value; a place too many; more
// characters than any number has, zeros in front or not) stands as typed, but OK and the write button refuse it, naming the row and its range:
// nothing is sent, rounded, cut or stored; a placeholder a row keeps ("-" of
// a row that skips a dash) is the project's, never a typed one.
TEST_F(PageEngine, ATextThatIsNoValueIsRefusedByNameNeverReadAsZeroOrRounded)
{
    const struct {
        int row;
        const char* text;
        const char* refusal;
    } cases[] = {
        {0, "", "00-00 Row: 0.00~2.00"},          {0, ".", "00-00 Row: 0.00~2.00"},
        {0, "1.257", "00-00 Row: 0.00~2.00"},     {0, "-1", "00-00 Row: 0.00~2.00"},
        {0, "1.2.3", "00-00 Row: 0.00~2.00"},     {1, "0.05", "00-01 Row: 0.1~109.0"},
        {4, "", "00-04 Row: 50~32000"},           {4, "100.5", "00-04 Row: 50~32000"},
        {4, "-100", "00-04 Row: 50~32000"},       {4, "00049", "00-04 Row: 50~32000"},
        {4, "00000000000000000000000000000000000000100", "00-04 Row: 50~32000"}, // 41 characters
        {5, "-007", "00-05 Row: 1~1000"},
        {5, "-0", "00-05 Row: 1~1000"},           {5, "12.5", "00-05 Row: 1~1000"},
        {5, "", "00-05 Row: 1~1000"},             {6, "", "00-06 Row: 0.0~100.0"},
        {6, "50.55", "00-06 Row: 0.0~100.0"},     {7, "-", "00-07 Row: -100.0~100.0"},
        {7, "-.", "00-07 Row: -100.0~100.0"},     {7, "", "00-07 Row: -100.0~100.0"},
        {7, ".", "00-07 Row: -100.0~100.0"},      {7, "-5.55", "00-07 Row: -100.0~100.0"},
        {7, "5-", "00-07 Row: -100.0~100.0"},     {9, "-", "00-09 Row: 0.0~6000.0"},
        {9, "-5.0", "00-09 Row: 0.0~6000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " \"" << c.text << "\"");
        const QString project = family.values[size_t(c.row)];
        const QString filled = page.EditOf(c.row)->text();
        const QStringList refused {QStringLiteral("Beyond the range !\n") + c.refusal};
        script.Clear();
        family.writes.clear();
        Change(c.row, "1", c.text);
        ASSERT_EQ(page.EditOf(c.row)->text(), c.text);
        page.PressButton(1005 + c.row);
        EXPECT_TRUE(family.writes.empty());
        EXPECT_EQ(script.Messages(), refused);
        script.Clear();
        EXPECT_FALSE(page.UpdateData(TRUE) && page.ValidatePage());
        EXPECT_EQ(script.Messages(), refused);
        EXPECT_EQ(page.EditOf(c.row)->text(), c.text);
        EXPECT_EQ(family.values[size_t(c.row)], project);
        page.EditOf(c.row)->setText(filled);
    }
}

// What passes is sent and stored as exactly the value typed, in the row's
// format: a decimal fewer than the row keeps, zeros beyond them, zeros in
// front of the places a register has.
TEST_F(PageEngine, AValueIsSentAndStoredExactlyAsTyped)
{
    family.linked = true;
    family.stations = {1};
    const struct {
        int row;
        const char* text;
        int sent;
        const char* stored;
    } cases[] = {
        {0, "1.2", 120, "1.20"},  {0, "0.290", 29, "0.29"}, {1, "109", 1090, "109.0"},
        {4, "00050", 50, "50"}, {5, "1000", 1000, "1000"}, {7, "-99.9", 0xFC19, "-99.9"},
        {4, "000100", 100, "100"}, {5, "0001000", 1000, "1000"}, {7, "-007.50", 0xFFB5, "-7.5"},
        {1, "0109.00", 1090, "109.0"}, {0, "0", 0, "0.00"},
        {4, "0000000000000000000000000000000000032000", 32000, "32000"}, // 40 characters, read whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " \"" << c.text << "\"");
        family.writes.clear();
        Change(c.row, "1", c.text);
        page.PressButton(1005 + c.row);
        ASSERT_EQ(family.writes.size(), 1u);
        EXPECT_EQ(family.writes.front().value, c.sent);
        ASSERT_TRUE(page.UpdateData(TRUE) && page.ValidatePage());
        page.OnOK();
        EXPECT_EQ(family.values[size_t(c.row)], c.stored);
    }
}

TEST_F(PageEngine, RangeRuleAcceptsItsBoundsAndNoDecimalMoreThanTheRowKeeps)
{
    // 0.1..109.0 in one decimal: zeros beyond it change nothing, any other
    // digit would be rounded away.
    const struct {
        const char* text;
        bool passes;
        const char* kept;
    } cases[] = {
        {"0.1", true, "0.1"},          {"109.0", true, "109.0"},        {"109", true, "109.0"},
        {"109.000", true, "109.0"},    {"0.0999991", false, "0.0999991"}, {"0.099999", false, "0.099999"},
        {"109.0000009", false, "109.0000009"}, {"109.1", false, "109.1"}, {"", false, ""},
    };
    for (const auto& c : cases) {
        script.Clear();
        page.TextOf(1) = c.text;
        page.UpdateData(FALSE);
        EXPECT_EQ(page.ValidatePage(), c.passes ? TRUE : FALSE) << c.text;
        EXPECT_EQ(page.TextOf(1), c.kept) << c.text;
        if (c.passes) {
            EXPECT_TRUE(script.Messages().isEmpty()) << c.text;
        } else {
            EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-01 Row: 0.1~109.0"}) << c.text;
            EXPECT_EQ(page.EditOf(1)->selectedText(), page.EditOf(1)->text()) << c.text;
        }
    }
}

TEST_F(PageEngine, OpensWithTheDocumentsValuesInEachRowsFormat)
{
    EXPECT_EQ(page.EditOf(0)->text(), "1.50");
    EXPECT_EQ(page.EditOf(1)->text(), "5.0");
    EXPECT_EQ(page.EditOf(4)->text(), "100");
    EXPECT_EQ(page.EditOf(5)->text(), "5");
    EXPECT_EQ(page.ComboOf(8)->currentIndex(), 2); // 6 = 2 x 2 + 2
    EXPECT_EQ(page.EditOf(9)->text(), "-3.5");      // a '-' text kept as it stands
    EXPECT_EQ(page.LabelOf(3)->text(), "00-03 Row");
    // A row the page never lets change: its edit is off, its button answers.
    EXPECT_FALSE(page.EditOf(11)->isEnabled());
    EXPECT_TRUE(page.ButtonOf(11)->isEnabled());
    EXPECT_TRUE(page.EditOf(10)->isEnabled());
}

TEST_F(PageEngine, StoresEveryRowInItsFormatAndKeepsAListWithoutSelection)
{
    page.EditOf(0)->setText("1.5");
    page.EditOf(1)->setText("7");
    page.EditOf(5)->setText("7");
    page.ComboOf(8)->setCurrentIndex(3);
    family.values[4] = "100.0"; // a row left as it opened keeps the project's text
    ASSERT_TRUE(page.UpdateData(TRUE));
    page.OnOK();
    EXPECT_EQ(family.values[0], "1.50");
    EXPECT_EQ(family.values[1], "7.0");
    EXPECT_EQ(family.values[4], "100.0");
    EXPECT_EQ(family.values[5], "7");
    EXPECT_EQ(family.values[8], "8");
    EXPECT_EQ(family.values[9], "-3.5");

    page.ComboOf(8)->setCurrentIndex(-1);
    page.OnOK();
    EXPECT_EQ(family.values[8], "8"); // never "-1"
}

// A row keeps the project's text at OK and Transmit Group until the user
// changes its control: also a text its control could not show.
TEST_F(PageEngine, AnUntouchedRowKeepsTheProjectsText)
{
    family.values = {"1.5", "5", "60.0", "200.0", "100", "12abc", "50.0", "1.0", "7", "-3.5", "1.0", "1.0"};
    CParamPage fresh {PageDef {900, 4, 0, 0, kRows}, family};
    fresh.ComboOf(8)->addItems({"2", "4", "6", "8"});
    fresh.Create();
    EXPECT_EQ(fresh.EditOf(5)->text(), "12");        // shown as its whole number
    EXPECT_EQ(fresh.ComboOf(8)->currentText(), "6"); // no item for 7
    const std::vector<QString> project = family.values;
    ASSERT_TRUE(fresh.UpdateData(TRUE));
    ASSERT_TRUE(fresh.ValidatePage());
    fresh.OnOK();
    EXPECT_EQ(family.values, project);
    for (const int row : {0, 5, 8})
        EXPECT_EQ(fresh.TransmitText(row), project[size_t(row)]) << row;

    // Changed and changed back is as untouched; a changed row is stored.
    fresh.ComboOf(8)->setCurrentIndex(1);
    fresh.ComboOf(8)->setCurrentIndex(2);
    fresh.EditOf(5)->setText("13");
    ASSERT_TRUE(fresh.UpdateData(TRUE));
    EXPECT_EQ(fresh.TransmitText(5), "13");
    fresh.OnOK();
    EXPECT_EQ(family.values[8], "7");
    EXPECT_EQ(family.values[5], "13");
}

// A value the user cannot change is never checked: a project's value beyond
// its row's range stops neither OK nor another row's button.
TEST_F(PageEngine, ARowTheUserCannotChangeIsNotChecked)
{
    family.values[11] = "99.0";
    family.linked = true;
    family.stations = {1};
    CParamPage fresh {PageDef {900, 4, 0, 0, kRows}, family};
    fresh.ComboOf(8)->addItems({"2", "4", "6", "8"});
    fresh.Create();
    EXPECT_TRUE(fresh.UpdateData(TRUE));
    EXPECT_TRUE(fresh.ValidatePage());
    script.Clear();
    fresh.PressButton(1005 + 11);
    EXPECT_EQ(script.Messages(), QStringList {"The parameter is read only."});
    fresh.OnOK();
    EXPECT_EQ(family.values[11], "99.0");
}

TEST_F(PageEngine, WriteButtonSendsTheRowsConversionAndRefusesAListWithoutSelection)
{
    page.EditOf(7)->setText("-5.5");
    page.PressButton(1005 + 7);
    page.EditOf(0)->setText("0.29");
    page.PressButton(1005);
    page.ComboOf(8)->setCurrentIndex(1);
    page.PressButton(1005 + 8);
    const std::vector<FakeFamily::Write> expected {{1, 0x0407, 0xFFC9}, {1, 0x0400, 29}, {1, 0x0408, 4}};
    EXPECT_EQ(family.writes, expected);
    EXPECT_EQ(script.Messages(), QStringList({"Write successful !", "Write successful !", "Write successful !"}));

    script.Clear();
    page.ComboOf(8)->setCurrentIndex(-1);
    page.PressButton(1005 + 8);
    EXPECT_EQ(family.writes.size(), 3u); // no 0xFFFF
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-08 Row"});

    // A stop-required row asks the family's running check; a read-only row is refused.
    script.Clear();
    family.log.clear();
    page.PressButton(1005 + 10);
    page.PressButton(1005 + 11);
    EXPECT_EQ(family.log, QStringList({"dialog", "lock 1", "state 1", "write 1:040a=10", "dialog", "lock 1"}));
    EXPECT_EQ(script.Messages(), QStringList({"Write successful !", "The parameter is read only."}));
}

TEST_F(PageEngine, HighlightsOnlyTheLabelOfTheOpenedEntry)
{
    page.m_nSelEntry = 3;
    page.resize(700, 400);
    page.grab(); // the page's paint decides how each label draws
    for (int row = 0; row < page.RowCount(); ++row)
        EXPECT_EQ(page.LabelOf(row)->IsHighlighted(), row == 3) << row;
    const QImage image = page.LabelOf(3)->grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80 && qBlue(image.pixel(x, y)) < 80;
    EXPECT_TRUE(red);

    page.m_nSelEntry = -1;
    page.grab();
    for (int row = 0; row < page.RowCount(); ++row)
        EXPECT_FALSE(page.LabelOf(row)->IsHighlighted()) << row;
}

TEST_F(PageEngine, SmallKeyboardTypesAtTheCaretThroughTheFilter)
{
    family.keys[DriveKey::FreqResolution] = 1;
    CSmallKeyboardDlg keyboard(&family.slot);
    keyboard.Create();
    QLineEdit* edit = page.EditOf(2);
    keyboard.PressButton(1046); // no target: nothing
    EXPECT_EQ(edit->text(), "60.0");

    keyboard.m_pTarget = edit;
    edit->setText("12.5");
    edit->setCursorPosition(2);
    keyboard.PressButton(1046); // '7'
    EXPECT_EQ(edit->text(), "127.5");
    EXPECT_EQ(edit->cursorPosition(), 3);

    edit->setText("12.5");
    edit->setSelection(1, 3); // "2.5"
    keyboard.PressButton(1055); // '0'
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(edit->cursorPosition(), 2);

    edit->setText("12.5");
    edit->setCursorPosition(4);
    keyboard.PressButton(1056); // a second '.': it stands, OK judges it
    EXPECT_EQ(edit->text(), "12.5.");
    EXPECT_EQ(page.TextOf(2), "12.5.");
    EXPECT_EQ(edit->cursorPosition(), 5);
}

} // namespace
