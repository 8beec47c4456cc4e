#include "platform/stringtable.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>

#include <gtest/gtest.h>

#include <QHash>

namespace {

TEST(StringTable, ParsesEscapesAndRefusesBadTables)
{
    QHash<unsigned, QString> table;
    ASSERT_TRUE(ParseStringTable("# comment\n1\tA\\nB\r\n\n2\tC\\\\D\\t\\x\n", &table));
    EXPECT_EQ(table.value(1), "A\nB");
    EXPECT_EQ(table.value(2), "C\\D\t\\x");

    for (const char* bad : {"1\tA\n1\tB\n", "x\tA\n", "no tab\n", "\tA\n"}) {
        QHash<unsigned, QString> t;
        EXPECT_FALSE(ParseStringTable(bad, &t)) << bad;
    }
}

TEST(StringTable, ToolBundleIsLoaded)
{
    // The bundle refuses a table with an id given twice, so this also guards
    // the shipped table.
    ASSERT_TRUE(ResourceBundle::IsLoaded());
    EXPECT_EQ(LoadString(61615), "TimeOut !");
    EXPECT_EQ(FormatString(61623, 5), "Station NO: 5");
    // Every window of the tool shows the program's icon, not the toolkit's.
    const QImage programIcon = QIcon(ResourceBundle::Path(QStringLiteral("icon128.png"))).pixmap(32).toImage();
    ASSERT_FALSE(programIcon.isNull());
    EXPECT_EQ(QApplication::windowIcon().pixmap(32).toImage(), programIcon);
    QDialog child;
    EXPECT_EQ(child.windowIcon().pixmap(32).toImage(), programIcon);
}

} // namespace
