#include "Common/TestSupport/TestSupport.h"
#include "Platform/FileAccess/FileAccess.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zt::platform;

namespace {
constexpr uid_t kOwner = 1000;
constexpr gid_t kGroup = 2000;
constexpr uid_t kMember = 1001;
constexpr uid_t kStranger = 1002;
constexpr uint32_t kAlways = FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
constexpr uint32_t kAddToFolder = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;

std::vector<gid_t> groupsOf(uid_t uid)
{
    return uid == kMember ? std::vector<gid_t>{100, kGroup} : std::vector<gid_t>{100};
}
} // namespace

TEST(FileAccess, MaskFromModeBits)
{
    const struct
    {
        mode_t mode;
        uid_t user;
        uint32_t mask;
        const char *why;
    } rows[] = {
        {S_IFDIR | 0755, kOwner,
         kAlways | FILE_LIST_DIRECTORY | FILE_READ_EA | FILE_WRITE_EA | kAddToFolder |
             FILE_TRAVERSE | WRITE_DAC | FILE_WRITE_ATTRIBUTES,
         "the owner of a 755 folder may add files"},
        {S_IFDIR | 0755, kMember, kAlways | FILE_LIST_DIRECTORY | FILE_READ_EA | FILE_TRAVERSE,
         "a group member of a 755 folder may list and traverse"},
        {S_IFDIR | 0775, kMember,
         kAlways | FILE_LIST_DIRECTORY | FILE_READ_EA | FILE_WRITE_EA | kAddToFolder |
             FILE_TRAVERSE,
         "group write and execute on a folder add files"},
        {S_IFDIR | 0773, kStranger, kAlways | FILE_WRITE_EA | kAddToFolder | FILE_TRAVERSE,
         "others' write and execute, without read"},
        {S_IFDIR | 0776, kStranger, kAlways | FILE_LIST_DIRECTORY | FILE_READ_EA | FILE_WRITE_EA,
         "write without execute on a folder adds no file"},
        {S_IFDIR | 0707, kMember, kAlways,
         "only the first matching class counts: the group has nothing"},
        {S_IFDIR | 0077, kOwner, kAlways | WRITE_DAC | FILE_WRITE_ATTRIBUTES,
         "the owner's own bits count for the owner, not the others'"},
        {S_IFREG | 0644, kOwner,
         kAlways | FILE_READ_DATA | FILE_READ_EA | FILE_WRITE_DATA | FILE_APPEND_DATA |
             FILE_WRITE_EA | WRITE_DAC | FILE_WRITE_ATTRIBUTES,
         "the owner of a 644 file may read and write it"},
        {S_IFREG | 0644, kStranger, kAlways | FILE_READ_DATA | FILE_READ_EA,
         "others may read a 644 file"},
        {S_IFREG | 0751, kStranger, kAlways | FILE_EXECUTE, "others may only run a 751 file"},
        {S_IFREG | 0000, 0,
         kAlways | FILE_READ_DATA | FILE_READ_EA | FILE_WRITE_DATA | FILE_APPEND_DATA |
             FILE_WRITE_EA | WRITE_DAC | FILE_WRITE_ATTRIBUTES | WRITE_OWNER,
         "root reads and writes anything but runs no file without an execute bit"},
        {S_IFREG | 0100, 0,
         kAlways | FILE_READ_DATA | FILE_READ_EA | FILE_WRITE_DATA | FILE_APPEND_DATA |
             FILE_WRITE_EA | FILE_EXECUTE | WRITE_DAC | FILE_WRITE_ATTRIBUTES | WRITE_OWNER,
         "root runs a file that has an execute bit"},
        {S_IFDIR | 0000, 0,
         kAlways | FILE_LIST_DIRECTORY | FILE_READ_EA | FILE_WRITE_EA | kAddToFolder |
             FILE_TRAVERSE | WRITE_DAC | FILE_WRITE_ATTRIBUTES | WRITE_OWNER,
         "root may add files to any folder"},
    };
    for (const auto &row : rows) {
        const FileAccessInfo info{row.mode, kOwner, kGroup};
        EXPECT_EQ(accessMaskFor(info, row.user, groupsOf(row.user)), row.mask) << row.why;
    }
}

TEST(FileAccess, ReadsTheModeOwnerAndGroup)
{
    const QString folder = zt::test::makeTempFolder();
    const QString file = folder + "/f";
    ASSERT_TRUE(zt::test::writeFile(file, "x"));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 4321, 8765), 0);
    FileAccessInfo info;
    ASSERT_TRUE(readFileAccessInfo(file, info));
    EXPECT_TRUE(S_ISREG(info.mode));
    EXPECT_EQ(info.mode & 07777, mode_t(0640));
    EXPECT_EQ(info.owner, uid_t(4321));
    EXPECT_EQ(info.group, gid_t(8765));
    ASSERT_TRUE(readFileAccessInfo(folder, info));
    EXPECT_TRUE(S_ISDIR(info.mode));
    EXPECT_FALSE(readFileAccessInfo(folder + "/missing", info));
    EXPECT_FALSE(readFileAccessInfo(QString(), info));
}

TEST(FileAccess, GroupsOfUsers)
{
    const std::vector<gid_t> mine = groupsOfUser(::geteuid());
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.front(), ::getegid());
    const std::vector<gid_t> nobody = groupsOfUser(65534);
    ASSERT_FALSE(nobody.empty()) << "the user database knows nobody";
    EXPECT_EQ(nobody.front(), gid_t(65534));
    EXPECT_TRUE(groupsOfUser(987654).empty()) << "an unknown user belongs to no group";
}
