// Why a file cannot be read, as the system answers it for the process's user. The rights of
// files count only for an ordinary user (the super-user reads every file and enters every
// folder): each probe runs on a thread that, where the test runs as the super-user, takes the
// rights of the system's user "nobody" first.

#include "Platform/FileAccess/ReadAccess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace zt::platform::test::ReadAccessTest {

namespace {

struct SProbed
{
    ReadAccess access = ReadAccess::Failed;
    QString folder;
    bool ran = false;
};

/// probeReadAccess(path) answered on a thread of its own that, where the test runs as the
/// super-user, takes the rights of the user "nobody" first. The raw system calls change the
/// credentials of that thread alone (the C library's wrappers would change every thread's),
/// and they go with the thread.
SProbed probeAsOrdinaryUser(const QString &path)
{
    SProbed probed;
    const passwd *nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !nobody)
        return probed;
    const uid_t uid = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t gid = nobody ? nobody->pw_gid : ::getegid();
    std::thread probe([&] {
        if (nobody && (::syscall(SYS_setgroups, 0, nullptr) != 0 ||
                       ::syscall(SYS_setresgid, -1, gid, -1) != 0 ||
                       ::syscall(SYS_setresuid, -1, uid, -1) != 0))
            return;
        const ReadAccessAnswer answer = probeReadAccess(path);
        probed.access = answer.access;
        probed.folder = answer.folder;
        probed.ran = true;
    });
    probe.join();
    return probed;
}

} // namespace

TEST(ReadAccess, EachReasonAFileCannotBeReadAsTheSystemGivesIt)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("open/closed/inner")));
    for (const QString &name : {QStringLiteral("open/chart.ztx"), QStringLiteral("open/locked.ztx"),
                                QStringLiteral("open/closed/inner/chart.ztx")}) {
        QFile out(home.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("UOCF");
    }
    // The run's folders are open to everyone; the file and the folder under test to nobody.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup;
    ASSERT_TRUE(QFile::setPermissions(root, open));
    ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("open")), open));
    ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("open/chart.ztx")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadOther |
                                          QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("open/locked.ztx")), {}));
    ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("open/closed")), {}));

    struct Case
    {
        const char *path;
        ReadAccess access;
        const char *folder; ///< the folder named, below the run's folder; none: no folder
    };
    const Case cases[] = {
        {"open/chart.ztx", ReadAccess::Readable, nullptr},
        {"open/locked.ztx", ReadAccess::NotReadable, nullptr},
        {"open/closed/inner/chart.ztx", ReadAccess::FolderNotEnterable, "open/closed"},
        {"open/closed", ReadAccess::NotAFile, nullptr},
        {"open/missing.ztx", ReadAccess::Missing, nullptr},
        {"open/missing/chart.ztx", ReadAccess::Missing, nullptr},
        {"open/chart.ztx/chart.ztx", ReadAccess::Missing, nullptr},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.path);
        const SProbed probed = probeAsOrdinaryUser(home.filePath(QString::fromLatin1(row.path)));
        ASSERT_TRUE(probed.ran) << "no ordinary user to probe as";
        EXPECT_EQ(int(probed.access), int(row.access));
        EXPECT_EQ(probed.folder,
                  row.folder ? home.filePath(QString::fromLatin1(row.folder)) : QString());
    }
    EXPECT_EQ(probeReadAccess(QString()).access, ReadAccess::Missing);
    ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("open/closed")), open));
}

} // namespace zt::platform::test::ReadAccessTest
