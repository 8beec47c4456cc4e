// The menu paths README.md tells a new user to follow are the tools' own.
#include "platform/uiresource.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray SourceFile(const char* path)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/../") + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A menu text as the user reads it: no accelerator mark ("(&O)" or '&'), no
// key after the tab, no "..." of a command that opens a dialog.
QString ShownText(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(u'&');
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

// The commands at the end of a path of shown texts ("文件 > 新建") in the
// menus that have it (one per menu: without and with a project).
std::vector<UINT> CommandsAt(const std::map<int, MenuItem>& menus, const QStringList& path)
{
    std::vector<UINT> commands;
    for (const auto& [id, menu] : menus) {
        const MenuItem* level = &menu;
        for (const QString& step : path) {
            const auto found = std::ranges::find_if(level->items, [&](const MenuItem& item) {
                return item.kind != MenuItem::Kind::Separator && ShownText(item.text) == step;
            });
            level = found == level->items.end() ? nullptr : &*found;
            if (!level)
                break;
        }
        if (level && level->kind == MenuItem::Kind::Command)
            commands.push_back(level->id);
    }
    return commands;
}

TEST(Readme, NamesEachToolsOwnMenus)
{
    const QString readme = QString::fromUtf8(SourceFile("README.md"));
    ASSERT_FALSE(readme.isEmpty());
    const struct {
        const char* tool;
        const char* menus;
        std::vector<UINT> named; // commands the README must lead to
    } tools[] = {
        {"Kiv", "kiv/res/menus.txt", {32776}},                                // link settings
        {"Orca-Paramate", "orca/res/menus.txt", {57600, 57601, 32772, 32812}}, // new, open, connect, graph
        {"Lynx-Paramate", "lynx/res/menus.txt", {57600, 57601, 32801, 32871}},
        {"Wren-Paramate", "wren/res/menus.txt", {57600, 57601, 32772, 32792}},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.tool);
        std::map<int, MenuItem> menus;
        QString error;
        ASSERT_TRUE(UiResource::ParseMenus(SourceFile(tool.menus), &menus, &error)) << error.toStdString();
        // The tool's row of the README's table of menus.
        const QRegularExpression rowPattern(QStringLiteral("^\\s*\\| %1 \\|(.*)$").arg(QString::fromLatin1(tool.tool)),
                                            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch row = rowPattern.match(readme);
        ASSERT_TRUE(row.hasMatch());
        std::vector<UINT> reached;
        const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
        for (const auto& path : quoted.globalMatch(row.captured(1))) {
            const QStringList steps = path.captured(1).split(QStringLiteral(" > "));
            const std::vector<UINT> commands = CommandsAt(menus, steps);
            EXPECT_FALSE(commands.empty()) << path.captured(1).toStdString();
            reached.insert(reached.end(), commands.begin(), commands.end());
        }
        for (const UINT id : tool.named)
            EXPECT_NE(std::ranges::find(reached, id), reached.end()) << id;
    }
}

} // namespace
