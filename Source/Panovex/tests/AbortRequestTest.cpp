// The abort request of long work: asked from any thread, consumed by one true IsAbort while
// checking is on, withdrawn by Reset.

#include "TestChartApp.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>

#include <atomic>
#include <thread>

namespace kvx::test::AbortRequestTest {

TEST(AbortRequest, TwoAbortsGiveOneTrueAnswer)
{
    CTestChartApp app;
    app.SetAbortNeeded(true);
    EXPECT_FALSE(app.IsAbort());
    app.Abort();
    app.Abort();
    EXPECT_TRUE(app.IsAbort());
    EXPECT_FALSE(app.IsAbort());
    EXPECT_FALSE(app.IsReaderAborted());
    app.Abort();
    EXPECT_TRUE(app.IsReaderAborted()) << "a chart read polls the same request";
}

TEST(AbortRequest, ARequestWaitsUntilCheckingIsOnAndResetWithdrawsIt)
{
    CTestChartApp app;
    app.Abort();
    EXPECT_FALSE(app.IsAbort()) << "checking is off";
    EXPECT_FALSE(app.IsAbort());
    app.SetAbortNeeded(true);
    EXPECT_TRUE(app.IsAbort()) << "the request was pending";
    app.Abort();
    app.Reset();
    EXPECT_FALSE(app.IsAbort());
    app.SetAbortNeeded(false);
    app.Abort();
    EXPECT_FALSE(app.IsAbort());
}

TEST(AbortRequest, AWorkerAbortsWhileTheInterfaceThreadPolls)
{
    CTestChartApp app;
    app.SetAbortNeeded(true);
    std::atomic<bool> polling{false};
    std::thread worker([&] {
        while (!polling.load())
            std::this_thread::yield();
        app.Abort();
    });
    bool aborted = false;
    int polls = 0;
    const QDeadlineTimer patience(30000);
    while (!aborted && !patience.hasExpired()) {
        aborted = app.IsAbort();
        ++polls;
        polling = true;
    }
    worker.join();
    EXPECT_TRUE(aborted);
    EXPECT_GE(polls, 1);
    EXPECT_FALSE(app.IsAbort()) << "the one request was consumed";
}

} // namespace kvx::test::AbortRequestTest
