/*
 * Checks a started main frame through its public calls: the parsing of a station list, the texts
 * and widths of the status panes, and the tree that scrolls the parameter list. Each test begins
 * with a running frame from the fixture. Dialogs and message boxes go through the script object,
 * so an answer has to be queued before the command that needs it, and messages are read back
 * afterwards. Only the tree test opens a project, because the list it scrolls belongs to the
 * project's view.
 */
#include "support/wrenappfixture.h"
#include "wren/commandids.h"

#include <QScrollBar>
#include <QTreeWidget>

namespace {

using wren::CMainFrame;

class WrenMainFrame : public WrenFixture {
protected:
    void SetUp() override
    {
        WrenFixture::SetUp();
        Start();
    }
};

TEST_F(WrenMainFrame, StationListsAndTheirRefusals)
{
    // These messages are compared as whole strings, so any change to the wording, spacing or
    // punctuation in the frame fails here.
    const QString over32 = QStringLiteral("The station num can't be more than 32!");
    const QString form = QStringLiteral(
        "The station num must be 1 to 32: single or specified range separated by ',', e.g.: 1,3,5-12!");
    const struct {
        const char* text;
        std::vector<int> stations;
        QString message; // "" for none
    } cases[] = {
        {"1,3,5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}, ""},
        {"5-5", {5}, ""},
        {"1,2,", {1, 2}, ""},
        {"1,000032", {1, 32}, ""}, // leading zeros change no number
        {",1", {}, form},          // an empty piece is no station
        {"1 2", {}, form},
        {"0", {}, form},
        {"12-5", {}, "The station num before'-' must be less than after '-'!"},
        {"1,33", {}, over32},
        {"1,2,1", {}, "The station num can't be repeat!"},
        {"30-40", {}, over32},
    };
    // A refusal must leave the output empty as well as return false: "1,33" yields no stations
    // although its first piece is valid. An accepted text must raise no message at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        std::vector<int> stations;
        EXPECT_EQ(frame->ParseStationList(&stations, QString::fromLatin1(c.text)), c.message.isEmpty());
        EXPECT_EQ(stations, c.stations);
        EXPECT_EQ(script.Messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
    }
    // Empty text counts as accepted and leaves the caller's list alone, so the 7 put in beforehand
    // is still there.
    std::vector<int> kept {7};
    EXPECT_TRUE(frame->ParseStationList(&kept, QString()));
    EXPECT_EQ(kept, std::vector<int> {7});
}

TEST_F(WrenMainFrame, StatusPanesKeepTheirLabelsAndWidths)
{
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneFileName), "File name:");
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), "Unlink");
    // Setting a labelled pane replaces only the part after the label, so an empty text leaves
    // "Station Num:". The link pane has no label and shows its text as given.
    frame->SetPaneText(CMainFrame::PaneStation, QString());
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneStation), "Station Num:");
    frame->SetPaneText(CMainFrame::PaneVersion, QStringLiteral("0.400"));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneVersion), "Version:0.400");
    frame->SetPaneText(CMainFrame::PaneLink, QStringLiteral("Online"));
    EXPECT_EQ(frame->PaneText(CMainFrame::PaneLink), "Online");
    // The panes are numbered 0 to 4, so 5 is one past the last; the call has to return without
    // touching a pane.
    frame->SetPaneText(5, QStringLiteral("x"));

    std::vector<int> widths;
    for (int pane = 0; pane < CMainFrame::PaneCount; ++pane)
        widths.push_back(CMainFrame::PaneWidth(pane, 700));
    // The widths add up to 698 of the 700 passed in.
    EXPECT_EQ(widths, (std::vector<int> {149, 100, 200, 149, 100}));

    EXPECT_TRUE(frame->Commands().IsChecked(wren::ID_VIEW_WORKSPACE));
    ASSERT_TRUE(frame->RunCommand(wren::ID_VIEW_WORKSPACE));
    EXPECT_FALSE(frame->Commands().IsChecked(wren::ID_VIEW_WORKSPACE));
}

TEST_F(WrenMainFrame, TreeScrollsTheListToAGroup)
{
    script.AnswerDialog(131, IDOK);
    ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    ASSERT_NE(View(), nullptr);
    QTreeWidget* tree = frame->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* parameter = root->child(0);
    EXPECT_EQ(root->text(0), "Project");
    EXPECT_EQ(parameter->text(0), "Parameter");
    ASSERT_EQ(parameter->childCount(), 14);
    EXPECT_EQ(parameter->child(13)->text(0), "13-XX");
    EXPECT_EQ(parameter->child(13)->data(0, Qt::UserRole).toInt(), 2028);

    auto& list = View()->m_wndList;
    // At a height of 300 the list cannot show all its rows, so choosing a group has to scroll it.
    list.resize(1000, 300);
    // Calls the selection handler directly after moving the current item, then returns the index
    // of the first visible row.
    const auto choose = [&](QTreeWidgetItem* item) {
        tree->setCurrentItem(item);
        frame->OnTreeSelect();
        return list.GetTopIndex();
    };
    // Groups 0 to 4 have 20, 12, 4, 17 and 16 entries, 69 in all, and each has a header row.
    // Counting from 0, group 5's header is therefore row 69 + 5 = 74.
    const int header5 = 20 + 12 + 4 + 17 + 16 + 5;
    EXPECT_EQ(choose(parameter->child(5)), header5);
    EXPECT_EQ(choose(parameter), header5) << "Parameter leaves the list where it is";
    EXPECT_EQ(choose(root), header5);
    EXPECT_EQ(choose(parameter->child(0)), 0);
    // Group 13's header goes as near the top as the list scrolls: the end.
    choose(parameter->child(13));
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    // Group 13 has 9 entries, so its header is row 198 - 9 + 13 = 202. The end of the scroll range
    // may stop the list earlier, hence an upper bound and not an exact row.
    EXPECT_LE(list.GetTopIndex(), 198 + 13 - 9);
}

} // namespace
