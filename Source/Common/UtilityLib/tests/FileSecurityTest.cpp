#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/FileSecurity.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zt;
using namespace zt::platform;

namespace {
constexpr uid_t kNobody = 65534;
constexpr uid_t kUnknownUser = 987654;

void setOwnerAndMode(const QString &path, uid_t owner, gid_t group, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}
} // namespace

TEST(FileSecurity, GetFileDacl)
{
    const QString folder = zt::test::makeTempFolder();
    setOwnerAndMode(folder, kNobody, 65534, 0750);
    FileDacl dacl;
    ASSERT_EQ(GetFileDacl(folder, dacl), kDaclOk);
    EXPECT_TRUE(dacl.valid);
    EXPECT_EQ(dacl.info.owner, kNobody);
    EXPECT_EQ(dacl.info.mode & 0777, mode_t(0750));

    EXPECT_EQ(GetFileDacl(QString(), dacl), kDaclFail);
    EXPECT_FALSE(dacl.valid);
    EXPECT_EQ(GetFileDacl(folder + "/missing", dacl), kDaclFail);
    EXPECT_EQ(GetEffectiveRights(0, dacl), 0u) << "a list that was not read grants nothing";
}

TEST(FileSecurity, RightsOnRealFoldersForOtherUsers)
{
    const QString folder = zt::test::makeTempFolder();
    setOwnerAndMode(folder, kNobody, 65534, 0755);
    EXPECT_NE(GetRightsOnPath(kNobody, folder) & FILE_ADD_FILE, 0u) << "the owner";
    EXPECT_EQ(GetRightsOnPath(kUnknownUser, folder) & FILE_ADD_FILE, 0u) << "another user";
    EXPECT_NE(GetRightsOnPath(kUnknownUser, folder) & FILE_LIST_DIRECTORY, 0u);
    EXPECT_NE(GetRightsOnPath(kUnknownUser, folder) & FILE_TRAVERSE, 0u);
    EXPECT_NE(GetRightsOnPath(0, folder) & FILE_ADD_FILE, 0u) << "root";

    setOwnerAndMode(folder, 0, 65534, 0770);
    EXPECT_NE(GetRightsOnPath(kNobody, folder) & FILE_ADD_FILE, 0u)
        << "nobody is a member of the folder's group";
    EXPECT_EQ(GetRightsOnPath(kUnknownUser, folder),
              FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE);
    EXPECT_EQ(GetRightsOnPath(0, folder + "/missing"), 0u);
}

TEST(FileSecurity, CanCreateFilesIn)
{
    const QString folder = zt::test::makeTempFolder();
    const struct
    {
        QString path;
        bool expected;
        const char *why;
    } rows[] = {
        {"chart.ztx", false, "no separator"},
        {"", false, "empty path"},
        {"/chart.ztx", true, "the separator is the first character"},
        {"\\chart.ztx", true, "a leading backslash likewise"},
        {folder + "/chart.ztx", true, "a folder we may write to"},
        {folder + "\\chart.ztx", true, "the later separator counts, whichever it is"},
        {folder + "/missing/chart.ztx", false, "a folder that does not exist"},
        {"C:\\Charts\\chart.ztx", false, "a Windows folder that is not here"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CanCreateFilesIn(row.path), row.expected) << row.why;

    // A file in place of the folder adds no file.
    ASSERT_TRUE(zt::test::writeFile(folder + "/plain", "x"));
    EXPECT_FALSE(CanCreateFilesIn(folder + "/plain/chart.ztx"));
}
