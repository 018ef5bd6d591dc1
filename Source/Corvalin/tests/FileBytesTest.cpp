// The file byte sources and sinks: what a reader sees of a plain or compound file, and that
// a save replaces its target only when everything reached the disk.

#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/FileSaveBytes.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvx::test::FileBytesTest {

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

// Files of a folder other than the expected ones: left-over temporaries.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class FileBytesTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_folder;
};

TEST_F(FileBytesTest, MissingPathReadsNothingAndClosesWithNotUsed)
{
    CFileReadBytes source(path("missing.ztx"), false);
    char buffer[16];
    EXPECT_EQ(source.Read(16, buffer), 0);
    EXPECT_EQ(source.Read(16, buffer), 0);
    EXPECT_FALSE(source.GetStorage(nullptr));
    EXPECT_FALSE(source.Close(0));
    EXPECT_EQ(source.GetError(), btNotUsed);

    CFileReadBytes empty(QString(), true);
    EXPECT_EQ(empty.Read(16, buffer), 0);
    EXPECT_FALSE(empty.Close(0));
}

TEST_F(FileBytesTest, LastSystemErrorBelongsToItsThread)
{
    CFileReadBytes source(path("missing.ztx"), false);
    ASSERT_FALSE(source.Close(0));
    SetLastSystemError(source.GetError());
    std::uint32_t seenElsewhere = 1;
    std::thread other([&seenElsewhere] {
        seenElsewhere = GetLastSystemError();
        SetLastSystemError(btShortWrite);
    });
    other.join();
    EXPECT_EQ(seenElsewhere, 0u);
    EXPECT_EQ(GetLastSystemError(), std::uint32_t(btNotUsed));
    SetLastSystemError(0);
}

TEST_F(FileBytesTest, PlainFileReadsToItsEndAndClearsTheEndMarkAtClose)
{
    writeWhole(path("plain.bin"), "0123456789");
    CFileReadBytes source(path("plain.bin"), false);
    char buffer[32] = {};
    EXPECT_EQ(source.Read(0, buffer), 0);
    EXPECT_EQ(source.GetError(), btNoError);
    EXPECT_EQ(source.Read(4, buffer), 4);
    EXPECT_EQ(QByteArray(buffer, 4), "0123");
    EXPECT_EQ(source.Read(20, buffer), 6);
    EXPECT_EQ(QByteArray(buffer, 6), "456789");
    EXPECT_EQ(source.GetError(), btShortRead);
    EXPECT_EQ(source.Read(4, buffer), 0) << "nothing is read after a recorded error";

    EXPECT_TRUE(source.Rewind());
    EXPECT_EQ(source.Read(10, buffer), 10);
    EXPECT_EQ(QByteArray(buffer, 10), "0123456789");
    EXPECT_EQ(source.Read(1, buffer), 0);
    EXPECT_TRUE(source.Close(0));
    EXPECT_EQ(source.GetError(), btNoError);

    // Closed, it opens again on the next use and starts from the beginning.
    EXPECT_EQ(source.Read(3, buffer), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "012");
    EXPECT_FALSE(source.Close(135)) << "a code given to Close is the error";
    EXPECT_EQ(source.GetError(), 135u);
}

TEST_F(FileBytesTest, SourceOpenedAtOnceStaysOpenOverClose)
{
    writeWhole(path("plain.bin"), "abcdef");
    CFileReadBytes source(path("plain.bin"), true);
    // Removing the name does not matter: the file is already open.
    ASSERT_TRUE(QFile::remove(path("plain.bin")));
    char buffer[8] = {};
    EXPECT_EQ(source.Read(3, buffer), 3);
    EXPECT_TRUE(source.Close(0));
    EXPECT_EQ(source.Read(3, buffer), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "def");
}

TEST_F(FileBytesTest, CompoundFileIsAStorageAndGivesNoBytes)
{
    writeWhole(path("chart.cfb"), "the old chart");
    ASSERT_EQ(::chmod(QFile::encodeName(path("chart.cfb")).constData(), 0640), 0);
    {
        // A compound sink that fails keeps the old file.
        CFileSaveBytes failing(path("chart.cfb"));
        zt::platform::Storage root;
        ASSERT_TRUE(failing.CreateStorage(&root));
        EXPECT_FALSE(failing.Close(105));
    }
    EXPECT_EQ(readWhole(path("chart.cfb")), "the old chart");
    {
        CFileSaveBytes sink(path("chart.cfb"));
        zt::platform::Storage root;
        ASSERT_TRUE(sink.CreateStorage(&root));
        std::unique_ptr<zt::platform::Stream> stream;
        ASSERT_EQ(root.createStream(QStringLiteral("Contents"), stream), zt::platform::S_OK);
        ASSERT_EQ(stream->write(QByteArray("stored bytes")), 12);
        stream.reset();
        EXPECT_FALSE(sink.Write(4, "more")) << "a sink that holds a storage writes no bytes";
        zt::platform::Storage again;
        EXPECT_TRUE(sink.CreateStorage(&again)) << "the storage is kept";
        EXPECT_TRUE(sink.Close(0));
    }
    EXPECT_EQ(modeOf(path("chart.cfb")), mode_t(0640));
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList({"chart.cfb"}));
    CFileReadBytes source(path("chart.cfb"), false);
    char buffer[8];
    EXPECT_EQ(source.Read(8, buffer), 0);
    zt::platform::Storage root;
    ASSERT_TRUE(source.GetStorage(&root));
    std::unique_ptr<zt::platform::Stream> stream;
    ASSERT_EQ(root.openStream(QStringLiteral("Contents"), zt::platform::StreamMode::Read, stream),
              zt::platform::S_OK);
    EXPECT_EQ(stream->readAll(), "stored bytes");
    EXPECT_TRUE(source.Close(0));
}

TEST_F(FileBytesTest, SaveWritesNewFileAndReplacesOldOneKeepingItsMode)
{
    {
        CFileSaveBytes sink(path("new.ztx"));
        EXPECT_TRUE(sink.Write(5, "hello"));
        EXPECT_TRUE(sink.Write(0, nullptr));
        EXPECT_TRUE(sink.Write(6, " world"));
        EXPECT_TRUE(sink.Close(0));
        EXPECT_EQ(sink.GetError(), btNoError);
    }
    EXPECT_EQ(readWhole(path("new.ztx")), "hello world");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(path("new.ztx")), mode_t(0666 & ~mask)) << "a new file gets the usual mode";

    writeWhole(path("old.ztx"), "the old content, longer than the new");
    ASSERT_EQ(::chmod(QFile::encodeName(path("old.ztx")).constData(), 0640), 0);
    {
        CFileSaveBytes sink(path("old.ztx"));
        EXPECT_TRUE(sink.Write(3, "new"));
        EXPECT_TRUE(sink.Close(0));
    }
    EXPECT_EQ(readWhole(path("old.ztx")), "new");
    EXPECT_EQ(modeOf(path("old.ztx")), mode_t(0640));
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList({"new.ztx", "old.ztx"}));
}

TEST_F(FileBytesTest, SaveThroughSymbolicLinkReplacesItsDestination)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("real")));
    writeWhole(path("real/chart.ztx"), "before");
    ASSERT_EQ(::symlink("real/chart.ztx", QFile::encodeName(path("link.ztx")).constData()), 0);
    {
        CFileSaveBytes sink(path("link.ztx"));
        EXPECT_TRUE(sink.Write(5, "after"));
        EXPECT_TRUE(sink.Close(0));
    }
    EXPECT_TRUE(QFileInfo(path("link.ztx")).isSymLink());
    EXPECT_EQ(readWhole(path("real/chart.ztx")), "after");
    EXPECT_EQ(entriesOf(path("real")), QStringList({"chart.ztx"}));
}

TEST_F(FileBytesTest, SinkDestroyedWithoutCloseStillPutsItsFileInPlace)
{
    {
        CFileSaveBytes sink(path("dropped.ztx"));
        ASSERT_TRUE(sink.Write(7, "content"));
    }
    EXPECT_EQ(readWhole(path("dropped.ztx")), "content");
}

// Takes away, on this thread only, root's right to ignore permission bits, so that a folder
// without write permission stops the save as it stops any other user.
class ScopedPermissionChecks
{
public:
    ScopedPermissionChecks()
    {
        if (::geteuid() != 0 || !get(m_saved))
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) |
                                  (1u << CAP_FOWNER));
        m_dropped = set(reduced);
    }
    ~ScopedPermissionChecks()
    {
        if (m_dropped)
            set(m_saved);
    }
    bool effective() const { return ::geteuid() != 0 || m_dropped; }

private:
    static bool get(__user_cap_data_struct *data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct *data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// Limits the size of files this process writes (a full disk's stand-in): a write beyond the
// limit fails with EFBIG instead of raising SIGXFSZ.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool effective() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

struct FailingSave
{
    const char *why;
    const char *target; ///< inside the test folder
    std::function<void(const QString &folder)> prepare;
    std::function<bool(CFileSaveBytes &sink)> save; ///< true when the stand-in was in force
    std::uint32_t error;
};

TEST_F(FileBytesTest, FailedSaveLeavesOldFileAsItWasAndReportsFailure)
{
    const QByteArray old = "the previous chart, byte for byte";
    const QByteArray big(64 * 1024, 'x');
    const std::vector<FailingSave> cases = {
        {"the writer reports its own failure at close", "chart.ztx", nullptr,
         [](CFileSaveBytes &sink) {
             sink.Write(4, "half");
             return !sink.Close(105);
         },
         105},
        {"the disk is full after 4096 bytes", "chart.ztx", nullptr,
         [&big](CFileSaveBytes &sink) {
             ScopedFileSizeLimit limit(4096);
             bool ok = sink.Write(2048, big.constData());
             ok = sink.Write(long(big.size()), big.constData()) || !ok;
             return limit.effective() && !ok && !sink.Write(1, "x") && !sink.Close(0);
         },
         btShortWrite},
        {"the folder is read-only", "locked/chart.ztx",
         [](const QString &folder) {
             ::chmod(QFile::encodeName(folder + "/locked").constData(), 0555);
         },
         [](CFileSaveBytes &sink) {
             ScopedPermissionChecks checks;
             const bool wrote = sink.Write(3, "new");
             return checks.effective() && !wrote && !sink.Close(0);
         },
         btCreateForWrite},
        {"the target's folder is a file", "plain/chart.ztx", nullptr,
         [](CFileSaveBytes &sink) { return !sink.Write(3, "new") && !sink.Close(0); },
         btCreateForWrite},
        {"the target is a folder", "occupied", nullptr,
         [](CFileSaveBytes &sink) { return sink.Write(3, "new") && !sink.Close(0); },
         btFlushFailed},
    };
    for (const FailingSave &row : cases) {
        SCOPED_TRACE(row.why);
        QTemporaryDir folder;
        QDir(folder.path()).mkdir(QStringLiteral("locked"));
        QDir(folder.path()).mkdir(QStringLiteral("occupied"));
        writeWhole(folder.filePath(QStringLiteral("chart.ztx")), old);
        writeWhole(folder.filePath(QStringLiteral("locked/chart.ztx")), old);
        writeWhole(folder.filePath(QStringLiteral("occupied/inside.ztx")), old);
        writeWhole(folder.filePath(QStringLiteral("plain")), old);
        const QStringList before = entriesOf(folder.path());
        if (row.prepare)
            row.prepare(folder.path());
        {
            CFileSaveBytes sink(folder.filePath(QString::fromUtf8(row.target)));
            EXPECT_TRUE(row.save(sink)) << "the failure did not show";
            EXPECT_EQ(sink.GetError(), row.error);
        }
        ::chmod(QFile::encodeName(folder.filePath(QStringLiteral("locked"))).constData(), 0755);
        EXPECT_EQ(readWhole(folder.filePath(QStringLiteral("chart.ztx"))), old);
        EXPECT_EQ(readWhole(folder.filePath(QStringLiteral("locked/chart.ztx"))), old);
        EXPECT_EQ(readWhole(folder.filePath(QStringLiteral("occupied/inside.ztx"))), old);
        EXPECT_EQ(entriesOf(folder.path()), before) << "a temporary file was left";
        EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("locked"))),
                  QStringList({"chart.ztx"}));
    }
}

} // namespace kvx::test::FileBytesTest
