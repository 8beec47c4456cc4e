/*
 * Checks the replacement rules on plain program data, without a view or dialog. ValidateElement
 * turns a typed text into its stored form or rejects it, and ReplaceCell then puts such a stored
 * text into one cell or reports why it cannot stand there. The tests therefore hand ReplaceCell
 * texts in stored form, such as "Q01" and not "Q1". Rows are compared as text, which shows that
 * the neighbouring cells and wires stay as they were.
 */
#include "ladder/ladderedit.h"
#include "ladder/replaceengine.h"
#include "support/laddertext.h"

#include <gtest/gtest.h>

namespace {

using LadderReplace::Outcome;

TEST(ReplaceEngine, ElementTextsAreCheckedAndBroughtToTheirStoredForm)
{
    // Case is kept and numbers are brought to two digits, so T008 becomes T08. Only D may lack its
    // number. An empty text turns into four blanks, the form that erases a cell. The input count
    // limits I: with 6, I06 passes and I07 fails.
    const struct {
        const char* typed;
        const char* stored; // nullptr: invalid
        int inputs = 8;
    } cases[] = {
        {"q1", "q01"},      {"T008", "T08"},   {"T01", "T01"},   {"AS1", "AS01"},  {"MD04", "MD04"},
        {"D", "D00"},       {"d", "d00"},      {"-", "---"},     {"", "    "},     {"M0F", "M0F"},
        {"M00", "M00"},     {"I8", "I08"},     {"D00", "D00 "},  {"M10", nullptr}, {"I09", nullptr},
        {"I07", nullptr, 6}, {"I06", "I06", 6}, {"Q03", nullptr}, {"q0", nullptr},  {"T00", nullptr},
        {"AS05", nullptr},  {"MD0", nullptr},  {"X", nullptr},   {"T", nullptr},   {"Ta1", nullptr},
        {"T1 5", nullptr},  {"T01x", nullptr}, {"t0a", nullptr}, {"AS", nullptr},  {"ZZ01", nullptr},
        {"C8", "C08"},      {"g2", "g02"},     {"F123", nullptr},
    };
    for (const auto& c : cases) {
        // ValidateElement rewrites its argument in place, so each case needs its own copy. After a
        // rejection the content is not checked.
        QByteArray text(c.typed);
        const int result = LadderReplace::ValidateElement(text, c.inputs);
        if (!c.stored) {
            EXPECT_EQ(result, LadderReplace::kInvalid) << c.typed;
            continue;
        }
        EXPECT_EQ(result, LadderReplace::kValid) << c.typed;
        EXPECT_EQ(text, QByteArray(c.stored)) << c.typed;
    }
}

// The coils T01, AS01 and T02 in rows 1 to 3 are there to collide with. Replacements within one
// test build on each other.
class ReplaceCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.m_Program[0] = LineOf("I01-q01-Q01-7Q01");
        program.m_Program[1] = LineOf("T01-   0   07T01");
        program.m_Program[2] = LineOf("M02-   0   0AS01");
        program.m_Program[3] = LineOf("i02-   0   07T02");
        program.m_Program[4] = LineOf("I03-   0   0PQ02");
    }
    Outcome Replace(int line, int slot, const char* text)
    {
        // Slots count elements, not view columns: 0 to 2 are the contacts and 3 is the coil.
        return LadderReplace::ReplaceCell(program, LadderCell {line, slot}, QByteArray(text));
    }
    std::string Line(int line) const { return TextOf(program.m_Program[size_t(line)]); }

    LadderProgram program;
};

TEST_F(ReplaceCellTest, ContactsTakeAnyElementAndCoilsKeepTheirKind)
{
    EXPECT_EQ(Replace(0, 0, "Q01"), Outcome::Replaced); // a contact never doubles a coil
    EXPECT_EQ(Replace(0, 1, "D00"), Outcome::Replaced);
    EXPECT_EQ(Replace(0, 2, "    "), Outcome::Replaced);
    // The wires and the coil's leading 7 are untouched; only the three characters of each contact
    // change.
    EXPECT_EQ(Line(0), "Q01-D00-   -7Q01");
    // Q and M coils are not checked for doubles; a set or pulse kind stays.
    EXPECT_EQ(Replace(4, 3, "Q01"), Outcome::Replaced);
    EXPECT_EQ(Line(4), "I03-   0   0PQ01");
    // Blanks empty a coil's letter and number, not its kind.
    EXPECT_EQ(Replace(1, 3, "    "), Outcome::Replaced);
    EXPECT_EQ(Line(1), "T01-   0   07   ");
}

TEST_F(ReplaceCellTest, RefusesElementsThatCannotStandThere)
{
    const struct {
        int line, slot;
        const char* text;
        Outcome outcome;
    } cases[] = {
        {0, 3, "I02", Outcome::WrongPlace},  {0, 3, "q01", Outcome::WrongPlace},
        {0, 3, "---", Outcome::WrongPlace},  {0, 0, "AS02", Outcome::WrongPlace},
        {1, 3, "T02", Outcome::DoubleCoil},  {0, 3, "AS01", Outcome::DoubleCoil},
        {0, 3, "T01", Outcome::DoubleCoil},
    };
    // Only the rows are copied, as nothing else is compared. All cases share one program, so a
    // refusal that changed a cell would show at the end.
    const LadderProgram before = [this] {
        LadderProgram copy;
        copy.m_Program = program.m_Program;
        return copy;
    }();
    for (const auto& c : cases)
        EXPECT_EQ(Replace(c.line, c.slot, c.text), c.outcome) << c.text;
    EXPECT_EQ(program.m_Program, before.m_Program);
}

// A coil cell has four characters. Q, M and T use the first for the kind, as in "7T03", while a
// block such as "MD02" fills all four, so changing between them must rewrite the first character
// too.
TEST_F(ReplaceCellTest, BlockAndTimerCoilsTakeTheirKind)
{
    EXPECT_EQ(Replace(4, 3, "T03"), Outcome::Replaced); // a pulse Q coil becomes a timer
    EXPECT_EQ(Line(4), "I03-   0   07T03");
    EXPECT_EQ(Replace(1, 3, "MD02"), Outcome::Replaced);
    EXPECT_EQ(Line(1), "T01-   0   0MD02");
    // A relay coil in place of a block is a plain coil, not "AM03".
    EXPECT_EQ(Replace(2, 3, "M03"), Outcome::Replaced);
    EXPECT_EQ(Line(2), "M02-   0   07M03");
}

} // namespace
