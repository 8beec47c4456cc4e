// The function-block pages of the Edit Contact/Coil dialog: what a user
// sets on a page reaches the block record as the drive reads it (BCD
// constants, references, signed forms), and what a page refuses leaves the
// record as it was. Records start as a new document's.
#include "common/droppedkey.h"
#include "ladder/analogcomparepage.h"
#include "ladder/arithpage.h"
#include "ladder/counterpage.h"
#include "ladder/drivefunctionpage.h"
#include "ladder/functionpicture.h"
#include "ladder/timerpage.h"
#include "support/coildialogfixture.h"
#include "support/edittyping.h"

#include <QRadioButton>

#include <cctype>

namespace {

// One dialog session and its outcome. The steps run in order on the page, and record is compared
// with the whole stored block, not just with the bytes the steps touch. A case with refusedWith
// must give the new-document record, since the dialog is then cancelled and the steps it did
// accept are lost too. Leaving refusedWith out of the braces makes it nullptr, so a short case
// expects OK to succeed.
struct RecordCase {
    const char* what;
    std::vector<PageStep> steps;
    std::vector<BYTE> record; // the record after OK
    // What OK refuses a field with (the dialog is then cancelled): the
    // block, the field and its range in a message ("C1 Preset: 0~65535",
    // "C1 Direction Set: 01~08"); nullptr: OK ends the dialog.
    const char* refusedWith = nullptr;
};

// The message OK refuses a constant field with.
QString Refusal(const char* field) { return QStringLiteral("Beyond the range !\n") + QString::fromUtf8(field); }

// EditCoil opens the dialog for a tool and runs the callback while it is open; the callback's
// return value is the answer for a dialog that has not ended yet. Tests act on CurrentPage() and
// afterwards look at Program(), where index 0 of a block table is block number 1.
class BlockPages : public CoilDialogFixture {
protected:
    // Each case on a fresh new-document record number 1 of the tool's kind.
    template <typename Table>
    void RunCases(int tool, const std::vector<RecordCase>& cases, Table LadderProgram::*table)
    {
        // Each case starts from fresh defaults, so a record stored by one case cannot leak into
        // the next and the expected bytes can be read without knowing the order of the table.
        for (const RecordCase& c : cases) {
            SCOPED_TRACE(c.what);
            Program().InitFunctionBlockDefaults();
            EditCoil(0, tool, [this, &c](CEditContactCoilDlg& dialog) {
                for (const PageStep& step : c.steps)
                    RunStep(*dialog.CurrentPage(), step);
                dialog.PressButton(IDOK);
                // An accepted OK ends the dialog, a refused one leaves it open with a message. The
                // message is compared only for a refusal, since after an accepted OK the last one
                // may belong to an earlier case.
                EXPECT_EQ(dialog.IsEnded(), c.refusedWith == nullptr);
                if (c.refusedWith) {
                    EXPECT_EQ(script.LastMessage(), Refusal(c.refusedWith));
                }
                // After an accepted OK the dialog has already ended and the record stays stored in
                // spite of this answer. After a refusal it closes the dialog without storing.
                return int(IDCANCEL);
            });
            // The pointer to member lets one loop serve all block kinds. It must name the table
            // that belongs to tool: with TOOL_C and the timer table the comparison would look at a
            // block the dialog did not edit.
            EXPECT_EQ(BytesOf((Program().*table)[0]), c.record);
        }
    }
    // Record 1 of the tool's kind.
    static std::vector<BYTE> RecordOf(const LadderProgram& p, int tool)
    {
        // A tool without a case of its own falls to F's record, so TOOL_Q would give F1 and no
        // error. A new block kind needs its own case here. The length of the result differs by
        // kind, and the constant-field test uses it to size its copy of the page's record.
        switch (tool) {
        case TOOL_T: return BytesOf(p.m_TimerBlocks[0]);
        case TOOL_C: return BytesOf(p.m_CounterBlocks[0]);
        case TOOL_G: return BytesOf(p.m_AnalogBlocks[0]);
        case TOOL_AS: return BytesOf(p.m_AsBlocks[0]);
        case TOOL_MD: return BytesOf(p.m_MdBlocks[0]);
        default: return BytesOf(p.m_FBlocks[0]);
        }
    }
    // The text a page control shows after the steps, the dialog cancelled.
    QString TextAfter(int tool, std::initializer_list<PageStep> steps, int id)
    {
        std::vector<PageStep> copy(steps);
        QString text;
        EditCoil(0, tool, [&](CEditContactCoilDlg& dialog) {
            for (const PageStep& step : copy)
                RunStep(*dialog.CurrentPage(), step);
            // Read while the dialog is still open and before any OK, so this is the text as the
            // steps left it. The cancel that follows keeps the steps out of the program.
            text = dialog.CurrentPage()->GetDlgItemText(id);
            return int(IDCANCEL);
        });
        return text;
    }
};

using T = CTimerPage;
// A new document's T1: mode 1, time base 0.1 s, preset constant 0, reset
// input "Lo", second time base 0.1 s.
const std::vector<BYTE> kTimer = Bytes({0x81, 0x11, 0, 0, 'L', 'o', 0, 0x71});

// In the timer record the high nibble of byte 1 is the mode and the low nibble the first time
// base: mode 2 at 1 s gives 0x22. Bytes 2 and 3 hold the preset as four BCD digits in units of the
// time base, so at 0.1 s 12.5 becomes 01 25 and 123 becomes 12 30. Bytes 4 and 5 hold the reset
// input, a letter and its number, or "Lo". Byte 7 carries the second time base in its low nibble,
// and the second preset follows from byte 8.
TEST_F(BlockPages, TimerRecord)
{
    // A reference replaces the preset digits: B, C or D in the high nibble of byte 2 for T, C or V
    // with the number below it, so T05 is 0xB5. Byte 3 is then 1 for a T contact's off side. AS
    // and MD share 0xA0, told apart by 1 or 2 in byte 3, and keep their number in byte 6 (byte 10
    // for the second preset). Going back to N clears bytes 2 and 3 but leaves byte 6, which is why
    // that case still ends with 1 there.
    RunCases(TOOL_T,
             {
                 {"OK as opened", {}, kTimer},
                 {"12.5 s typed at 0.1 s", {Type(T::IDC_PRESET1, "12.5")}, Bytes({0x81, 0x11, 0x01, 0x25, 'L', 'o', 0, 0x71})},
                 {"123 s at 0.1 s", {Paste(T::IDC_PRESET1, "123")},
                  Bytes({0x81, 0x11, 0x12, 0x30, 'L', 'o', 0, 0x71})},
                 {"mode 2, 1 s, 0125", {Choose(T::IDC_MODE, 1), Choose(T::IDC_TIME_BASE1, 1), Paste(T::IDC_PRESET1, "0125")},
                  Bytes({0x81, 0x22, 0x01, 0x25, 'L', 'o', 0, 0x71})},
                 {"T reference, off selector", {Choose(T::IDC_TYPE1, 1), ClickOn(T::IDC_OFF1)},
                  Bytes({0x81, 0x11, 0xB1, 1, 'L', 'o', 0, 0x71})},
                 {"T reference 5", {Choose(T::IDC_TYPE1, 1), Type(T::IDC_REF1, "5")},
                  Bytes({0x81, 0x11, 0xB5, 0, 'L', 'o', 0, 0x71})},
                 {"T reference 9 refused at OK", {Choose(T::IDC_TYPE1, 1), Type(T::IDC_REF1, "9")}, kTimer,
                  "T1 Preset Number: 01~08"},
                 {"V reference 7", {Choose(T::IDC_TYPE1, 3), Type(T::IDC_REF1, "07")},
                  Bytes({0x81, 0x11, 0xD7, 0, 'L', 'o', 0, 0x71})},
                 {"AS04", {Choose(T::IDC_TYPE1, 4), Type(T::IDC_REF1, "04")}, Bytes({0x81, 0x11, 0xA0, 1, 'L', 'o', 4, 0x71})},
                 {"AS05 refused at OK", {Choose(T::IDC_TYPE1, 4), Type(T::IDC_REF1, "05")}, kTimer,
                  "T1 Preset Number: 01~04"},
                 {"C chosen again starts at C01", {Choose(T::IDC_TYPE1, 2), Type(T::IDC_REF1, "05"), Choose(T::IDC_TYPE1, 2)},
                  Bytes({0x81, 0x11, 0xC1, 0, 'L', 'o', 0, 0x71})},
                 {"N after a reference is the constant 0", {Choose(T::IDC_TYPE1, 5), Choose(T::IDC_TYPE1, 0)},
                  Bytes({0x81, 0x11, 0, 0, 'L', 'o', 1, 0x71})},
                 {"reset input m0F in mode 2",
                  {Choose(T::IDC_MODE, 1), Choose(T::IDC_RESET_LETTER, 10), Type(T::IDC_RESET_NUMBER, "0F")},
                  Bytes({0x81, 0x21, 0, 0, 'm', 15, 0, 0x71})},
                 {"reset input m10 refused at OK",
                  {Choose(T::IDC_MODE, 1), Choose(T::IDC_RESET_LETTER, 10), Type(T::IDC_RESET_NUMBER, "10")}, kTimer,
                  "T1 Reset Input: 01~0F"},
                 {"reset input back to Low",
                  {Choose(T::IDC_MODE, 5), Choose(T::IDC_RESET_LETTER, 1), Choose(T::IDC_RESET_LETTER, 0)},
                  Bytes({0x81, 0x61, 0, 0, 'L', 'o', 0, 0x71})},
                 {"mode 7: off preset MD03 at 1 min",
                  {Choose(T::IDC_MODE, 6), Choose(T::IDC_TIME_BASE2, 2), Choose(T::IDC_TYPE2, 5), Type(T::IDC_REF2, "03")},
                  Bytes({0x81, 0x71, 0, 0, 'L', 'o', 0, 0x73, 0xA0, 2, 3})},
                 {"mode 7: off preset C09 refused at OK",
                  {Choose(T::IDC_MODE, 6), Choose(T::IDC_TYPE2, 2), Type(T::IDC_REF2, "9")}, kTimer,
                  "T1 Preset 2 Number: 01~08"},
                 {"mode 7: off preset 30.0 s", {Choose(T::IDC_MODE, 6), Paste(T::IDC_PRESET2, "030.0")},
                  Bytes({0x81, 0x71, 0, 0, 'L', 'o', 0, 0x71, 0x03, 0x00})},
                 {"mode 7: off preset T02 off", {Choose(T::IDC_MODE, 6), Choose(T::IDC_TYPE2, 1), Type(T::IDC_REF2, "2"), ClickOn(T::IDC_OFF2)},
                  Bytes({0x81, 0x71, 0, 0, 'L', 'o', 0, 0x71, 0xB2, 1})},
             },
             &LadderProgram::m_TimerBlocks);
}

// Runs in a single dialog, so each step builds on the page the earlier ones left; moving a block
// of checks changes what the later ones see. Choose takes a list index, which is one less than the
// mode: index 6 is mode 7. Nothing is stored, as the callback cancels.
TEST_F(BlockPages, TimerShowsItsModeFields)
{
    EditCoil(0, TOOL_T, [](CEditContactCoilDlg& dialog) {
        CElementPage& page = *dialog.CurrentPage();
        EXPECT_EQ(page.GetDlgItemText(T::IDC_MODE_TEXT), "On-delay timer mode 1");
        EXPECT_EQ(page.GetDlgItemText(T::IDC_PRESET1), "000.0");
        EXPECT_EQ(page.GetDlgItemText(T::IDC_UNIT_PRESET1), "SEC");
        EXPECT_EQ(page.GetDlgItemText(T::IDC_TYPE1), "N");
        EXPECT_FALSE(page.GetDlgItem(T::IDC_RESET_LETTER)->isEnabled()) << "mode 1 has no reset input";
        EXPECT_TRUE(page.GetDlgItem(T::IDC_PRESET2)->isHidden());
        // The picture follows the mode: 947 for mode 1 and 953 for mode 7, six further on for six
        // modes.
        EXPECT_EQ(page.Item<CFunctionPicture>(T::IDC_PICTURE)->BitmapId(), 947);

        RunStep(page, Choose(T::IDC_MODE, 6));
        EXPECT_FALSE(page.GetDlgItem(T::IDC_PRESET2)->isHidden()) << "mode 7 shows the Off column";
        EXPECT_EQ(page.GetDlgItemText(T::IDC_PRESET2), "000.0");
        EXPECT_EQ(page.GetDlgItemText(T::IDC_TIME_BASE2), "0.1SEC");
        EXPECT_EQ(page.Item<CFunctionPicture>(T::IDC_PICTURE)->BitmapId(), 953);
        // Index 2 is the 1 min base. The change reformats the preset from "000.0" to four whole
        // digits and renames the unit beside the current value.
        RunStep(page, Choose(T::IDC_TIME_BASE1, 2));
        EXPECT_EQ(page.GetDlgItemText(T::IDC_UNIT_CURRENT1), "MIN");
        EXPECT_EQ(page.GetDlgItemText(T::IDC_PRESET1), "0000") << "whole units at 1 min";

        RunStep(page, Choose(T::IDC_MODE, 0));
        EXPECT_TRUE(page.GetDlgItem(T::IDC_PRESET2)->isHidden());

        // Choosing T swaps the usable fields: the constant is greyed, the reference number starts
        // at 01, and the on and off selectors open with on chosen.
        RunStep(page, Choose(T::IDC_TYPE1, 1));
        EXPECT_TRUE(page.GetDlgItem(T::IDC_OFF1)->isEnabled());
        EXPECT_TRUE(page.IsDlgButtonChecked(T::IDC_ON1));
        EXPECT_FALSE(page.GetDlgItem(T::IDC_PRESET1)->isEnabled());
        EXPECT_EQ(page.GetDlgItemText(T::IDC_REF1), "01");

        // Typed 12.5: the text stands as typed.
        RunStep(page, Choose(T::IDC_TYPE1, 0));
        // Type N and the 0.1 s base have to come back before the typing: the constant field is
        // greyed for a reference, and at 1 min it takes whole units, where 12.5 is no value.
        RunStep(page, Choose(T::IDC_TIME_BASE1, 0));
        RunStep(page, Type(T::IDC_PRESET1, "12.5"));
        EXPECT_EQ(page.GetDlgItemText(T::IDC_PRESET1), "12.5");
        return int(IDCANCEL);
    });
}

using C = CCounterPage;
// A new document's C1: mode 1, constant 0, both inputs "Lo".
const std::vector<BYTE> kCounter = Bytes({0x81, 0x10, 0, 0, 0, 'L', 'o', 'L', 'o', 0}, 10);

// In the counter record byte 1 holds the mode in its high nibble, and choosing a mode leaves the
// low nibble alone. Bytes 2 to 4 hold the preset as six BCD digits, the first of them 0, so 65535
// is stored as 06 55 35. Bytes 5 and 6 are the direction input and 7 and 8 the reset input, each a
// letter with its number, or "Lo".
TEST_F(BlockPages, CounterRecord)
{
    RunCases(TOOL_C,
             {
                 {"OK as opened", {}, kCounter},
                 {"65535", {Paste(C::IDC_PRESET, "65535")}, Bytes({0x81, 0x10, 0x06, 0x55, 0x35, 'L', 'o', 'L', 'o'}, 10)},
                 {"65536 refused at OK", {Paste(C::IDC_PRESET, "65536")}, kCounter, "C1 Preset: 0~65535"},
                 {"12345", {Paste(C::IDC_PRESET, "12345")}, Bytes({0x81, 0x10, 0x01, 0x23, 0x45, 'L', 'o', 'L', 'o'}, 10)},
                 {"mode 3 keeps the low nibble", {Choose(C::IDC_MODE, 2)}, Bytes({0x81, 0x30, 0, 0, 0, 'L', 'o', 'L', 'o'}, 10)},
                 {"MD03", {Choose(C::IDC_TYPE, 5), Type(C::IDC_REF, "03")},
                  Bytes({0x81, 0x10, 0xA0, 2, 3, 'L', 'o', 'L', 'o'}, 10)},
                 {"MD05 refused at OK", {Choose(C::IDC_TYPE, 5), Type(C::IDC_REF, "05")}, kCounter,
                  "C1 Preset Number: 01~04"},
                 {"T08 off", {Choose(C::IDC_TYPE, 1), Type(C::IDC_REF, "08"), ClickOn(C::IDC_OFF)},
                  Bytes({0x81, 0x10, 0xB8, 1, 0, 'L', 'o', 'L', 'o'}, 10)},
                 {"direction I08", {Choose(C::IDC_DIRECTION_LETTER, 1), Type(C::IDC_DIRECTION_NUMBER, "08")},
                  Bytes({0x81, 0x10, 0, 0, 0, 'I', 8, 'L', 'o'}, 10)},
                 {"direction I09 refused at OK", {Choose(C::IDC_DIRECTION_LETTER, 1), Type(C::IDC_DIRECTION_NUMBER, "09")},
                  kCounter, "C1 Direction Set: 01~08"},
                 {"reset q02", {Choose(C::IDC_RESET_LETTER, 9), Type(C::IDC_RESET_NUMBER, "2")},
                  Bytes({0x81, 0x10, 0, 0, 0, 'L', 'o', 'q', 2}, 10)},
                 {"reset q03 refused at OK", {Choose(C::IDC_RESET_LETTER, 9), Type(C::IDC_RESET_NUMBER, "3")}, kCounter,
                  "C1 Reset Input: 01~02"},
             },
             &LadderProgram::m_CounterBlocks);
    // RunCases sees only the message and the record. This adds that an impossible preset is
    // neither clipped nor cleared in the edit while the dialog is open.
    EXPECT_EQ(TextAfter(TOOL_C, {Paste(C::IDC_PRESET, "65536")}, C::IDC_PRESET), "65536") << "the text stands";
}

using G = CAnalogComparePage;
// A new document's G1: mode 1, compared value T01, both limits the constant 0.
const std::vector<BYTE> kCompare = Bytes({0, 0x10, 0xB1, 0, 0, 0, 0, 1});

// In the compare record the high nibble of byte 1 is the mode, bytes 2 to 4 hold the compared
// value's reference, 5 to 7 the upper limit and 8 to 10 the lower one. Limits are BCD with two
// decimals: 123.45 is 01 23 45 and a typed 1.5 is 00 01 50. The upper limit of a new record is 00
// 00 01, which is 0.01. A reference overwrites all three bytes, so C08 gives C8 00 00 and the old
// 1 goes.
TEST_F(BlockPages, AnalogCompareRecord)
{
    // The compared value has no constant to choose, so its list runs one index lower than the
    // limits' lists: V is 2 and MD is 4 here. The cases for the upper limit choose mode 2 or 3
    // first, because mode 1 greys those fields. The limits end one hundredth apart: 650.00 is
    // stored as an upper limit and refused as a lower one.
    RunCases(TOOL_G,
             {
                 {"OK as opened", {}, Bytes({0, 0x10, 0xB1, 0, 0, 0, 0, 1})},
                 {"V07 compared", {Choose(G::IDC_VALUE_TYPE, 2), Type(G::IDC_VALUE_REF, "07")},
                  Bytes({0, 0x10, 0xD7, 0, 0, 0, 0, 1})},
                 {"V08 refused at OK", {Choose(G::IDC_VALUE_TYPE, 2), Type(G::IDC_VALUE_REF, "08")}, kCompare,
                  "G1 Value Number: 01~07"},
                 {"MD02 compared", {Choose(G::IDC_VALUE_TYPE, 4), Type(G::IDC_VALUE_REF, "2")},
                  Bytes({0, 0x10, 0xA0, 2, 2, 0, 0, 1})},
                 {"T01 off compared", {ClickOn(G::IDC_VALUE_OFF)}, Bytes({0, 0x10, 0xB1, 1, 0, 0, 0, 1})},
                 {"upper C08 in mode 2", {Choose(G::IDC_MODE, 1), Choose(G::IDC_UPPER_TYPE, 2), Type(G::IDC_UPPER_REF, "08")},
                  Bytes({0, 0x20, 0xB1, 0, 0, 0xC8, 0, 0})},
                 {"upper AS05 refused at OK",
                  {Choose(G::IDC_MODE, 1), Choose(G::IDC_UPPER_TYPE, 4), Type(G::IDC_UPPER_REF, "05")}, kCompare,
                  "G1 Upper limit Number: 01~04"},
                 {"upper 650.00", {Choose(G::IDC_MODE, 2), Paste(G::IDC_UPPER, "650.00")},
                  Bytes({0, 0x30, 0xB1, 0, 0, 0x06, 0x50, 0x00})},
                 {"upper 650.01 refused at OK", {Choose(G::IDC_MODE, 2), Paste(G::IDC_UPPER, "650.01")}, kCompare,
                  "G1 Upper limit: 0.00~650.00"},
                 {"lower 123.45", {Paste(G::IDC_LOWER, "123.45")}, Bytes({0, 0x10, 0xB1, 0, 0, 0, 0, 1, 0x01, 0x23, 0x45})},
                 {"lower 1.5 typed", {Type(G::IDC_LOWER, "1.5")}, Bytes({0, 0x10, 0xB1, 0, 0, 0, 0, 1, 0, 0x01, 0x50})},
                 {"lower 650.00 refused at OK", {Paste(G::IDC_LOWER, "650.00")}, kCompare,
                  "G1 Lower limit: 0.00~649.99"},
                 {"lower T03 off", {Choose(G::IDC_LOWER_TYPE, 1), Type(G::IDC_LOWER_REF, "3"), ClickOn(G::IDC_LOWER_OFF)},
                  Bytes({0, 0x10, 0xB1, 0, 0, 0, 0, 1, 0xB3, 1, 0})},
             },
             &LadderProgram::m_AnalogBlocks);
}

// Mode 1 uses the lower limit, mode 2 the upper one and mode 3 both, and a limit that is not used
// has its type list greyed along with its value. The greyed upper limit still shows the record's
// 000.01.
TEST_F(BlockPages, AnalogCompareModesChooseTheLimits)
{
    EditCoil(0, TOOL_G, [](CEditContactCoilDlg& dialog) {
        CElementPage& page = *dialog.CurrentPage();
        const auto enabled = [&page](int id) { return page.GetDlgItem(id)->isEnabled(); };
        EXPECT_TRUE(enabled(G::IDC_VALUE_ON)) << "the compared value is T01";
        EXPECT_TRUE(page.IsDlgButtonChecked(G::IDC_VALUE_ON));
        EXPECT_EQ(page.GetDlgItemText(G::IDC_UPPER), "000.01");
        EXPECT_FALSE(enabled(G::IDC_UPPER));
        EXPECT_FALSE(enabled(G::IDC_UPPER_TYPE));
        EXPECT_TRUE(enabled(G::IDC_LOWER));
        EXPECT_EQ(page.GetDlgItemText(G::IDC_MODE_TEXT), "Value <= Lower limit");
        RunStep(page, Choose(G::IDC_MODE, 1));
        EXPECT_TRUE(enabled(G::IDC_UPPER));
        EXPECT_FALSE(enabled(G::IDC_LOWER));
        EXPECT_FALSE(enabled(G::IDC_LOWER_TYPE));
        RunStep(page, Choose(G::IDC_MODE, 2));
        EXPECT_TRUE(enabled(G::IDC_UPPER));
        EXPECT_TRUE(enabled(G::IDC_LOWER));
        return int(IDCANCEL);
    });
}

using A = CArithPage;

// The add/subtract record keeps three values of three bytes each, from bytes 1, 4 and 7. A
// constant is BCD, 65535 being 06 55 35. A reference is laid out differently from the timer's: a
// code for the kind (0x20 for T, 0x30 for C, 0x40 for V), then the number, then 1 for a T
// contact's off side, so T05 off is 20 05 01. Bytes 10 and 11 hold the error coil: 1 and 15 for
// M0F, both 0 for NOP.
TEST_F(BlockPages, AddSubtractRecord)
{
    // Choosing the same type again keeps the number here, so C06 stays, while the timer page goes
    // back to C01. In the 70000 case the valid 12345 pasted first is not stored either, because
    // the refused dialog is cancelled as a whole.
    RunCases(TOOL_AS,
             {
                 {"OK as opened", {}, Bytes({0x81})},
                 {"T for Value2", {Choose(A::IDC_TYPE2, 1)}, Bytes({0x81, 0, 0, 0, 0x20, 1, 0})},
                 {"Value1 T05 off", {Choose(A::IDC_TYPE1, 1), Type(A::IDC_REF1, "05"), ClickOn(A::IDC_OFF1)},
                  Bytes({0x81, 0x20, 5, 1})},
                 {"65535", {Paste(A::IDC_CONST1, "65535")}, Bytes({0x81, 6, 0x55, 0x35})},
                 {"70000 refused at OK", {Paste(A::IDC_CONST1, "12345"), Paste(A::IDC_CONST1, "70000")}, Bytes({0x81}),
                  "AS1 Value1: 0~65535"},
                 {"Value3 V07", {Choose(A::IDC_TYPE3, 3), Type(A::IDC_REF3, "07")}, Bytes({0x81, 0, 0, 0, 0, 0, 0, 0x40, 7, 0})},
                 {"Value3 V08 refused at OK", {Choose(A::IDC_TYPE3, 3), Type(A::IDC_REF3, "08")}, Bytes({0x81}),
                  "AS1 Value3 Number: 01~07"},
                 {"Value3 AS05 refused at OK", {Choose(A::IDC_TYPE3, 4), Type(A::IDC_REF3, "05")}, Bytes({0x81}),
                  "AS1 Value3 Number: 01~04"},
                 {"the same type again changes nothing",
                  {Choose(A::IDC_TYPE2, 2), Type(A::IDC_REF2, "06"), Choose(A::IDC_TYPE2, 2)},
                  Bytes({0x81, 0, 0, 0, 0x30, 6, 0})},
                 {"error coil M0F", {Choose(A::IDC_ERROR_COIL, 1), Type(A::IDC_ERROR_NUMBER, "0F")},
                  Bytes({0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 15})},
                 {"error coil M10 refused at OK", {Choose(A::IDC_ERROR_COIL, 1), Type(A::IDC_ERROR_NUMBER, "10")},
                  Bytes({0x81}), "AS1 Reset: 01~0F"},
                 {"error coil back to NOP", {Choose(A::IDC_ERROR_COIL, 1), Choose(A::IDC_ERROR_COIL, 0)}, Bytes({0x81})},
             },
             &LadderProgram::m_AsBlocks);
}

// The record has the layout of add/subtract, but its constants start at 1, and choosing N after a
// reference gives 1 again and not 0. Only Value3, the divisor, refuses 0; Value1 stores it.
TEST_F(BlockPages, MultiplyDivideRecord)
{
    // A new document's MD1 is 1 x 1 / 1.
    const std::vector<BYTE> one = Bytes({0x81, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    // For a T reference the last of a value's three bytes is 0 for the on side and 1 for the off
    // side. As the divisor, T01 is therefore refused as opened, with on chosen, and taken after
    // the click on off, which stores 20 01 01.
    RunCases(TOOL_MD,
             {
                 {"OK as opened", {}, one},
                 {"N again after C is the constant 1", {Choose(A::IDC_TYPE1, 2), Choose(A::IDC_TYPE1, 0)}, one},
                 {"Value3 00000 refused at OK", {Paste(A::IDC_CONST3, "00000")}, one, "MD1 Value3: 1~65535"},
                 {"Value1 00000 stored", {Paste(A::IDC_CONST1, "00000")}, Bytes({0x81, 0, 0, 0, 0, 0, 1, 0, 0, 1})},
                 {"Value2 MD04", {Choose(A::IDC_TYPE2, 5), Type(A::IDC_REF2, "4")}, Bytes({0x81, 0, 0, 1, 0x60, 4, 0, 0, 0, 1})},
                 {"error coil M emptied refused at OK", {Choose(A::IDC_ERROR_COIL, 1), Paste(A::IDC_ERROR_NUMBER, "")}, one,
                  "MD1 Error Coil: 01~0F"},
                 // The drive keeps a reference's code in the divisor's register (14-38), which takes no 0.
                 {"Value3 T01 refused at OK", {Choose(A::IDC_TYPE3, 1)}, one,
                  "MD1 Value3: the reference T01 is held by the drive as 0 (14-38), which takes 1~65535."},
                 {"Value3 T01 at 7(off)", {Choose(A::IDC_TYPE3, 1), ClickOn(A::IDC_OFF3)},
                  Bytes({0x81, 0, 0, 1, 0, 0, 1, 0x20, 1, 1})},
             },
             &LadderProgram::m_MdBlocks);
    // The greyed 00001 is only what the page displays for a reference. Choosing T also enables the
    // selectors for the contact's side and their label.
    EditCoil(0, TOOL_MD, [](CEditContactCoilDlg& dialog) {
        CElementPage& page = *dialog.CurrentPage();
        EXPECT_EQ(page.GetDlgItemText(A::IDC_CONST3), "00001");
        RunStep(page, Choose(A::IDC_TYPE2, 1));
        EXPECT_EQ(page.GetDlgItemText(A::IDC_CONST2), "00001") << "a reference shows 00001, greyed";
        EXPECT_FALSE(page.GetDlgItem(A::IDC_CONST2)->isEnabled());
        EXPECT_TRUE(page.GetDlgItem(A::IDC_ON2)->isEnabled());
        EXPECT_TRUE(page.GetDlgItem(A::IDC_T_MODE_LABEL)->isEnabled());
        return int(IDCANCEL);
    });
}

using F = CDriveFunctionPage;
// A new document's F1: frequencies the constant 0, times 5.0 s, contacts "Lo".
const std::vector<BYTE> kDrive = Bytes({0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0x50, 0, 0, 0x50, 'L', 'o', 'L', 'o'});

std::vector<BYTE> DriveWith(std::initializer_list<std::pair<int, int>> changes)
{
    std::vector<BYTE> record = kDrive;
    for (const auto& [at, value] : changes)
        record[size_t(at)] = BYTE(value);
    return record;
}

// The drive function record holds three BCD bytes for each number: set frequency from byte 1,
// segment frequency from 4, acceleration from 7 and deceleration from 10. Frequencies have two
// decimals, so 400.00 is 04 00 00; times have one, so 5.0 s is 00 00 50. Bytes 13 and 14 are the
// FWD/REV contact and 15 and 16 the terminal. A V reference puts 0xD and its number in the first
// byte, V05 being 0xD5, and only V3 to V5 are allowed.
TEST_F(BlockPages, DriveFunctionRecord)
{
    // A frequency of 0 is refused when it is entered, but OK takes the 0 a new record starts with
    // and the 0 that choosing N puts back. A check that judged each field's value on OK, touched
    // or not, would break the first case and the N case.
    RunCases(TOOL_F,
             {
                 {"OK as opened", {}, kDrive},
                 {"set 400.00 Hz", {Paste(F::IDC_SET_FREQ, "400.00")}, DriveWith({{1, 4}})},
                 {"set 400.01 Hz refused at OK", {Paste(F::IDC_SET_FREQ, "400.01")}, kDrive, "F1 Set: 0.01~400.00"},
                 {"set 000.00 refused at OK", {Paste(F::IDC_SET_FREQ, "123.45"), Paste(F::IDC_SET_FREQ, "000.00")}, kDrive,
                  "F1 Set: 0.01~400.00"},
                 {"segment 50 typed", {Type(F::IDC_SEG_FREQ, "50")}, DriveWith({{4, 0}, {5, 0x50}, {6, 0}})},
                 {"N after a value is the constant 0", {Paste(F::IDC_SET_FREQ, "050.00"), Choose(F::IDC_SET_TYPE, 0)}, kDrive},
                 {"V is V3", {Choose(F::IDC_SET_TYPE, 1)}, DriveWith({{1, 0xD3}})},
                 {"V06 refused at OK", {Choose(F::IDC_SEG_TYPE, 1), Type(F::IDC_SEG_REF, "06")}, kDrive,
                  "F1 Seg Freq.: 03~05"},
                 {"V05", {Choose(F::IDC_SEG_TYPE, 1), Type(F::IDC_SEG_REF, "05")}, DriveWith({{4, 0xD5}})},
                 {"V004, leading zeros aside", {Choose(F::IDC_SET_TYPE, 1), Type(F::IDC_SET_REF, "004")},
                  DriveWith({{1, 0xD4}})},
                 {"V emptied refused at OK", {Choose(F::IDC_SET_TYPE, 1), Paste(F::IDC_SET_REF, "")}, kDrive,
                  "F1 Set Freq.: 03~05"},
                 {"acceleration 6000.0 s", {Paste(F::IDC_ACC_TIME, "6000.0")}, DriveWith({{7, 6}, {8, 0}, {9, 0}})},
                 {"acceleration 6000.1 s refused at OK", {Paste(F::IDC_ACC_TIME, "6000.1")}, kDrive, "F1 Acc: 0.1~6000.0"},
                 {"deceleration 0000.0 refused at OK", {Paste(F::IDC_DEC_TIME, "0000.0")}, kDrive, "F1 Dec: 0.1~6000.0"},
                 {"deceleration 0.1 s", {Paste(F::IDC_DEC_TIME, "0000.1")}, DriveWith({{12, 1}})},
                 {"FWD/REV M0F", {Choose(F::IDC_FWD_LETTER, 3), Type(F::IDC_FWD_NUMBER, "0F")}, DriveWith({{13, 'M'}, {14, 15}})},
                 {"FWD/REV M10 refused at OK", {Choose(F::IDC_FWD_LETTER, 3), Type(F::IDC_FWD_NUMBER, "10")}, kDrive,
                  "F1 FWD/REV: 01~0F"},
                 {"terminal q02", {Choose(F::IDC_TERMINAL_LETTER, 9), Type(F::IDC_TERMINAL_NUMBER, "02")},
                  DriveWith({{15, 'q'}, {16, 2}})},
                 {"terminal Q03 refused at OK", {Choose(F::IDC_TERMINAL_LETTER, 2), Type(F::IDC_TERMINAL_NUMBER, "03")},
                  kDrive, "F1 Terminal: 01~02"},
             },
             &LadderProgram::m_FBlocks);

    // A drive working in 0.1 Hz: the record holds tenths, up to 1200.0 Hz.
    host.freqResolution = 1;
    // With one decimal 1200.0 becomes the digits 012000, stored as 01 20 00. The resolution has to
    // be set before the dialog opens for these cases, and after the run above, whose texts have
    // two decimals.
    RunCases(TOOL_F,
             {
                 {"1200.0 Hz in 0.1 Hz", {Paste(F::IDC_SET_FREQ, "1200.0")}, DriveWith({{1, 1}, {2, 0x20}})},
                 {"1200.1 Hz refused at OK", {Paste(F::IDC_SET_FREQ, "1200.1")}, kDrive, "F1 Set: 0.1~1200.0"},
             },
             &LadderProgram::m_FBlocks);
}

TEST_F(BlockPages, DriveFunctionKeepsAnAsReferenceFromTheDrive)
{
    // F1's set frequency follows AS1, as a block read from a drive can.
    Program().m_FBlocks[0][1] = 0xA0;
    // After 0xA0 in byte 1, the 1 in byte 2 says AS and the 1 in byte 3 is the block number.
    Program().m_FBlocks[0][2] = 1;
    Program().m_FBlocks[0][3] = 1;
    const std::vector<BYTE> before = BytesOf(Program().m_FBlocks[0]);
    EditCoil(0, TOOL_F, [](CEditContactCoilDlg& dialog) {
        CElementPage& page = *dialog.CurrentPage();
        EXPECT_EQ(page.GetDlgItemText(F::IDC_SET_REF), "01");
        EXPECT_EQ(page.Item<QComboBox>(F::IDC_SET_TYPE)->currentIndex(), -1) << "no type shown";
        EXPECT_EQ(page.GetDlgItemText(F::IDC_ACC_TIME), "0005.0");
        // The type list has no entry for AS, so its index is -1 and a number typed beside it has
        // no kind to belong to. OK must leave all bytes of the record alone, or opening and
        // closing the page would change what the drive follows.
        RunStep(page, Type(F::IDC_SET_REF, "02"));
        return int(IDOK);
    });
    EXPECT_EQ(BytesOf(Program().m_FBlocks[0]), before);
}

// The two-digit number edits hold every hex digit where it was typed: a
// digit typed into a full field is inserted at the caret (the text then
// waits for OK, which refuses it), and the next keys build on what stands,
// never on a field turned round or cut to two.
TEST_F(BlockPages, TwoDigitEditsKeepEveryKeyWhereTyped)
{
    // F1's set frequency follows AS1: its number edit takes any number and
    // stores none, so the edit alone shows what typing does.
    Program().m_FBlocks[0][1] = 0xA0;
    Program().m_FBlocks[0][2] = 1;
    Program().m_FBlocks[0][3] = 1;
    // The caret counts from 0 before the first character: 7 typed at caret 1 of "12" gives "172",
    // at 2 "127" and at 0 "712". G is no hex digit and is dropped. In the last case the control
    // character stands for the paste key.
    const struct {
        const char* text;
        int caret;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"12", 1, "7", "172"}, {"12", 2, "7", "127"}, {"12", 0, "7", "712"}, {"05", 2, "G", "05"},
        {"", 0, "127", "127"}, {"0", 1, "34", "034"},
        {"12", 2, "\x16", "1234"}, // a paste stands whole, never cut to the field
    };
    // Has to be set before the loop, as the paste case inserts it: "34" at the end of "12" gives
    // "1234".
    SetClipboard(QStringLiteral("34"));
    EditCoil(0, TOOL_F, [&cases](CEditContactCoilDlg& dialog) {
        auto* edit = dialog.CurrentPage()->Item<QLineEdit>(F::IDC_SET_REF);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " at " << c.caret << " + " << c.keys);
            // setText bypasses the keystroke handling and moves the caret to the end, so the caret
            // is placed after it and the keys are typed last.
            edit->setText(QString::fromLatin1(c.text));
            edit->setCursorPosition(c.caret);
            TypeKeys(edit, QString::fromLatin1(c.keys));
            EXPECT_EQ(edit->text(), c.shown);
        }
        return int(IDCANCEL);
    });
}

// Digits typed over a constant field's value (from Home: the full text is
// typed over, the point stepped over) stand where they were typed, whatever
// the field's range: no keystroke changes what the next ones build. OK
// takes a value of the range and refuses any other text (an empty one too)
// naming the field and its range, the text selected and the record as it
// was.
TEST_F(BlockPages, ConstantFieldsKeepWhatIsTypedOverAndOkJudgesIt)
{
    // Typing from Home replaces digits and steps over the point: "02500" over "000.00" gives
    // "025.00", which is stored as 00 25 00. The bcd column is the page's own record just before
    // OK. With a text beyond the range it still holds the value from before the typing, so 65001
    // over 000.00 shows "650.01" but leaves 00 00 00.
    const struct {
        const char* what;
        int tool;
        std::vector<PageStep> before;
        int edit;
        int firstByte; // of the record's BCD digits
        bool emptied;  // typed into the emptied field, else from Home over its text
        const char* typed;
        const char* shown;
        const char* refusedWith; // the field and range OK names; nullptr: OK takes the value
        std::vector<BYTE> bcd;   // the record's digits when OK is pressed (empty: any)
    } cases[] = {
        {"F segment frequency 25.00 Hz", TOOL_F, {}, F::IDC_SEG_FREQ, 4, false, "02500", "025.00", nullptr,
         {0x00, 0x25, 0x00}},
        {"F set frequency 25.00 Hz over 350.00", TOOL_F, {Paste(F::IDC_SET_FREQ, "350.00")}, F::IDC_SET_FREQ, 1, false,
         "02500", "025.00", nullptr, {0x00, 0x25, 0x00}},
        {"F set frequency 0.01 Hz over 100.00", TOOL_F, {Paste(F::IDC_SET_FREQ, "100.00")}, F::IDC_SET_FREQ, 1, false,
         "00001", "000.01", nullptr, {0x00, 0x00, 0x01}},
        {"F set frequency 65001 over 000.00", TOOL_F, {}, F::IDC_SET_FREQ, 1, false, "65001", "650.01", "F1 Set: 0.01~400.00",
         {0x00, 0x00, 0x00}},
        {"F set frequency 401 into the emptied field", TOOL_F, {}, F::IDC_SET_FREQ, 1, true, "401", "401", "F1 Set: 0.01~400.00", {}},
        {"F acceleration 250.0 s", TOOL_F, {}, F::IDC_ACC_TIME, 7, false, "02500", "0250.0", nullptr, {0x00, 0x25, 0x00}},
        {"F deceleration 0.1 s", TOOL_F, {}, F::IDC_DEC_TIME, 10, false, "00001", "0000.1", nullptr, {0x00, 0x00, 0x01}},
        {"F acceleration 6500.0 s", TOOL_F, {}, F::IDC_ACC_TIME, 7, false, "65000", "6500.0", "F1 Acc: 0.1~6000.0",
         {0x00, 0x00, 0x50}},
        {"counter preset 2500 over 40000", TOOL_C, {Paste(C::IDC_PRESET, "40000")}, C::IDC_PRESET, 2, false, "02500",
         "02500", nullptr, {0x00, 0x25, 0x00}},
        {"counter preset 65535 over 06553", TOOL_C, {Paste(C::IDC_PRESET, "06553")}, C::IDC_PRESET, 2, false, "65535",
         "65535", nullptr, {0x06, 0x55, 0x35}},
        {"counter preset 70000 over 65535", TOOL_C, {Paste(C::IDC_PRESET, "65535")}, C::IDC_PRESET, 2, false, "70000",
         "70000", "C1 Preset: 0~65535", {0x06, 0x55, 0x35}},
        {"counter preset 65536 into the emptied field", TOOL_C, {}, C::IDC_PRESET, 2, true, "65536", "65536",
         "C1 Preset: 0~65535", {}},
        {"counter preset left empty", TOOL_C, {Paste(C::IDC_PRESET, "00012")}, C::IDC_PRESET, 2, true, "", "",
         "C1 Preset: 0~65535",
         {0x00, 0x00, 0x12}},
        {"compare upper limit 25.00", TOOL_G, {Choose(G::IDC_MODE, 1)}, G::IDC_UPPER, 5, false, "02500", "025.00", nullptr,
         {0x00, 0x25, 0x00}},
        {"compare lower limit 649.99", TOOL_G, {}, G::IDC_LOWER, 8, false, "64999", "649.99", nullptr, {0x06, 0x49, 0x99}},
        {"compare lower limit 65000 over 649.99", TOOL_G, {Paste(G::IDC_LOWER, "649.99")}, G::IDC_LOWER, 8, false, "65000",
         "650.00", "G1 Lower limit: 0.00~649.99", {0x06, 0x49, 0x99}},
        {"AS Value1 70000 over 65535", TOOL_AS, {Paste(A::IDC_CONST1, "65535")}, A::IDC_CONST1, 1, false, "70000",
         "70000", "AS1 Value1: 0~65535", {0x06, 0x55, 0x35}},
        {"divisor 2500", TOOL_MD, {}, A::IDC_CONST3, 7, false, "02500", "02500", nullptr, {0x00, 0x25, 0x00}},
        {"divisor 1 over 00005", TOOL_MD, {Paste(A::IDC_CONST3, "00005")}, A::IDC_CONST3, 7, false, "00001", "00001",
         nullptr, {0x00, 0x00, 0x01}},
        {"timer preset left empty", TOOL_T, {}, T::IDC_PRESET1, 2, true, "", "", "T1 Preset: 0.0~999.9",
         {0x00, 0x00, 'L'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program().InitFunctionBlockDefaults();
        // Declared outside the callback because it is filled while the dialog is open and compared
        // after the dialog has closed.
        std::vector<BYTE> record;
        EditCoil(0, c.tool, [this, &c, &record](CEditContactCoilDlg& dialog) {
            CElementPage& page = *dialog.CurrentPage();
            for (const PageStep& step : c.before)
                RunStep(page, step);
            auto* edit = page.Item<QLineEdit>(c.edit);
            edit->setFocus();
            // The two ways in differ: in an emptied field the keys build a new text without
            // padding, "401" staying "401", while from Home they overwrite the old one digit by
            // digit and keep its width.
            if (c.emptied) {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                EXPECT_EQ(edit->text(), "");
            } else {
                QTest::keyClick(edit, Qt::Key_Home);
            }
            QString keys;
            for (const char key : std::string(c.typed)) {
                QTest::keyClick(edit, key);
                keys += QLatin1Char(key);
                // Checked after each key with the point taken out: after "02" over "000.00" the
                // text is "020.00", and "02000" begins with "02". A field that corrected itself
                // halfway would fail here even if its final text came out right.
                EXPECT_TRUE(edit->text().remove(u'.').startsWith(keys)) << "changed after " << keys.toStdString();
            }
            EXPECT_EQ(edit->text(), c.shown);
            // The page edits a working copy of the block, not the program's record, so a value
            // typed here can be inspected before OK and still be thrown away by a cancel.
            const BYTE* digits = page.m_WorkTable.Record(0) + c.firstByte;
            if (!c.bcd.empty()) {
                // Three bytes are compared for all kinds. A timer preset has only two, so its case
                // lists the reset input's 'L' as the third.
                EXPECT_EQ(std::vector<BYTE>(digits, digits + 3), c.bcd);
            }
            // Keeps the whole working record as it stands before OK. For an accepted value the
            // program must afterwards hold exactly these bytes, so OK may not alter anything on
            // the way.
            record.assign(page.m_WorkTable.Record(0), page.m_WorkTable.Record(0) + RecordOf(Program(), c.tool).size());
            dialog.PressButton(IDOK);
            EXPECT_EQ(dialog.IsEnded(), c.refusedWith == nullptr);
            if (c.refusedWith) {
                EXPECT_EQ(script.LastMessage(), Refusal(c.refusedWith));
                // After a refusal the whole text is selected, so that the next key typed replaces
                // it.
                EXPECT_EQ(edit->selectedText(), c.shown);
            }
            return int(IDCANCEL);
        });
        // A refused case must leave the defaults, even where the steps before had put a valid
        // value into the working copy: with 70000 over a pasted 65535 the page holds 65535, but
        // the program still has 0.
        LadderProgram fresh;
        fresh.InitFunctionBlockDefaults();
        const std::vector<BYTE> expected = c.refusedWith ? RecordOf(fresh, c.tool) : record;
        EXPECT_EQ(RecordOf(Program(), c.tool), expected) << "refused, the dialog is cancelled: nothing is stored";
    }
}

// Every kind of masked field (whole, one and two decimals; no block's range
// holds a negative value, so a sign is never one) holds exactly the keys
// typed into it: a point, a sign and each digit stand. OK stores a value
// of the field exactly, leading zeros and zeros beyond the decimals changing
// nothing; any other text is refused naming the block, the field and its
// range, and the program keeps its record.
TEST_F(BlockPages, MaskedFieldsHoldWhatIsTypedAndOkTakesOnlyValues)
{
    // The columns give the text typed and the bytes it must become. Values are judged as numbers
    // and not by their length: "0000015" is 15, "12.50" fits one decimal as 01 25 and "400.000"
    // fits two as 04 00 00, but "12.55" needs a digit the field does not keep and is refused. A
    // whole field refuses any point, even in "15.0".
    const struct {
        int tool;
        std::vector<PageStep> before;
        int edit;
        const char* typed;   // key by key into the emptied field
        int firstByte;       // of the stored digits
        // Empty means a refusal, and refusal must then be given as well. The size also says how
        // many bytes to compare: two for a timer preset, three for the others.
        std::vector<BYTE> digits; // stored; empty: refused
        const char* refusal = nullptr;
    } cases[] = {
        // Whole: C1's preset 0~65535 (#####).
        {TOOL_C, {}, C::IDC_PRESET, "65535", 2, {0x06, 0x55, 0x35}},
        {TOOL_C, {}, C::IDC_PRESET, "65536", 2, {}, "C1 Preset: 0~65535"},
        {TOOL_C, {}, C::IDC_PRESET, "1.5", 2, {}, "C1 Preset: 0~65535"},
        {TOOL_C, {}, C::IDC_PRESET, "15.0", 2, {}, "C1 Preset: 0~65535"},
        {TOOL_C, {}, C::IDC_PRESET, "-1", 2, {}, "C1 Preset: 0~65535"},
        {TOOL_C, {}, C::IDC_PRESET, "0000015", 2, {0x00, 0x00, 0x15}},
        {TOOL_C, {}, C::IDC_PRESET, "0", 2, {0x00, 0x00, 0x00}},
        {TOOL_AS, {}, A::IDC_CONST1, "-5", 1, {}, "AS1 Value1: 0~65535"},
        {TOOL_MD, {}, A::IDC_CONST3, "0", 7, {}, "MD1 Value3: 1~65535"},
        {TOOL_MD, {}, A::IDC_CONST3, "1", 7, {0x00, 0x00, 0x01}},
        // Whole: T1's preset at 1 s, 0~9999 (####).
        {TOOL_T, {Choose(T::IDC_TIME_BASE1, 1)}, T::IDC_PRESET1, "9999", 2, {0x99, 0x99}},
        {TOOL_T, {Choose(T::IDC_TIME_BASE1, 1)}, T::IDC_PRESET1, "10000", 2, {}, "T1 Preset: 0~9999"},
        {TOOL_T, {Choose(T::IDC_TIME_BASE1, 1)}, T::IDC_PRESET1, "2.5", 2, {}, "T1 Preset: 0~9999"},
        // One decimal: T1's preset at 0.1 s, 0.0~999.9 (###.#); F1's times
        // 0.1~6000.0 (####.#).
        {TOOL_T, {}, T::IDC_PRESET1, "999.9", 2, {0x99, 0x99}},
        {TOOL_T, {}, T::IDC_PRESET1, "1000", 2, {}, "T1 Preset: 0.0~999.9"},
        {TOOL_T, {}, T::IDC_PRESET1, "12.50", 2, {0x01, 0x25}},
        {TOOL_T, {}, T::IDC_PRESET1, "12.55", 2, {}, "T1 Preset: 0.0~999.9"},
        {TOOL_F, {}, F::IDC_ACC_TIME, "1.25", 7, {}, "F1 Acc: 0.1~6000.0"},
        {TOOL_F, {}, F::IDC_ACC_TIME, "0.1", 7, {0x00, 0x00, 0x01}},
        {TOOL_F, {}, F::IDC_ACC_TIME, "0", 7, {}, "F1 Acc: 0.1~6000.0"},
        {TOOL_F, {}, F::IDC_DEC_TIME, "6000.0", 10, {0x06, 0x00, 0x00}},
        {TOOL_F, {}, F::IDC_DEC_TIME, "6000.1", 10, {}, "F1 Dec: 0.1~6000.0"},
        // Two decimals: G1's lower limit 0.00~649.99, F1's set frequency
        // 0.01~400.00 (###.##).
        {TOOL_G, {}, G::IDC_LOWER, "1.234", 8, {}, "G1 Lower limit: 0.00~649.99"},
        {TOOL_G, {}, G::IDC_LOWER, "1.5", 8, {0x00, 0x01, 0x50}},
        {TOOL_G, {}, G::IDC_LOWER, "649.99", 8, {0x06, 0x49, 0x99}},
        {TOOL_G, {}, G::IDC_LOWER, "650", 8, {}, "G1 Lower limit: 0.00~649.99"},
        {TOOL_G, {}, G::IDC_LOWER, "-0.5", 8, {}, "G1 Lower limit: 0.00~649.99"},
        {TOOL_F, {}, F::IDC_SET_FREQ, "1.234", 1, {}, "F1 Set: 0.01~400.00"},
        {TOOL_F, {}, F::IDC_SET_FREQ, "0.01", 1, {0x00, 0x00, 0x01}},
        {TOOL_F, {}, F::IDC_SET_FREQ, "0", 1, {}, "F1 Set: 0.01~400.00"},
        {TOOL_F, {}, F::IDC_SET_FREQ, "400.000", 1, {0x04, 0x00, 0x00}},
        {TOOL_F, {}, F::IDC_SET_FREQ, ".", 1, {}, "F1 Set: 0.01~400.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << " " << c.edit << " '" << c.typed << "'");
        Program().InitFunctionBlockDefaults();
        // Taken after the defaults are set and before the dialog opens, so it is what a refused
        // case must still find.
        const std::vector<BYTE> before = RecordOf(Program(), c.tool);
        EditCoil(0, c.tool, [this, &c](CEditContactCoilDlg& dialog) {
            CElementPage& page = *dialog.CurrentPage();
            for (const PageStep& step : c.before)
                RunStep(page, step);
            auto* edit = page.Item<QLineEdit>(c.edit);
            edit->setFocus();
            // Emptying the field first lets the keys form the text alone; typed over the old
            // digits they would be mixed with what was left of them.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QString keys;
            for (const char key : std::string(c.typed)) {
                QTest::keyClick(edit, key);
                keys += QLatin1Char(key);
                EXPECT_EQ(edit->text(), keys);
            }
            // Clears earlier messages, so that the comparison below proves OK raised exactly one
            // and typing raised none that would be mistaken for it.
            script.Clear();
            dialog.PressButton(IDOK);
            EXPECT_EQ(dialog.IsEnded(), c.digits.size() > 0);
            if (c.refusal) {
                EXPECT_EQ(script.Messages(), QStringList {Refusal(c.refusal)});
                EXPECT_EQ(edit->selectedText(), keys);
            }
            return int(IDCANCEL);
        });
        const std::vector<BYTE> after = RecordOf(Program(), c.tool);
        if (c.digits.empty()) {
            EXPECT_EQ(after, before) << "refused: the record as it was";
        } else {
            // Cuts the stored digits out of the record by their offset and count; the bytes around
            // them are not compared here.
            EXPECT_EQ(std::vector<BYTE>(after.begin() + c.firstByte, after.begin() + c.firstByte + long(c.digits.size())),
                      c.digits);
        }
    }
}

// A two-digit number edit drops only a key that is no hex digit (lower case
// is taken as upper case), with the range shown; what stands is the text
// typed. OK stores a number of the kind's range, leading zeros aside, and
// refuses any other text (the empty one too) naming the block, the field
// and its range, the record as it was.
TEST_F(BlockPages, NumberEditsKeepHexDigitsAndOkJudgesThem)
{
    // Dropped keys leave the rest intact: "G5" gives 5 and "1x0" gives 10, which as hex is above
    // 0F and refused. Length alone does not refuse a number, so "00f" is shown as "00F" and stored
    // as 15, while "0" and "00" are below 01.
    const struct {
        const char* keys; // typed into the emptied reset number of an M contact (01~0F)
        const char* shown;
        int stored; // 0: refused at OK
    } cases[] = {
        {"0f", "0F", 15}, {"5", "5", 5},     {"G5", "5", 5},   {"5 ", "5", 5},   {"a", "A", 10},
        {"00f", "00F", 15}, {"0", "0", 0},   {"00", "00", 0},  {"10", "10", 0},  {"1x0", "10", 0},
        {"105", "105", 0}, {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Program().InitFunctionBlockDefaults();
        EditCoil(0, TOOL_C, [this, &c](CEditContactCoilDlg& dialog) {
            CElementPage& page = *dialog.CurrentPage();
            // Index 3 is the letter M, whose range 01~0F is the one in the hint and in the
            // refusal. It comes first because the number's range depends on the letter.
            RunStep(page, Choose(C::IDC_RESET_LETTER, 3));
            auto* edit = page.Item<QLineEdit>(C::IDC_RESET_NUMBER);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            for (const char key : std::string(c.keys)) {
                // Taken anew for each key, since a dropped key must leave the text of that moment,
                // not the text from the start.
                const QString before = edit->text();
                QTest::keyClick(edit, key);
                // The cast keeps the argument in the range isxdigit accepts; a negative char would
                // be undefined behaviour.
                if (!std::isxdigit(static_cast<unsigned char>(key))) {
                    EXPECT_EQ(edit->text(), before) << "refused: " << key;
                    EXPECT_EQ(DroppedKeyHint(), "01~0F");
                }
            }
            EXPECT_EQ(edit->text(), c.shown);
            script.Clear();
            dialog.PressButton(IDOK);
            EXPECT_EQ(dialog.IsEnded(), c.stored != 0);
            if (!c.stored) {
                EXPECT_EQ(script.Messages(), QStringList {Refusal("C1 Reset Input: 01~0F")});
                EXPECT_EQ(edit->selectedText(), c.shown);
            }
            return int(IDCANCEL);
        });
        // Bytes 7 and 8 are the reset input. For a refused case this is built with the number 0
        // but not used, and kCounter is expected instead.
        const std::vector<BYTE> stored = Bytes({0x81, 0x10, 0, 0, 0, 'L', 'o', 'M', c.stored}, 10);
        EXPECT_EQ(BytesOf(Program().m_CounterBlocks[0]), c.stored ? stored : kCounter);
    }
}

// A constant whose digits are no decimal number (a damaged project) shows
// no number on its page, as in the block column, and OK leaves it alone.
TEST_F(BlockPages, ConstantsOfNoDecimalDigitsShowNoNumber)
{
    AnalogBlock& g = Program().m_AnalogBlocks[0];
    g[1] = 0x20; // mode 2 compares with the upper limit
    // The low nibble F is no decimal digit, so these three bytes form no BCD number. Mode 2 above
    // matters because in mode 1 the upper limit would be a greyed field.
    g[5] = 0x00, g[6] = 0x9F, g[7] = 0x9F;
    const std::vector<BYTE> before = BytesOf(g);
    EditCoil(0, TOOL_G, [](CEditContactCoilDlg& dialog) {
        EXPECT_EQ(dialog.CurrentPage()->GetDlgItemText(G::IDC_UPPER), "");
        // Answers OK and not cancel, since a cancel could not show whether the page writes its
        // blank field back over the damaged digits.
        return int(IDOK);
    });
    EXPECT_EQ(BytesOf(Program().m_AnalogBlocks[0]), before);
}

// While the view monitors, a page shows the block's current values and
// nothing on it can be changed; OK writes nothing.
TEST_F(BlockPages, MonitoredPagesShowCurrentValuesOnly)
{
    // The values are plain integers that the pages format with the field's decimals: 57 at the
    // timer's 0.1 s is shown as 005.7, 12345 as 123.45 and 5000 as 050.00. They differ from the
    // constants of a new record, so a page that showed its record instead would fail.
    view->m_SimTimers[0].value = 57;
    view->m_SimCounters[0].count = 42;
    view->m_SimCompares[0].value = 12345;
    view->m_SimAs[0].result = 12;
    view->m_SimMd[0].v3 = 3;
    view->m_SimF[0].set = 5000;
    const struct {
        int tool;
        int id;
        const char* text;
    } cases[] = {
        {TOOL_T, T::IDC_CURRENT1, "005.7"},     {TOOL_C, C::IDC_CURRENT, "00042"}, {TOOL_G, G::IDC_CURRENT, "123.45"},
        {TOOL_AS, A::IDC_CURRENT, "00012"},     {TOOL_MD, A::IDC_CONST3, "00003"}, {TOOL_F, F::IDC_SET_FREQ, "050.00"},
        {TOOL_Q, CElementPage::IDC_NUMBER, "01"},
    };
    const LadderLine line = Program().m_Program[0];
    // Called once before the cases and once after each, so a write into another kind's table is
    // looked for as well, not only one into the block whose page was open.
    const auto tables = [this] {
        const LadderProgram& p = Program();
        return std::tuple(p.m_TimerBlocks, p.m_CounterBlocks, p.m_AnalogBlocks, p.m_AsBlocks, p.m_MdBlocks, p.m_FBlocks);
    };
    const auto before = tables();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Must be set before the dialog opens, and it is cleared again after each case so that the
        // program is compared in the normal state.
        view->m_bMonitoring = 1;
        EditCoil(0, c.tool, [&c](CEditContactCoilDlg& dialog) {
            CElementPage& page = *dialog.CurrentPage();
            EXPECT_EQ(page.GetDlgItemText(c.id), c.text);
            // Visits all widgets below the page at whatever depth, but asks only lists, edits and
            // radio buttons to be disabled; labels and pictures take no input.
            for (QWidget* control : page.findChildren<QWidget*>()) {
                const bool input = qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control)
                    || qobject_cast<QRadioButton*>(control);
                if (input) {
                    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
                }
            }
            // OK and not cancel: the comparisons below are meaningful only if the page had its
            // chance to write.
            return int(IDOK);
        });
        view->m_bMonitoring = 0;
        EXPECT_EQ(Program().m_Program[0], line) << "the coil stays";
        EXPECT_TRUE(tables() == before);
    }
}

} // namespace
