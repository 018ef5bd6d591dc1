// The folder watcher over real files in temporary folders: one watch per folder, a notice per
// real change of a file and per change for a folder item, ids that grow and are never reused,
// the worker that stops with the last item and ends before the watcher goes, targets that go
// before delivery, removals while the folder changes, many folders at once and subtrees, and
// a folder deleted and made again.
// The worker runs on its own thread: every wait here is bounded by a deadline, and the checks
// that nothing more arrives wait a short, fixed time.

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Files/FileWatch.h"
#include "Panovex/Files/FileWatchNotice.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace kvx::test::FileWatchTest {

/// A window that records the notices it gets.
class CNoticeSink final : public QObject
{
public:
    struct SNotice
    {
        unsigned int data;
        int id;
        QString path;
    };
    std::vector<SNotice> notices;

    int CountFor(unsigned int data) const
    {
        int count = 0;
        for (const auto &notice : notices)
            count += notice.data == data ? 1 : 0;
        return count;
    }

protected:
    bool event(QEvent *event) override
    {
        if (CFileWatch::m_msgFileWatchNotify != 0
            && unsigned(event->type()) == CFileWatch::m_msgFileWatchNotify) {
            auto *notice = static_cast<CFileWatchNotice *>(event);
            notices.push_back({notice->Data(), notice->Id(), notice->Path()});
            return true;
        }
        return QObject::event(event);
    }
};

/// A document told through its first view.
class CViewDocument final : public IFileWatchDocument
{
public:
    QObject *FileWatchView() override { return &view; }
    CNoticeSink view;
};

/// Writes `bytes` over the start of the file without truncating it (one write, one change).
void overwrite(const QString &path, const QByteArray &bytes)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(file);
}

/// A file with an old modification time, so that any write changes it.
QString makeOldFile(const QString &folder, const QString &name)
{
    const QString path = folder + u'/' + name;
    EXPECT_TRUE(zt::test::writeFile(path, "original"));
    utimbuf old = {1000000, 1000000};
    EXPECT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);
    return path;
}

/// Lets the worker and the event loop run for `ms` milliseconds.
void settle(int ms = 250)
{
    zt::test::pumpEventsUntil([] { return false; }, ms);
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

TEST(FileWatch, FolderTextsKeepTheirCaseAndLoseTrailingSeparators)
{
    const struct
    {
        const char *path;
        const char *folder;
    } cases[] = {
        {"/data/Charts/Report.ztx", "/data/Charts"},
        {"/data/Charts/", "/data/Charts"},
        {"/data/charts//", "/data/charts"},
        {"/Report.ztx", "/"},
        {"/", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFileWatch::FolderOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder))
            << c.path;
}

TEST(FileWatch, FilesOfOneFolderShareOneWatch)
{
    const QString folder = zt::test::makeTempFolder("shared");
    const QString first = makeOldFile(folder, "a.txt");
    const QString second = makeOldFile(folder, "b.txt");
    CNoticeSink window;
    CFileWatch watch;
    const int firstId = watch.AddWatchItem(first, &window, nullptr, false, 1);
    const int secondId = watch.AddWatchItem(second, &window, nullptr, false, 2);
    ASSERT_GT(firstId, 0);
    ASSERT_GT(secondId, 0);
    EXPECT_EQ(watch.FolderCount(), 1u);
    EXPECT_EQ(watch.WatchCount(), 1u);

    watch.RemoveByHITM(firstId);
    EXPECT_EQ(watch.FolderCount(), 1u) << "the second file keeps the folder watched";
    EXPECT_EQ(watch.WatchCount(), 1u);
    EXPECT_TRUE(watch.IsWorkerRunning());
    overwrite(second, "changed");
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(2) == 1; }));

    watch.RemoveByHITM(secondId);
    EXPECT_EQ(watch.FolderCount(), 0u);
    EXPECT_EQ(watch.WatchCount(), 0u) << "the worker removed the retired watch before it ended";
    EXPECT_FALSE(watch.IsWorkerRunning()) << "no item left stops the worker";
}

TEST(FileWatch, AWriteNotifiesItsFileOnceAndEveryFolderItem)
{
    const QString folder = zt::test::makeTempFolder("write");
    const QString written = makeOldFile(folder, "written.txt");
    const QString other = makeOldFile(folder, "other.txt");
    CNoticeSink window;
    CFileWatch watch;
    const int writtenId = watch.AddWatchItem(written, &window, nullptr, false, 1);
    ASSERT_GT(watch.AddWatchItem(other, &window, nullptr, false, 2), 0);
    ASSERT_GT(watch.AddWatchItem(folder + u'/', &window, nullptr, false, 3), 0);

    overwrite(written, "changed!");
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(1) == 1; }));
    settle();
    EXPECT_EQ(window.CountFor(1), 1) << "one write, one notice for its file";
    EXPECT_EQ(window.CountFor(2), 0) << "a file whose time did not change is not told";
    EXPECT_GE(window.CountFor(3), 1) << "a folder item is told of every change";
    for (const auto &notice : window.notices) {
        if (notice.data == 1) {
            EXPECT_EQ(notice.id, writtenId);
            EXPECT_EQ(notice.path, written) << "the notice carries the path as registered";
        }
    }
}

TEST(FileWatch, RenamingAnotherFileNotifiesOnlyTheFolderItems)
{
    const QString folder = zt::test::makeTempFolder("rename");
    const QString kept = makeOldFile(folder, "kept.txt");
    makeOldFile(folder, "moved.txt");
    CNoticeSink window;
    CFileWatch watch;
    ASSERT_GT(watch.AddWatchItem(kept, &window, nullptr, false, 1), 0);
    ASSERT_GT(watch.AddWatchItem(folder + u'/', &window, nullptr, false, 2), 0);

    ASSERT_TRUE(QFile::rename(folder + "/moved.txt", folder + "/renamed.txt"));
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(2) >= 1; }));
    settle();
    EXPECT_EQ(window.CountFor(1), 0);
}

TEST(FileWatch, IdsGrowFromOneAndAreNeverReused)
{
    const QString folder = zt::test::makeTempFolder("ids");
    const QString file = makeOldFile(folder, "a.txt");
    CNoticeSink window;
    CFileWatch watch;
    EXPECT_EQ(watch.AddWatchItem(file, &window, nullptr, false, 0), 1);
    EXPECT_EQ(watch.AddWatchItem(file, &window, nullptr, false, 0), 2);
    watch.RemoveByHITM(1);
    EXPECT_EQ(watch.AddWatchItem(file, &window, nullptr, false, 0), 3) << "1 is not used again";
    EXPECT_EQ(watch.AddWatchItem(folder + "/missing.txt", &window, nullptr, false, 0), 0);
    EXPECT_EQ(watch.AddWatchItem(file, &window, nullptr, false, 0), 4)
        << "an unreadable file does not spend an id";
    EXPECT_EQ(watch.AddWatchItem(folder + "/missing/", &window, nullptr, false, 0), 0);
    EXPECT_EQ(watch.AddWatchItem(file, &window, nullptr, false, 0), 6)
        << "a folder that cannot be watched spends its id";
    EXPECT_EQ(watch.ItemCount(), 4u);
    EXPECT_EQ(watch.FolderCount(), 1u);
}

TEST(FileWatch, AWindowWithoutItemsStopsTheWorkerWhenNoneAreLeft)
{
    const QString folder = zt::test::makeTempFolder("stop");
    const QString file = makeOldFile(folder, "a.txt");
    CNoticeSink window;
    CNoticeSink other;
    CFileWatch watch;
    ASSERT_EQ(watch.AddWatchItem(folder + "/missing/", &window, nullptr, false, 0), 0);
    EXPECT_TRUE(watch.IsWorkerRunning()) << "a failed watch still starts the worker";
    watch.RemoveByHWND(&other);
    EXPECT_FALSE(watch.IsWorkerRunning());

    ASSERT_GT(watch.AddWatchItem(file, &window, nullptr, false, 0), 0);
    watch.RemoveByHWND(&other);
    EXPECT_TRUE(watch.IsWorkerRunning()) << "another window's items stay";
    watch.RemoveByHWND(&window);
    EXPECT_FALSE(watch.IsWorkerRunning());
    EXPECT_EQ(watch.ItemCount(), 0u);

    ASSERT_GT(watch.AddWatchItem(file, &window, nullptr, false, 5), 0);
    EXPECT_TRUE(watch.IsWorkerRunning()) << "a later registration starts a new worker";
    overwrite(file, "again");
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(5) == 1; }));
}

TEST(FileWatch, DestructionWhileTheWorkerWaitsReturnsAfterItEnded)
{
    const QString folder = zt::test::makeTempFolder("destroy");
    const QString file = makeOldFile(folder, "a.txt");
    CNoticeSink window;
    const int before = openDescriptors();
    for (int round = 0; round < 20; ++round) {
        auto watch = std::make_unique<CFileWatch>();
        ASSERT_GT(watch->AddWatchItem(file, &window, nullptr, false, 0), 0);
        ASSERT_GT(watch->AddWatchItem(folder + u'/', &window, nullptr, round % 2 == 0, 0), 0);
        if (round % 4 == 0)
            QThread::msleep(5); // the worker is surely waiting
        watch.reset();
    }
    EXPECT_EQ(openDescriptors(), before) << "every descriptor closed with its watcher";
}

TEST(FileWatch, ATargetGoneBeforeDeliveryGetsNothing)
{
    const QString folder = zt::test::makeTempFolder("gone");
    const QString file = makeOldFile(folder, "a.txt");
    auto gone = std::make_unique<CNoticeSink>();
    CNoticeSink stays;
    CFileWatch watch;
    ASSERT_GT(watch.AddWatchItem(file, gone.get(), nullptr, false, 1), 0);
    ASSERT_GT(watch.AddWatchItem(file, &stays, nullptr, false, 2), 0);
    overwrite(file, "changed");
    QThread::msleep(200); // the worker posts while this thread handles nothing
    gone.reset();
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return stays.CountFor(2) == 1; }));
    settle(50);
    EXPECT_EQ(stays.notices.size(), 1u);
}

TEST(FileWatch, ADocumentIsToldThroughItsFirstView)
{
    const QString folder = zt::test::makeTempFolder("document");
    const QString file = makeOldFile(folder, "a.txt");
    CViewDocument document;
    CFileWatch watch;
    const int id = watch.AddWatchItem(file, nullptr, &document, false, 9);
    ASSERT_GT(id, 0);
    overwrite(file, "changed");
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return document.view.CountFor(9) == 1; }));
    EXPECT_EQ(document.view.notices[0].id, id);
}

TEST(FileWatch, RemovalsWhileTheFolderChangesDeliverOnlyTheirOwnCopies)
{
    const QString folder = zt::test::makeTempFolder("churn");
    std::vector<QString> files;
    for (int i = 0; i < 8; ++i)
        files.push_back(makeOldFile(folder, QStringLiteral("f%1.txt").arg(i)));
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        int turn = 0;
        while (writing) {
            const QString path = files[std::size_t(turn++ % 8)];
            const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY);
            if (file >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(file, "x", 1);
                ::close(file);
            }
            QThread::usleep(300);
        }
    });
    CNoticeSink window;
    for (int round = 0; round < 40; ++round) {
        CFileWatch watch;
        std::vector<int> ids;
        for (std::size_t i = 0; i < files.size(); ++i)
            ids.push_back(watch.AddWatchItem(files[i], &window, nullptr, false, unsigned(i)));
        ids.push_back(watch.AddWatchItem(folder + u'/', &window, nullptr, false, 8));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            QThread::usleep(500);
            watch.RemoveByHITM(ids[i]);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    writing = false;
    writer.join();
    ASSERT_FALSE(window.notices.empty()) << "the folder changed while items were registered";
    for (const auto &notice : window.notices) {
        const QString expected = notice.data == 8 ? folder + u'/' : files[notice.data];
        EXPECT_EQ(notice.path, expected);
    }
}

TEST(FileWatch, TwoHundredFoldersAllReport)
{
    std::vector<QString> folders;
    for (int i = 0; i < 200; ++i)
        folders.push_back(zt::test::makeTempFolder(QStringLiteral("many")));
    CNoticeSink window;
    CFileWatch watch;
    for (std::size_t i = 0; i < folders.size(); ++i)
        ASSERT_GT(watch.AddWatchItem(folders[i] + u'/', &window, nullptr, false, unsigned(i)), 0)
            << i;
    EXPECT_EQ(watch.FolderCount(), 200u);
    for (const QString &folder : folders)
        ASSERT_TRUE(zt::test::writeFile(folder + "/new.txt", "new"));
    const auto allTold = [&] {
        for (unsigned i = 0; i < 200; ++i) {
            if (window.CountFor(i) == 0)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(zt::test::pumpEventsUntil(allTold));
}

TEST(FileWatch, ASubtreeWatchSeesSubfoldersMadeLater)
{
    const QString deep = zt::test::makeTempFolder("subtree");
    const QString flat = zt::test::makeTempFolder("flat");
    CNoticeSink window;
    CFileWatch watch;
    ASSERT_GT(watch.AddWatchItem(deep + u'/', &window, nullptr, true, 1), 0);
    ASSERT_GT(watch.AddWatchItem(flat + u'/', &window, nullptr, false, 2), 0);
    ASSERT_TRUE(QDir().mkpath(deep + "/later"));
    ASSERT_TRUE(QDir().mkpath(flat + "/later"));
    ASSERT_TRUE(zt::test::pumpEventsUntil(
        [&] { return window.CountFor(1) >= 1 && window.CountFor(2) >= 1; }));
    settle();
    window.notices.clear();

    ASSERT_TRUE(zt::test::writeFile(deep + "/later/inner.txt", "inner"));
    ASSERT_TRUE(zt::test::writeFile(flat + "/later/inner.txt", "inner"));
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(1) >= 1; }));
    settle();
    EXPECT_EQ(window.CountFor(2), 0) << "a folder watched alone does not see its subfolders";
}

TEST(FileWatch, AFolderDeletedAndMadeAgainIsWatchedAgain)
{
    const QString parent = zt::test::makeTempFolder("again");
    const QString folder = parent + "/charts";
    ASSERT_TRUE(QDir().mkpath(folder));
    CNoticeSink window;
    CFileWatch watch;
    ASSERT_GT(watch.AddWatchItem(folder + u'/', &window, nullptr, true, 1), 0);
    const QString file = makeOldFile(folder, "org.ztx");
    ASSERT_GT(watch.AddWatchItem(file, &window, nullptr, false, 2), 0);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(1) >= 1; }));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        settle();
        ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
        ASSERT_TRUE(zt::test::writeFile(file, "made again"));
        EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(2) >= 1; }, 5000))
            << "round " << round << ": the file of the folder made again is told";
        settle();
        window.notices.clear();
        overwrite(folder + "/org.ztx", "written again");
        EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(2) == 1; }, 5000))
            << "round " << round << ": a later write is told too";
        ASSERT_TRUE(zt::test::writeFile(folder + "/inner/deep.txt", "deep"));
        EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(1) >= 1; }, 5000))
            << "round " << round << ": the subtree is watched again";
        window.notices.clear();
    }
    EXPECT_EQ(watch.FolderCount(), 1u);
}

TEST(FileWatch, FoldersDifferingInCaseAreTwoFolders)
{
    const QString root = zt::test::makeTempFolder("case");
    ASSERT_TRUE(QDir().mkpath(root + "/Charts"));
    ASSERT_TRUE(QDir().mkpath(root + "/charts"));
    CNoticeSink window;
    CFileWatch watch;
    ASSERT_GT(watch.AddWatchItem(root + "/Charts/", &window, nullptr, false, 1), 0);
    ASSERT_GT(watch.AddWatchItem(root + "/charts/", &window, nullptr, false, 2), 0);
    EXPECT_EQ(watch.FolderCount(), 2u);
    ASSERT_TRUE(zt::test::writeFile(root + "/charts/new.txt", "new"));
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return window.CountFor(2) >= 1; }));
    settle();
    EXPECT_EQ(window.CountFor(1), 0);
}

TEST(FileWatch, AnEmptyNoticeIsOfTheRegisteredType)
{
    CNoticeSink window;
    QCoreApplication::postEvent(&window, new CFileWatchNotice);
    QCoreApplication::sendPostedEvents(&window);
    ASSERT_EQ(window.notices.size(), 1u);
    EXPECT_NE(CFileWatch::m_msgFileWatchNotify, 0u);
    EXPECT_EQ(window.notices[0].id, 0);
    EXPECT_EQ(window.notices[0].data, 0u);
    EXPECT_TRUE(window.notices[0].path.isEmpty());
}

} // namespace kvx::test::FileWatchTest
