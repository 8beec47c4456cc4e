#include "platform/command.h"
#include "platform/recentfilelist.h"
#include "platform/profile.h"
#include "platform/uiresource.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MenuResource, ParsesNestedPopupsAndRefusesBadLines)
{
    std::map<int, MenuItem> menus;
    QString error;
    ASSERT_TRUE(UiResource::ParseMenus("menu 7\npopup &File\nitem 100 &Open...\\tCtrl+O\nseparator\n"
                                       "popup More\nitem 101 Deep\nend\nend\nend\n",
                                       &menus, &error))
        << error.toStdString();
    const MenuItem& file = menus.at(7).items.at(0);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].id, 100u);
    EXPECT_EQ(file.items[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file.items[1].kind, MenuItem::Kind::Separator);
    EXPECT_EQ(file.items[2].items.at(0).id, 101u);

    for (const char* bad : {"menu 1\nitem x Text\nend\n", "menu 1\npopup A\n", "item 1 Text\n", "menu 1\nfoo\nend\n"}) {
        std::map<int, MenuItem> none;
        EXPECT_FALSE(UiResource::ParseMenus(bad, &none, &error)) << bad;
    }
}

TEST(CommandRegistry, RunsEnabledCommandsAndKeepsUnhandledOnesDisabled)
{
    QMainWindow window;
    CommandRegistry commands;
    int runs = 0;
    bool allowed = false;
    commands.On(1, [&] { ++runs; }, [&](CCmdUI* cmdUI) {
        cmdUI->Enable(allowed);
        cmdUI->SetCheck(runs);
    });
    MenuItem menu;
    ASSERT_TRUE(UiResource::LoadMenu(128, &menu));
    UiResource::BuildMenuBar(window.menuBar(), menu, commands, &window);

    EXPECT_FALSE(commands.RunCommand(1));
    allowed = true;
    EXPECT_TRUE(commands.RunCommand(1));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(commands.IsChecked(1));
    // Commands of the menu without a handler are there, but disabled.
    ASSERT_FALSE(commands.Actions(32773).empty());
    EXPECT_FALSE(commands.IsEnabled(32773));
    EXPECT_FALSE(commands.RunCommand(32773));
}

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override { AppProfile::UseFile(dir.filePath(QStringLiteral("profile.ini"))); }
    void TearDown() override { AppProfile::UseFile(QString()); }
    QTemporaryDir dir;
};

TEST_F(RecentFiles, KeepsEightNewestFirstAndWritesThemToTheProfile)
{
    CRecentFileList list(57616, QStringLiteral("Orca File List"), QStringLiteral("OrcaFile%d"), 8, 30);
    for (int i = 1; i <= 10; ++i)
        list.Add(QStringLiteral("/p/%1.ocp").arg(i));
    list.Add(QStringLiteral("/p/5.ocp")); // moves up, no duplicate
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list[0], "/p/5.ocp");
    EXPECT_EQ(list[1], "/p/10.ocp");
    EXPECT_EQ(list[7], "/p/3.ocp");
    list.WriteList();

    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Orca File List"), QStringLiteral("OrcaFile1")), "/p/5.ocp");
    EXPECT_EQ(AppProfile::GetProfileString(QStringLiteral("Orca File List"), QStringLiteral("OrcaFile8")), "/p/3.ocp");
    CRecentFileList reread(57616, QStringLiteral("Orca File List"), QStringLiteral("OrcaFile%d"), 8, 30);
    reread.ReadList();
    EXPECT_EQ(reread.Count(), 8);
    EXPECT_EQ(reread[7], "/p/3.ocp");
}

TEST_F(RecentFiles, MenuNamesAreShortenedToThirtyCharacters)
{
    CRecentFileList list(57616, QStringLiteral("Orca File List"), QStringLiteral("OrcaFile%d"), 8, 30);
    list.Add(QStringLiteral("/home/user/a.ocp"));
    list.Add(QStringLiteral("/home/user/projects/plant/line2/pumps.ocp"));
    list.Add(QStringLiteral("/x/a-file-name-longer-than-thirty-characters.ocp"));
    EXPECT_EQ(list.GetDisplayName(2), "/home/user/a.ocp");
    EXPECT_EQ(list.GetDisplayName(1), "/.../plant/line2/pumps.ocp");
    EXPECT_EQ(list.GetDisplayName(0), "a-file-name-longer-than-thirty-characters.ocp");

    // The menu shows the entries in place of the placeholder item.
    CommandRegistry commands;
    commands.OnRange(57616, 57623, [](UINT) {});
    commands.OnUpdate(57616, [&](CCmdUI* cmdUI) { list.UpdateMenu(cmdUI); });
    QMenu menu;
    QAction* placeholder = commands.Bind(menu.addAction(QStringLiteral("Recent Project")), 57616);
    commands.UpdateActions(menu.actions());
    commands.UpdateActions(menu.actions()); // again: entries are replaced, not added
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[0]->text(), "&1 a-file-name-longer-than-thirty-characters.ocp");
    EXPECT_FALSE(placeholder->isVisible());
}

} // namespace
