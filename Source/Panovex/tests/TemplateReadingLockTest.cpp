// The template-reading lock: one holder at a time among the threads of this process and the
// processes of the user; a process that exits or is killed while it holds it lets it go.

#include "TestChartApp.h"

#include "Common/TestSupport/TestSupport.h"
#include "Platform/NamedMutex/NamedMutex.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <atomic>
#include <thread>

namespace kvx::test::TemplateReadingLockTest {

/// Starts the probe holding the lock for `milliseconds` (-1: until killed); true once it
/// says it holds it.
bool startHolder(QProcess &probe, int milliseconds)
{
    probe.start(QStringLiteral(ZT_PANOVEX_PROBE),
                {QStringLiteral("hold-mutex"), QString::number(milliseconds)});
    if (!probe.waitForStarted(30000))
        return false;
    while (!probe.canReadLine())
        if (!probe.waitForReadyRead(30000))
            return false;
    return probe.readLine().trimmed() == "held";
}

class TemplateReadingLock : public ::testing::Test
{
protected:
    zt::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", zt::test::makeTempFolder("run").toLocal8Bit()};
};

TEST_F(TemplateReadingLock, TheLockIsNamedAndLivesInTheRuntimeFolder)
{
    CTestChartApp app;
    zt::platform::NamedMutex *mutex = app.GetTemplateReadingMutex();
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(mutex->name(), QStringLiteral("ZT_TemplateReadingMutex"));
    EXPECT_TRUE(mutex->lockFilePath().startsWith(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))));
    ASSERT_TRUE(mutex->lock());
    EXPECT_TRUE(QFileInfo::exists(mutex->lockFilePath()));
    mutex->unlock();
}

TEST_F(TemplateReadingLock, AnotherThreadWaitsForTheHolder)
{
    CTestChartApp app;
    CTestChartApp second; // a second object of the process shares the lock by its name
    zt::platform::NamedMutex *mutex = app.GetTemplateReadingMutex();
    ASSERT_TRUE(mutex->lock());
    std::atomic<int> taken{0};
    std::thread other([&] {
        if (second.GetTemplateReadingMutex()->tryLock(0))
            taken = 1, second.GetTemplateReadingMutex()->unlock();
        else if (second.GetTemplateReadingMutex()->lock())
            taken = 2, second.GetTemplateReadingMutex()->unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(taken.load(), 0) << "held here";
    mutex->unlock();
    other.join();
    EXPECT_EQ(taken.load(), 2) << "taken once this thread let it go";
}

TEST_F(TemplateReadingLock, AProcessHoldingItBlocksUntilItExits)
{
    CTestChartApp app;
    zt::platform::NamedMutex *mutex = app.GetTemplateReadingMutex();
    QProcess probe;
    ASSERT_TRUE(startHolder(probe, 1500));
    EXPECT_FALSE(mutex->tryLock(0));
    // The taker waits on a thread of its own while this one collects the ended holder.
    std::atomic<bool> taken{false};
    std::thread taker([&] {
        if (mutex->lock()) {
            taken = true;
            mutex->unlock();
        }
    });
    EXPECT_TRUE(probe.waitForFinished(30000));
    taker.join();
    EXPECT_TRUE(taken.load()) << "the lock came free when the holder ended";
}

TEST_F(TemplateReadingLock, AProcessHoldingItBlocksUntilItIsKilled)
{
    CTestChartApp app;
    zt::platform::NamedMutex *mutex = app.GetTemplateReadingMutex();
    QProcess probe;
    ASSERT_TRUE(startHolder(probe, -1));
    EXPECT_FALSE(mutex->tryLock(300)) << "the holder keeps it as long as it lives";
    probe.kill();
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_TRUE(mutex->tryLock(30000)) << "a killed holder holds nothing";
    mutex->unlock();
}

} // namespace kvx::test::TemplateReadingLockTest
