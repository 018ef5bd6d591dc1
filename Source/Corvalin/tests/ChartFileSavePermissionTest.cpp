// Saving over a file the saving user may not write: the save is refused (105) and the file is
// kept byte for byte, even when the user may write its folder (where a temporary renamed over
// the file would replace it); no temporary is left behind. The tests run as root, who may write
// any file, so each save runs in a child process as the unprivileged user 65534.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Model/ProjectResult.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvx::test::ChartFileSavePermissionTest {

using namespace chart_file;

constexpr uid_t nobody = 65534;

/// How a save run as another user went.
struct ChildAnswer
{
    bool ran = false;    ///< the child became the user and answered
    bool became = true;  ///< false: this process may not switch users (no such right here)
    int answer = -1;
};

/// What `save` answers when run in a child process as `user` (with the group of the same id
/// and no others); a process that is not root runs it as its own user. A child that does not
/// answer within a minute is ended.
ChildAnswer answerAsUser(uid_t user, const std::function<int()> &save)
{
    ChildAnswer result;
    int channel[2];
    if (::pipe(channel) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        int answer = 0;
        bool became = ::geteuid() != 0 ||
                      (::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 &&
                       ::setresuid(user, user, user) == 0 && ::geteuid() == user);
        if (became)
            answer = save();
        const int message[2] = {became ? 1 : 0, answer};
        (void)!::write(channel[1], message, sizeof message);
        ::_exit(0); // no exit handlers, no leak report of the copied process
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    int message[2] = {0, -1};
    const bool told = ::read(channel[0], message, sizeof message) == ssize_t(sizeof message);
    ::close(channel[0]);
    result.ran = told && ended == child && message[0] == 1;
    result.became = !told || message[0] == 1;
    result.answer = message[1];
    return result;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name);
}

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

struct SaveCase
{
    const char *why;
    bool fileExists;
    bool ownedBySaver; ///< else by root, whom the saver is not
    mode_t mode;
    int result;
};

TEST_F(ChartFileWriter, ASaveOverAFileTheUserMayNotWriteIsRefusedAndKeepsIt)
{
    const bool root = ::geteuid() == 0;
    const uid_t saver = root ? nobody : ::geteuid();
    const gid_t saverGroup = root ? gid_t(nobody) : ::getegid();
    const QByteArray old = "the chart as it was, byte for byte";
    const SaveCase cases[] = {
        {"a read-only file of the saving user", true, true, 0444, prWriteFailed},
        {"a file of another user the saving user may only read", true, false, 0644,
         prWriteFailed},
        {"a file the saving user may write", true, true, 0644, prOk},
        {"a new file in the folder", false, true, 0644, prOk},
    };
    for (const SaveCase &row : cases) {
        SCOPED_TRACE(row.why);
        if (!row.ownedBySaver && !root)
            continue; // only root can give a file to another user
        // The folder belongs to the saving user, who may write it; the folders above it may be
        // passed through.
        // Under the system's temporary folder, which every user may pass through.
        const QString base = QFileInfo(QStringLiteral("/tmp")).isDir() ? QStringLiteral("/tmp")
                                                                        : QDir::tempPath();
        QTemporaryDir top(base + QStringLiteral("/zt-save-permission-XXXXXX"));
        ASSERT_TRUE(top.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
        const QString folder = top.filePath(QStringLiteral("d"));
        ASSERT_TRUE(QDir(top.path()).mkdir(QStringLiteral("d")));
        const QByteArray folderName = QFile::encodeName(folder);
        ASSERT_EQ(::chown(folderName.constData(), saver, saverGroup), 0);
        ASSERT_EQ(::chmod(folderName.constData(), 0755), 0);
        const QString target = folder + QStringLiteral("/r.ztx");
        const QByteArray targetName = QFile::encodeName(target);
        if (row.fileExists) {
            writeFile(target, old);
            const uid_t owner = row.ownedBySaver ? saver : 0;
            ASSERT_EQ(::chown(targetName.constData(), owner, row.ownedBySaver ? saverGroup : 0),
                      0);
            ASSERT_EQ(::chmod(targetName.constData(), row.mode), 0);
        }

        const ChildAnswer child = answerAsUser(saver, [this, &target] {
            return XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                    target.toStdWString().c_str(), 29, false);
        });
        if (!child.became)
            GTEST_SKIP() << "this process may not switch to user " << saver;
        ASSERT_TRUE(child.ran) << "the save did not run to its end as user " << saver;
        EXPECT_EQ(child.answer, row.result);
        EXPECT_EQ(entriesOf(folder), QStringList({"r.ztx"})) << "a temporary file was left";
        if (row.result != prOk) {
            EXPECT_EQ(contentOf(target), old);
            EXPECT_EQ(modeOf(target), row.mode);
        } else {
            const QByteArray written = contentOf(target);
            EXPECT_NE(written, old);
            EXPECT_TRUE(ChartFile(written).walk.checkAgrees) << "a whole chart file";
        }
    }
}

} // namespace kvx::test::ChartFileSavePermissionTest
