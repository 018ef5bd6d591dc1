// A save that fails keeps the file on disk byte for byte, the kept file and its lock, and the
// modified flag: a document that fails while it writes, an engine that refuses a format, a
// file-size limit, a full disk, and a process killed between the write and the rename.

#include "DocTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvx::test::DocumentSaveFailureTest {

using zt::platform::KeptFile;

bool HeldElsewhere(const QString &path)
{
    bool readOnly = false;
    std::unique_ptr<KeptFile> other = KeptFile::open(path, true, readOnly);
    return other && readOnly;
}

/// Runs `body` in a child process; its exit code (128 + the signal for a killed child).
int InChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

class DocumentSaveFailure : public ::testing::Test
{
protected:
    QString Name(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }
    std::wstring Path(const char *name) const { return Name(name).toStdWString(); }

    CDocTestApp app;
    zt::test::RecordingPrompter prompter;
    QString folder = zt::test::makeTempFolder(QStringLiteral("docfail"));
};

TEST_F(DocumentSaveFailure, AFailedSaveChangesNoByteOfAnyFile)
{
    const struct
    {
        const char *what;
        const char *target;           ///< where the failing save writes
        bool targetExists;            ///< an earlier file is there
        CTestChartDocument::EWrite write;
    } rows[] = {
        {"in place, the document fails while writing", "org.ztx", true,
         CTestChartDocument::EWrite::FailHalfway},
        {"under another chart's name", "other.ztx", true, CTestChartDocument::EWrite::FailHalfway},
        {"under a new name", "new.ztx", false, CTestChartDocument::EWrite::FailHalfway},
        {"a format the engine refuses, over a file", "other.orgx", true,
         CTestChartDocument::EWrite::Whole},
        {"a format the engine refuses, under a new name", "new.orgx", false,
         CTestChartDocument::EWrite::Whole},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        for (const QString &name : FolderNames(folder))
            QFile::remove(QDir(folder).filePath(name));
        CTestChartDocument document(app);
        ASSERT_TRUE(document.Generate(30));
        ASSERT_TRUE(document.OnSaveDocument(Path("org.ztx").c_str()));
        const QByteArray earlier("an earlier file of that name");
        if (row.targetExists && QString::fromLatin1(row.target) != QLatin1String("org.ztx")) {
            QFile file(Name(row.target));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        const QByteArray own = FileBytes(Name("org.ztx"));
        const QStringList names = FolderNames(folder);
        document.SetModifiedFlag(true);
        document.write = row.write;
        EXPECT_FALSE(document.OnSaveDocument(Path(row.target).c_str()));
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(FileBytes(Name("org.ztx")), own);
        EXPECT_EQ(FolderNames(folder), names) << "nothing made, nothing left behind";
        if (row.targetExists && QString::fromLatin1(row.target) != QLatin1String("org.ztx")) {
            EXPECT_EQ(FileBytes(Name(row.target)), earlier);
        }
        ASSERT_NE(document.KeptFile(), nullptr);
        EXPECT_EQ(document.KeptFile()->path(), Name("org.ztx"));
        EXPECT_TRUE(HeldElsewhere(Name("org.ztx"))) << "still locked";
        if (row.targetExists && QString::fromLatin1(row.target) != QLatin1String("org.ztx")) {
            EXPECT_FALSE(HeldElsewhere(Name(row.target)));
        }
        // The same document saves once it can.
        document.write = CTestChartDocument::EWrite::Whole;
        EXPECT_TRUE(document.OnSaveDocument(Path("org.ztx").c_str()));
    }
}

TEST_F(DocumentSaveFailure, ALargeChartSavedUnderAFileSizeLimitKeepsTheOldFile)
{
    CTestChartDocument document(app);
    ASSERT_TRUE(document.Generate(100000));
    ASSERT_TRUE(document.OnSaveDocument(Path("org.ztx").c_str()));
    const QByteArray old = FileBytes(Name("org.ztx"));
    ASSERT_GT(old.size(), 100000);
    const int code = InChild([&] {
        struct rlimit limit = {rlim_t(old.size() / 2), rlim_t(old.size() / 2)};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 77;
        document.SetModifiedFlag(true);
        if (document.OnSaveDocument(Path("org.ztx").c_str()))
            return 1;
        if (!document.IsModified() || !document.KeptFile() || !document.KeptFile()->holdsLock())
            return 2;
        return 0;
    });
    ASSERT_NE(code, 77) << "the limit could not be set";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileBytes(Name("org.ztx")), old);
    EXPECT_EQ(FolderNames(folder), QStringList{QStringLiteral("org.ztx")});
}

TEST_F(DocumentSaveFailure, AChartSavedOntoAFullDiskKeepsTheOldFile)
{
    // In a mount namespace of the child's own, a small tmpfs: nothing outside sees it.
    const QString mounted = QDir(folder).filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mounted));
    const std::string point = QFile::encodeName(mounted).toStdString();
    const QString chart = QDir(mounted).filePath(QStringLiteral("org.ztx"));
    const int code = InChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=512k") != 0)
            return 77;
        CTestChartDocument document(app);
        if (!document.Generate(40) || !document.OnSaveDocument(chart.toStdWString().c_str()))
            return 3;
        const QByteArray old = FileBytes(chart);
        {
            // The rest of the disk filled.
            QFile filler(QDir(mounted).filePath(QStringLiteral("filler")));
            filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        document.OnCloseDocument();
        CTestChartDocument larger(app);
        if (!larger.OnOpenDocument(chart.toStdWString().c_str()) || !larger.Generate(3000))
            return 4;
        if (larger.OnSaveDocument(chart.toStdWString().c_str()))
            return 1;
        if (FileBytes(chart) != old)
            return 2;
        const QStringList left = QDir(mounted).entryList(QDir::Files | QDir::Hidden);
        return left == QStringList{QStringLiteral("filler"), QStringLiteral("org.ztx")} ? 0 : 5;
    });
    if (code == 77)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(code, 0);
}

TEST_F(DocumentSaveFailure, AProcessKilledBetweenWriteAndRenameLeavesTheOldFileWhole)
{
    CTestChartDocument document(app);
    ASSERT_TRUE(document.Generate(300));
    ASSERT_TRUE(document.OnSaveDocument(Path("org.ztx").c_str()));
    const QByteArray old = FileBytes(Name("org.ztx"));
    ASSERT_TRUE(document.Generate(600));
    const int code = InChild([&] {
        document.write = CTestChartDocument::EWrite::KillAfterWriting;
        document.OnSaveDocument(Path("org.ztx").c_str());
        return 0;
    });
    EXPECT_EQ(code, 128 + SIGKILL);
    EXPECT_EQ(FileBytes(Name("org.ztx")), old);
    // The killed save's new file is the only thing it left, beside the chart.
    const QStringList names = FolderNames(folder);
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("org.ztx")));
    // The chart opens as it was saved.
    document.OnCloseDocument();
    CTestChartDocument reader(app);
    EXPECT_TRUE(reader.OnOpenDocument(Path("org.ztx").c_str()));
}

} // namespace kvx::test::DocumentSaveFailureTest
