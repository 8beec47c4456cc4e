/*
 * Clicks a link label with a fake desktop opener in place of the real one, so no browser starts.
 * The opener records each address and reports success or failure, which decides whether the label
 * turns visited or shows an error message.
 */
#include "common/urllabel.h"
#include "platform/desktop.h"
#include "testing/modalscript.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UrlLabel, ClickOpensTheAddressAndMarksItVisited)
{
    ModalScript script;
    // Captured by reference, so changing it later makes the same opener fail.
    bool desktopWorks = true;
    QList<QUrl> opened;
    SetDesktopOpener([&](const QUrl& url) {
        opened << url;
        return desktopWorks;
    });
    CUrlLabel label;
    label.setText(QStringLiteral("https://www.example.com/paramate"));
    label.PreSubclassWindow();
    EXPECT_EQ(label.Url(), "https://www.example.com/paramate");
    EXPECT_EQ(label.toolTip(), label.Url());
    EXPECT_EQ(label.TextColor(), QColor(0, 0, 238));

    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl> {QUrl(label.Url())});
    EXPECT_TRUE(label.IsVisited());
    EXPECT_EQ(label.TextColor(), QColor(85, 26, 139));

    desktopWorks = false;
    CUrlLabel broken;
    broken.setText(QStringLiteral("https://nowhere.example"));
    broken.PreSubclassWindow();
    QTest::mouseClick(&broken, Qt::LeftButton);
    EXPECT_FALSE(broken.IsVisited());
    EXPECT_EQ(script.Messages(), QStringList {"Unable to open hyperlink:\n\nThere is no application associated\n"
                                              "with the given filename extension."});
    EXPECT_EQ(CUrlLabel::OpenErrorText(99), "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
    // The opener is global and refers to locals of this test, so it must be replaced before they
    // go.
    SetDesktopOpener({});
}

} // namespace
