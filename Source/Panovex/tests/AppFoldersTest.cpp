// The application folders under a user's own XDG folders: the program folder, the version
// folders of the application data, the chart folder with its templates, symbols and reports,
// and the pictures folder.

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Paths/AppPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

namespace kvx::test::AppFoldersTest {

/// A fresh home with its data folder and its documents and pictures named by the user's
/// folder list.
class AppFolders : public ::testing::Test
{
protected:
    AppFolders()
    {
        QDir().mkpath(config);
        zt::test::writeFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
                                                        "XDG_PICTURES_DIR=\"$HOME/Photos\"\n");
    }

    const QString home = zt::test::makeTempFolder("home");
    const QString config = home + "/.config";
    const QString data = home + "/share";
    zt::test::ScopedEnv homeEnv{"HOME", home.toLocal8Bit()};
    zt::test::ScopedEnv configEnv{"XDG_CONFIG_HOME", config.toLocal8Bit()};
    zt::test::ScopedEnv dataEnv{"XDG_DATA_HOME", data.toLocal8Bit()};
};

TEST_F(AppFolders, TheProgramFolderIsCopiedIntoTheCallersBuffer)
{
    QString folder = zt::platform::executableFolder();
    folder.chop(1);
    ASSERT_GT(folder.size(), 10);
    EXPECT_EQ(CommonGetAppPath(nullptr, 0), folder.size()) << "a null buffer asks the length";

    char16_t buffer[10];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(CommonGetAppPath(buffer, 10), 9);
    EXPECT_EQ(QString::fromUtf16(buffer), folder.left(9)) << "9 characters and the terminator";

    std::vector<char16_t> whole(folder.size() + 1);
    EXPECT_EQ(CommonGetAppPath(whole.data(), int(whole.size())), folder.size());
    EXPECT_EQ(QString::fromUtf16(whole.data()), folder);
    EXPECT_FALSE(folder.endsWith(u'/'));
}

TEST_F(AppFolders, EveryVersionHasItsApplicationDataFolder)
{
    const std::pair<int, const char *> rows[] = {
        {12, "Veltrane Zentrel V11"},
        {11, "Veltrane Zentrel V11"},
        {10, "Veltrane Zentrel 2012"},
        {9, "Zentrel9"},
        {5, "Zentrel5"},
        {4, "Zentrel"},
        {3, "ZentrelV11"},
        {-1, "ZentrelV11"},
    };
    for (const auto &[version, name] : rows) {
        QString folder;
        EXPECT_TRUE(GetApplicationDataPath(folder, version, false)) << version;
        EXPECT_EQ(folder, data + "/" + name + "/") << version;
        EXPECT_FALSE(QFileInfo::exists(folder)) << "not made without the flag" << version;
    }
    EXPECT_TRUE(QFileInfo(data).isDir()) << "the data folder itself is made";

    QString folder;
    EXPECT_TRUE(GetApplicationDataPath(folder, kCurrentAppDataVersion, true));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(GetApplicationDataPath(folder, kCurrentAppDataVersion, true)) << "made already";
}

TEST_F(AppFolders, AVersionFolderThatCannotBeMadeAnswersFalse)
{
    // A parent nobody may make folders in: a read-only folder, and for root, who may write
    // anywhere in it, the process file system.
    QString parent = zt::test::makeTempFolder("read-only");
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() == 0)
        parent = QStringLiteral("/proc");
    zt::test::ScopedEnv readOnly{"XDG_DATA_HOME", parent.toLocal8Bit()};

    QString folder;
    EXPECT_FALSE(GetApplicationDataPath(folder, kCurrentAppDataVersion, true));
    EXPECT_EQ(folder, parent + "/Veltrane Zentrel V11/") << "the path is still computed";
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(GetApplicationDataPath(folder, kCurrentAppDataVersion, false))
        << "without the flag the path answers";
    EXPECT_EQ(folder, parent + "/Veltrane Zentrel V11/");
}

TEST_F(AppFolders, TheChartFolderAndItsSubfolders)
{
    const QString charts = home + "/Papers/My Charts/V11/";
    EXPECT_EQ(GetMyChartsPath(), charts);
    EXPECT_TRUE(QFileInfo(home + "/Papers").isDir()) << "the documents folder is made";
    EXPECT_FALSE(QFileInfo::exists(charts)) << "the chart folder is not";
    EXPECT_EQ(GetSymbolLibraryFolder(), charts + "Symbols");
    EXPECT_EQ(GetReportsFolder(), charts + "Reports");
    EXPECT_FALSE(QFileInfo::exists(charts + "Symbols"));

    QString templates;
    EXPECT_FALSE(GetMyTemplatesFolder(templates, false)) << "a fresh profile has none";
    EXPECT_EQ(templates, charts + "Templates/");
    EXPECT_TRUE(QFileInfo(charts).isDir()) << "the chart folder is made on the way";
    EXPECT_TRUE(GetMyTemplatesFolder(templates, true));
    EXPECT_TRUE(QFileInfo(templates).isDir());
    EXPECT_TRUE(GetMyTemplatesFolder(templates, false));

    QString folder;
    EXPECT_TRUE(GetMyChartsFolder(folder));
    EXPECT_EQ(folder, charts);
    EXPECT_EQ(CommonGetMyDocumentsIDLList(), QUrl::fromLocalFile(home + "/Papers"));
    EXPECT_TRUE(CommonGetMyNetworkPlacesIDLList().isEmpty());

    QString pictures;
    EXPECT_TRUE(GetMyPicturesFolder(pictures));
    EXPECT_EQ(pictures, home + "/Photos");
}

TEST_F(AppFolders, AChartFolderInTheWayOfAFileAnswersFalse)
{
    QDir().mkpath(home + "/Papers");
    ASSERT_TRUE(zt::test::writeFile(home + "/Papers/My Charts", "a file, not a folder"));
    QString folder;
    EXPECT_FALSE(GetMyChartsFolder(folder));
    QString templates = QStringLiteral("kept?");
    EXPECT_FALSE(GetMyTemplatesFolder(templates, true));
    EXPECT_TRUE(templates.isEmpty());
}

TEST(AppFolderLevels, EveryLevelEndsInOneSeparator)
{
    const std::tuple<const char *, const char *, const char *> rows[] = {
        {"/a", "b", "/a/b/"},     {"/a/", "b", "/a/b/"}, {"/a//\\", "/b\\", "/a/b/"},
        {"/a", "b/c", "/a/b/c/"}, {"", "b", "/b/"},
    };
    for (const auto &[base, name, expected] : rows)
        EXPECT_EQ(appendFolderLevel(QLatin1String(base), QLatin1String(name)),
                  QLatin1String(expected))
            << base << " + " << name;
}

} // namespace kvx::test::AppFoldersTest
