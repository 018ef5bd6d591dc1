// The main() of every test program: headless Qt, and every setting isolated in a
// temporary folder so that tests never read or write the user's own files.

#include "CaseShards.h"
#include "TestSupport.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zt::test {
void setSandboxFolder(const QString &path);
}

// Every test program checks the texts its libraries registered as they loaded: two texts of
// one library under one id would show whichever loaded last.
TEST(StringTables, NoTwoTextsOfALibraryShareAnId)
{
    EXPECT_TRUE(zt::platform::stringTableClashes().isEmpty())
        << zt::platform::stringTableClashes().join(QStringLiteral("\n")).toStdString();
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zt::test::applyCaseShardFromEnvironment();

    QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/zt-test-XXXXXX"));
    if (!sandbox.isValid())
        return 2;
    zt::test::setSandboxFolder(sandbox.path());
    const QByteArray root = sandbox.path().toLocal8Bit();
    // Headless unless a window test names the platform it shows its windows on (xcb under a
    // virtual X server).
    const char *platform = getenv("ZT_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("ZT_MACHINE_CONFIG_DIR", (root + "/machine").constData(), 1);
    setenv("LANG", "en_US.UTF-8", 1);

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
