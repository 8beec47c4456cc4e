// The ladder picture, recorded: geometry, colours, texts and the
// function-block column.
#include "support/ladderviewfixture.h"
#include "testing/recordingdc.h"

#include <QImage>

namespace {

// Draws the view into a recording device context, so that a test can ask for one line, shape or
// text by its coordinates and pen. Coordinates are given relative to X0(), because the ladder's
// left edge depends on the window width.
class LadderDrawing : public LadderViewFixture {
protected:
    void Draw()
    {
        // Without this a line left from an earlier Draw could satisfy a check on the present
        // picture.
        dc.Clear();
        view->OnDraw(&dc);
    }
    bool HasLine(int xa, int ya, int xb, int yb) { return !dc.LinesBetween({xa, ya}, {xb, yb}).empty(); }
    QPen PenOf(int xa, int ya, int xb, int yb)
    {
        const auto lines = dc.LinesBetween({xa, ya}, {xb, yb});
        // The last line recorded between two points is the one left visible, so its pen counts.
        // Without a match the pen is Qt::NoPen, which differs from the solid pens compared here.
        return lines.empty() ? QPen(Qt::NoPen) : lines.back()->pen;
    }
    bool HasText(int x, int y, const QString& text)
    {
        // Several texts may start at one point, and the match is on the whole string with its
        // padding: "T01" and " T01" are different texts.
        const auto texts = dc.TextsAt(x, y);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    RecordingDC dc {0, 0};
};

// Line 1 in row 0; two comment rows; line 2 in row 3, linked to line 1.
TEST_F(LadderDrawing, RailsContactsCoilsAndLinksAtTheirPlaces)
{
    LadderProgram& p = Program();
    // A line has sixteen characters: three contacts of three characters, each followed by one link
    // character, then one character for the kind of coil and three for its name. Here I01 and i02
    // are contacts, the third place is empty and 7Q01 is the coil. A lower-case letter makes a
    // normally-closed contact.
    p.m_Program[0] = LineOf("I01-i02-   07Q01");
    p.m_Program[1] = LineOf("M01u   0   0RM02");
    p.m_Links[1][2] = 3;
    // Row kinds and comments are indexed by picture row, m_Program by ladder line. With rows 1 and
    // 2 taken by comments, m_Program[1] is drawn in row 3, and the row count is 80 lines plus 2.
    p.m_RowKind[1] = p.m_RowKind[2] = 1;
    p.m_RungComments[1] = CommentOf("pump start");
    p.m_nRowCount = 82;
    view->RefreshUsedElements();
    Draw();
    const int x0 = view->X0();
    EXPECT_EQ(x0, view->viewport()->width() / 3);

    // Rails over all 82 rows, 3 pixels, black.
    EXPECT_EQ(PenOf(x0 - 20, 20, x0 - 20, 20 + 62 * 82).width(), 3);
    EXPECT_TRUE(HasLine(x0 + 414, 20, x0 + 414, 20 + 62 * 82));
    // Row 0: a normally-open contact, a normally-closed one, a coil.
    const int t = 36;
    // Row r has its base at 36 + 62 * r and its wire 15 pixels below that, so row 0's wire lies at
    // 51. Contacts repeat every 124 pixels: the left bar at x0 + 7 comes again at x0 + 131.
    EXPECT_TRUE(HasLine(x0 - 18, t + 15, x0 + 7, t + 15));
    EXPECT_TRUE(HasLine(x0 + 7, t + 2, x0 + 7, t + 28));
    EXPECT_TRUE(HasLine(x0 + 75, t + 15, x0 + 131, t + 15)) << "slot 2 starts where slot 1 ends";
    EXPECT_TRUE(HasLine(x0 + 131, t + 28, x0 + 141, t + 2)) << "the diagonal of a closed contact";
    EXPECT_FALSE(HasLine(x0 + 7, t + 28, x0 + 17, t + 2));
    // The first ellipse recorded is taken as row 0's coil, which relies on the rows being drawn
    // from the top.
    const auto coil = std::find_if(dc.m_shapes.begin(), dc.m_shapes.end(),
                                   [](const RecordingDC::Shape& s) { return s.kind == RecordingDC::Shape::Ellipse; });
    ASSERT_NE(coil, dc.m_shapes.end());
    // A QRect made from two points includes both corners, so this is 28 by 28 pixels, a circle.
    EXPECT_EQ(coil->rect, QRect(QPoint(x0 + 376, t + 4), QPoint(x0 + 403, t + 31)));
    EXPECT_EQ(PenOf(x0 - 18, t + 15, x0 + 7, t + 15), QPen(QColor(0, 0, 255), 1, Qt::SolidLine, Qt::FlatCap));
    // Row 3: a reset coil's arrow points down.
    const int t3 = 36 + 62 * 3;
    EXPECT_TRUE(HasLine(x0 + 389, t3 + 24, x0 + 386, t3 + 21));
    // The link from line 1 crosses both comment rows.
    EXPECT_TRUE(HasLine(x0 + 75, 62 - 10, x0 + 75, t3 + 16));

    // Names, comment text and row numbers (comment rows counted).
    EXPECT_TRUE(HasText(x0 + 6, 25, "I01"));
    EXPECT_TRUE(HasText(x0 + 130, 25, "i02"));
    EXPECT_TRUE(HasText(x0 + 378, 25, "Q01"));
    EXPECT_TRUE(HasText(x0 - 18, 36 + 62 - 15, "pump start"));
    EXPECT_EQ(dc.Find("pump start")->color, QColor(130, 115, 2));
    EXPECT_TRUE(HasText(x0 - 60, 50 + 62 * 3, "004"));
    // Header strip and usage pane.
    EXPECT_TRUE(HasText(x0 + 140, 2, "315"));
    EXPECT_TRUE(HasText(x0 + 545, 2, "Program"));
    EXPECT_NE(dc.Find("*: Used"), nullptr);
    EXPECT_EQ(host.painted, 1);
}

// The same picture on the screen, pixel by pixel.
TEST_F(LadderDrawing, PaintsOnTheScreen)
{
    // The contact goes into row 1 because the cursor cell colours row 0. Row 1's base is 98, so y
    // = 108 cuts through the bars, which stand at x0 + 7 and x0 + 17.
    Program().m_Program[1] = LineOf("I01-   0   07Q01");
    const QImage image = view->viewport()->grab().toImage();
    const int x0 = view->X0();
    EXPECT_EQ(image.pixelColor(x0 + 20, 30), QColor(75, 125, 100)) << "the cursor cell";
    EXPECT_EQ(image.pixelColor(x0 - 20, 300), QColor(Qt::black)) << "the left rail";
    EXPECT_EQ(image.pixelColor(x0 + 7, 62 + 36 + 10), QColor(0, 0, 255)) << "a contact's bar";
    EXPECT_EQ(image.pixelColor(x0 + 12, 62 + 36 + 10), QColor(Qt::white)) << "between the bars";
}

TEST_F(LadderDrawing, ElementStatesColourWhileRunning)
{
    Program().m_Program[0] = LineOf("I01-   0   07Q01");
    view->m_ElemState[0][0] = 1;
    const int x0 = view->X0();
    const struct {
        int CPlcView::*mode;
        QColor color;
        const char* modeText;
    } cases[] = {{&CPlcView::m_bMonitoring, QColor(255, 0, 255), "Monitor"},
                 {&CPlcView::m_bSimulating, QColor(0, 255, 0), "Simulate"}};
    // The member pointer runs the same checks in both modes, and each mode is switched off again
    // before the next starts. The state byte is set by hand, so neither a drive nor a simulator
    // step is needed.
    for (const auto& c : cases) {
        (*view).*c.mode = 1;
        Draw();
        const QPen on = PenOf(x0 + 7, 38, x0 + 7, 64);
        EXPECT_EQ(on.color(), c.color) << c.modeText;
        EXPECT_EQ(on.width(), 2);
        EXPECT_EQ(PenOf(x0 + 323, 51, x0 + 376, 51).width(), 1) << "the coil is off";
        EXPECT_TRUE(HasText(x0 + 545, 2, c.modeText));
        EXPECT_NE(dc.Find("*: ON"), nullptr);
        (*view).*c.mode = 0;
    }
}

TEST_F(LadderDrawing, NarrowerWindowKeepsTheLadderWhereItWas)
{
    const int x0 = view->X0();
    view->resize(700, 700);
    // The resize has to reach the view before the picture is drawn.
    QCoreApplication::processEvents();
    Draw();
    EXPECT_EQ(view->X0(), x0);
    EXPECT_TRUE(HasLine(x0 - 20, 20, x0 - 20, 20 + 62 * 80));
}

TEST(FormatOperand, ConstantsAndReferences)
{
    // The digits are packed two to a byte, and the high half of b0 may name a reference instead.
    // In form 1 the number of a T, C or V stands in b0's low half (B3 is T03), while A0 takes AS
    // or MD from b1 and the number from b2. In form 2 a high half of 1 is a minus sign (12 34 56
    // gives -23456), and a reference has its number in b1 (20 05 gives T05).
    const struct {
        BYTE b0, b1, b2;
        int digits, form;
        const char* text;
    } cases[] = {
        {0x01, 0x00, 0x00, 4, 1, "0100"},
        {0x12, 0x34, 0x56, 5, 1, "     "}, // digits that are no number show none
        {0x00, 0x9F, 0x9F, 5, 1, "     "},
        {0x9F, 0x99, 0x00, 4, 1, "    "},
        {0x0A, 0x00, 0x00, 5, 2, "     "},
        {0x00, 0x00, 0x07, 6, 1, "000007"},
        {0xA0, 0x02, 0x03, 5, 1, "MD03"},
        {0xA0, 0x01, 0x04, 4, 1, "AS04"},
        {0xB3, 0x00, 0x00, 4, 1, " T03"},
        {0xC2, 0x00, 0x00, 6, 1, " C02  "},
        {0xD5, 0x00, 0x00, 5, 1, "V05"},
        {0xE0, 0x00, 0x00, 4, 1, "0000"},
        {0xE0, 0x00, 0x00, 6, 1, "000000"},
        {0x12, 0x34, 0x56, 5, 2, "-23456"},
        {0x02, 0x34, 0x56, 5, 2, "23456"},
        {0x20, 0x05, 0x01, 5, 2, " T05"},
        {0x60, 0x02, 0x00, 5, 2, "MD02"},
        {0x70, 0x02, 0x00, 5, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPlcView::FormatOperand(c.b0, c.b1, c.b2, c.digits, c.form), c.text) << c.text;
}

// The function-block column beside row 0.
TEST_F(LadderDrawing, FunctionBlockBoxes)
{
    LadderProgram& p = Program();
    p.InitFunctionBlockDefaults();
    const int x0 = view->X0();
    const auto showRow0 = [&](const char* line) {
        p.m_Program[0] = LineOf(line);
        // The block is drawn beside a row only when that row is hovered or pinned, so the hover is
        // set by hand.
        view->m_HoverRow[0] = 1;
        Draw();
    };
    const auto boxDrawn = [&] {
        return std::any_of(dc.m_shapes.begin(), dc.m_shapes.end(), [&](const RecordingDC::Shape& s) {
            // The box is known by its left edge, 5 pixels right of the rail at x0 + 414.
            return s.kind == RecordingDC::Shape::Rect && s.rect.left() == x0 + 419;
        });
    };

    showRow0("I01-   0   07Q01");
    EXPECT_FALSE(boxDrawn()) << "an output has no block";

    p.m_TimerBlocks[0][2] = 0x01; // preset 0100 in 0.1 s
    showRow0("I01-   0   07T01");
    EXPECT_TRUE(boxDrawn());
    EXPECT_TRUE(HasText(x0 + 515, 43, "T01"));
    EXPECT_TRUE(HasText(x0 + 462, 48, "010.0"));
    p.m_TimerBlocks[0][1] = 0x71; // mode 7: a second stage box
    showRow0("I01-   0   07T01");
    EXPECT_TRUE(HasText(x0 + 625, 43, " T01"));
    EXPECT_TRUE(HasText(x0 + 579, 22, "7"));

    showRow0("I01-   0   07C01");
    EXPECT_TRUE(HasText(x0 + 425, 35, "Low"));

    // Bytes 5 to 7 hold packed digits: 01 23 45 is shown as 123.45.
    p.m_AnalogBlocks[0][1] = 0x20;
    p.m_AnalogBlocks[0][5] = 0x01;
    p.m_AnalogBlocks[0][6] = 0x23;
    p.m_AnalogBlocks[0][7] = 0x45;
    showRow0("I01-   0   07G01");
    EXPECT_TRUE(HasText(x0 + 462, 48, "123.45"));
    EXPECT_TRUE(HasText(x0 + 521, 43, "G01"));

    showRow0("I01-   0   0MD01");
    EXPECT_TRUE(HasText(x0 + 515, 32, "Nop"));
    EXPECT_TRUE(HasText(x0 + 462, 35, " 00001")) << "five characters line up with signed texts";
    // With these two bytes set, 1 and 3, the text Nop gives way to M03.
    p.m_MdBlocks[0][10] = 1;
    p.m_MdBlocks[0][11] = 3;
    showRow0("I01-   0   0MD01");
    EXPECT_TRUE(HasText(x0 + 515, 32, " M03"));

    // While the simulator runs the box shows current values.
    view->m_bSimulating = 1;
    view->m_SimTimers[0].value = 57;
    view->m_SimTimers[0].preset1 = 100;
    // Mode 7 from above would bring back the second stage box. The values count tenths, so 57
    // reads 005.7 and the preset 100 reads 010.0.
    p.m_TimerBlocks[0][1] = 0x11;
    showRow0("I01-   0   07T01");
    EXPECT_TRUE(HasText(x0 + 462, 35, "005.7"));
    EXPECT_EQ(dc.Find("005.7")->color, QColor(255, 0, 255));
    EXPECT_TRUE(HasText(x0 + 462, 48, "010.0"));
}

// An F block's frequencies stand in its box in the drive's unit, as its page
// shows them: F1 Set 50 Hz and Seg 5 Hz, stored in 0.1 Hz or in 0.01 Hz.
TEST_F(LadderDrawing, FBlockFrequenciesInTheDrivesUnit)
{
    LadderProgram& p = Program();
    p.InitFunctionBlockDefaults();
    p.m_Program[0] = LineOf("I01-   0   07F01");
    view->m_HoverRow[0] = 1;
    const int x0 = view->X0();
    // Both rows mean the same frequencies. With resolution 1 the digits 000500 have one decimal,
    // 0050.0; with resolution 0 the digits 005000 have two, 050.00.
    const struct {
        int resolution;
        BYTE set[3];
        BYTE seg[3];
        const char* setText;
        const char* segText;
    } cases[] = {
        {1, {0x00, 0x05, 0x00}, {0x00, 0x00, 0x50}, "0050.0", "0005.0"},
        {0, {0x00, 0x50, 0x00}, {0x00, 0x05, 0x00}, "050.00", "005.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        host.freqResolution = c.resolution;
        FBlock& f = p.m_FBlocks[0];
        // Set occupies bytes 1 to 3 of the record and Seg bytes 4 to 6; byte 0 is left as it was.
        std::copy(std::begin(c.set), std::end(c.set), f.begin() + 1);
        std::copy(std::begin(c.seg), std::end(c.seg), f.begin() + 4);
        Draw();
        EXPECT_TRUE(HasText(x0 + 462, 22, c.setText));
        EXPECT_TRUE(HasText(x0 + 462, 35, c.segText));
        // While the simulator runs, its values (in hundredths) in the same unit.
        view->m_bSimulating = 1;
        view->m_SimF[0].set = 5000;
        view->m_SimF[0].seg = 500;
        Draw();
        EXPECT_TRUE(HasText(x0 + 462, 22, c.setText));
        EXPECT_TRUE(HasText(x0 + 462, 35, c.segText));
        view->m_bSimulating = 0;
    }
}

} // namespace
