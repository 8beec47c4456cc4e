#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterview.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using orca::CMainFrame;
using orca::COrcaDoc;
using orca::CParamListCtrl;
using orca::CParameterView;

class ParamListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
        doc->m_Params[0].entries[2].help.clear();
        Show();
    }
    void TearDown() override { CParamListCtrl::SetGroupEditor({}); }

    void Show()
    {
        view = std::make_unique<CParameterView>(doc.get(), &frame);
        view->OnInitialUpdate();
        view->resize(1100, 400);
        view->show();
        QCoreApplication::processEvents();
    }
    CParamListCtrl& List() { return view->m_wndList; }
    QWidget* Viewport() { return List().viewport(); }
    QRect Bounds(int item)
    {
        QRect rect;
        List().GetItemRect(item, &rect, LVIR_BOUNDS);
        return rect;
    }
    // A point on the row at x (viewport coordinates).
    QPoint At(int item, int x) { return QPoint(x, Bounds(item).center().y()); }
    void Click(const QPoint& point) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, point); }
    // A double-click starts with a press, as the window system sends it.
    void DoubleClick(const QPoint& point)
    {
        Click(point);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, point);
    }
    int Current() { return List().currentIndex().isValid() ? List().currentIndex().row() : -1; }

    CMainFrame frame;
    std::unique_ptr<COrcaDoc> doc;
    std::unique_ptr<CParameterView> view;
};

TEST_F(ParamListCtrlTest, HitTestExFindsTheRowAndColumnUnderAPoint)
{
    List().Scroll(QSize(0, 10 * Bounds(0).height()));
    ASSERT_EQ(List().GetTopIndex(), 10);
    const int bottom = Viewport()->height();
    const struct {
        int item; // row whose middle the point is on
        int x;
        int found;
        int column;
    } cases[] = {
        {10, 0, 10, 0},    {10, 599, 10, 0}, {11, 600, 11, 0}, // a border belongs to the left column
        {11, 601, 11, 1},  {12, 800, 12, 1}, {12, 801, 12, 2}, {13, 999, 13, 2},
        {13, 1000, -1, 0}, // past the last column
        {14, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << "," << c.x);
        int column = -7;
        EXPECT_EQ(List().HitTestEx(At(c.item, c.x), &column), c.found);
        EXPECT_EQ(column, c.column);
    }
    EXPECT_EQ(List().HitTestEx(QPoint(10, bottom + 40)), -1);
    EXPECT_EQ(List().HitTestEx(QPoint(10, -5)), -1);
    // The plain hit test finds rows only on the first column.
    EXPECT_EQ(List().HitTest(At(12, 300)), 12);
    EXPECT_EQ(List().HitTest(At(12, 700)), -1);
}

TEST_F(ParamListCtrlTest, AClickAlongAParameterRowMakesItHotSelectedAndFocused)
{
    Click(At(1, 900));
    EXPECT_EQ(List().m_nHotItem, 1);
    EXPECT_EQ(List().GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));

    // Header rows and points below the last row change nothing.
    List().Scroll(QSize(0, 20 * Bounds(0).height()));
    Click(At(29, 900));
    Click(At(29, 20));
    EXPECT_EQ(List().m_nHotItem, 1);
    EXPECT_EQ(Current(), 1);
    List().Scroll(QSize(0, 1000 * Bounds(0).height()));
    Click(QPoint(20, Bounds(List().GetItemCount() - 1).bottom() + 30));
    EXPECT_EQ(List().m_nHotItem, 1);
}

// The arrow, page and Home/End keys choose parameter rows as a click does,
// passing over header rows; the chosen row is shown.
TEST_F(ParamListCtrlTest, ListKeysMoveTheCurrentRowPastHeaderRows)
{
    const int last = List().GetItemCount() - 1;
    const int page = List().GetCountPerPage();
    ASSERT_GT(page, 2);
    List().Scroll(QSize(0, 20 * Bounds(0).height()));
    Click(At(27, 50));
    ASSERT_EQ(Current(), 27);
    const struct {
        Qt::Key key;
        int row;
    } cases[] = {
        {Qt::Key_Down, 28}, {Qt::Key_Down, 30}, // row 29 heads group 01
        {Qt::Key_Up, 28},   {Qt::Key_Home, 1},  {Qt::Key_Up, 1}, // nothing above the first parameter
        {Qt::Key_PageDown, 1 + page},           {Qt::Key_PageUp, 1},
        {Qt::Key_End, last}, {Qt::Key_Down, last},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&List(), c.key);
        EXPECT_EQ(Current(), c.row) << c.key;
        EXPECT_EQ(List().m_nHotItem, c.row) << c.key;
        EXPECT_EQ(List().GetItemState(c.row, LVIS_SELECTED), UINT(LVIS_SELECTED)) << c.key;
        const QRect shown = Bounds(c.row);
        EXPECT_TRUE(shown.top() >= 0 && shown.bottom() < Viewport()->height()) << c.key;
    }
}

// A list narrower than its columns keeps its sideways position when a row
// is clicked or double-clicked in the value column.
TEST_F(ParamListCtrlTest, ClickingTheValueColumnDoesNotScrollSideways)
{
    CParamListCtrl::SetGroupEditor([](int, int) { return IDCANCEL; });
    view->resize(700, 400);
    QCoreApplication::processEvents();
    ASSERT_GT(List().horizontalScrollBar()->maximum(), 0);
    DoubleClick(At(3, 650));
    EXPECT_EQ(List().horizontalScrollBar()->value(), 0);
    EXPECT_EQ(List().m_nHotItem, 3);
}

TEST_F(ParamListCtrlTest, AHeaderRowMissingFromTheFixedListIsHotButNeverSelected)
{
    // With one entry less in group 00, group 01's header is row 28.
    doc->m_Params[0].entries.pop_back();
    Show();
    Click(At(5, 50));
    Click(At(28, 50));
    EXPECT_EQ(List().m_nHotItem, 28);
    EXPECT_EQ(Current(), 5);
    int opened = 0;
    CParamListCtrl::SetGroupEditor([&](int, int) { return ++opened, IDOK; });
    DoubleClick(At(28, 50));
    EXPECT_EQ(opened, 0);
}

TEST_F(ParamListCtrlTest, ADoubleClickOpensTheEditorOnTheRowsGroupAndEntry)
{
    std::vector<std::pair<int, int>> opened;
    int answer = IDCANCEL;
    CParamListCtrl::SetGroupEditor([&](int group, int entry) {
        opened.emplace_back(group, entry);
        if (answer == IDOK) // the editor stored a changed value
            doc->m_Params[size_t(group)].entries[size_t(entry)].value = QStringLiteral("7");
        return answer;
    });

    // No row clicked yet, then the first header row: nothing opens.
    DoubleClick(At(0, 50));
    EXPECT_TRUE(opened.empty());

    DoubleClick(At(1, 700));
    List().Scroll(QSize(0, 20 * Bounds(0).height()));
    answer = IDOK;
    DoubleClick(At(30, 50));
    const std::vector<std::pair<int, int>> expected {{0, 0}, {1, 0}};
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ParamListCtrlTest, CancelInTheEditorLeavesTheProjectUnmodified)
{
    CParamListCtrl::SetGroupEditor([](int, int) { return IDCANCEL; });
    DoubleClick(At(3, 50));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ParamListCtrlTest, HoveringAParameterShowsItsHelpText)
{
    const auto& group0 = doc->m_Params[0].entries;
    QTest::mouseMove(Viewport(), At(1, 300));
    EXPECT_EQ(List().TipText(), group0[0].help);
    EXPECT_EQ(List().m_nTipEntry, 0);

    QTest::mouseMove(Viewport(), At(0, 300));
    EXPECT_EQ(List().TipText(), "");
    EXPECT_EQ(List().m_nTipEntry, -1);

    // Entry 2 has no help text.
    QTest::mouseMove(Viewport(), At(3, 300));
    EXPECT_EQ(List().TipText(), "");

    // Only the entry index is remembered: entry 0 of group 01 keeps the tip
    // of entry 0 of group 00.
    QTest::mouseMove(Viewport(), At(1, 300));
    List().Scroll(QSize(0, 20 * Bounds(0).height()));
    QTest::mouseMove(Viewport(), At(30, 300));
    EXPECT_EQ(List().TipText(), group0[0].help);
}

TEST_F(ParamListCtrlTest, HeaderRowsArePaintedRedAndTheHotRowFramedInBlue)
{
    const auto countColour = [](const QImage& image, const QRect& rect, QColor colour) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    };
    Click(At(2, 50));
    QImage image = Viewport()->grab().toImage();
    const QColor red(255, 0, 0);
    EXPECT_GT(countColour(image, Bounds(0), red), 0);
    EXPECT_EQ(countColour(image, Bounds(1), red), 0);

    const QRect hot = Bounds(2);
    EXPECT_EQ(image.pixelColor(hot.left() + 2, hot.center().y()), QColor(0, 33, 220));
    EXPECT_EQ(image.pixelColor(hot.right(), hot.center().y()), QColor(0, 33, 220));
    EXPECT_EQ(image.pixelColor(hot.center().x(), hot.top()), QColor(0, 33, 220));
    EXPECT_GT(countColour(image, hot.adjusted(3, 1, -2, -1), QColor(0, 33, 195)), 0);

    List().Scroll(QSize(0, 20 * Bounds(0).height()));
    image = Viewport()->grab().toImage();
    EXPECT_GT(countColour(image, Bounds(29), red), 0);
    EXPECT_EQ(countColour(image, Bounds(30), red), 0);
}

} // namespace
