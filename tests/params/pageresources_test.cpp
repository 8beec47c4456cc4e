#include "params/pageresources.h"
#include "platform/stringtable.h"

#include <gtest/gtest.h>

namespace {

// Template 134 is a page of both tools, with lists of their own.
TEST(PageResources, ListsComeFromTheBundleLoadedNow)
{
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")));
    EXPECT_EQ(PageItems(134, 1026), QStringList({"0", "1"}));
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc")));
    EXPECT_EQ(PageItems(134, 1026), QStringList({"0: Keypad", "1: External Run/Stop", "2: Communication"}));
    ASSERT_TRUE(ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")));
    EXPECT_EQ(PageItems(134, 1026), QStringList({"0", "1"}));
}

} // namespace
