#include "Platform/Paths/AppPaths.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

using namespace zt::platform;

TEST(AppPaths, FoldersHangOffTheExecutablesPrefix)
{
    const QString prefix = installPrefix();
    ASSERT_FALSE(prefix.isEmpty());
    EXPECT_TRUE(prefix.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(executablePath().startsWith(prefix));
    EXPECT_EQ(programFolder(), prefix + "bin/");
    EXPECT_EQ(libraryFolder(), prefix + "lib/zentrel/");
    EXPECT_EQ(pluginFolder(), prefix + "lib/zentrel/plugins/");
    EXPECT_EQ(dataFolder(), prefix + "share/zentrel/");
    // The build tree mirrors the install tree.
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
}

TEST(AppPaths, ModuleFolderOfAnAddress)
{
    static int marker = 0;
    EXPECT_EQ(moduleFolderOf(&marker), executableFolder());
    EXPECT_TRUE(moduleFolderOf(nullptr).isEmpty());
}
