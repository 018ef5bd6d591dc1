#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ImgDwnldr.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImgMgrImp.h"
#include "PictureFixtures.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "RecordingSink.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::test;

namespace {

/// Every wait of a test has a limit: 20 s per picture waited for.
constexpr int SafetyTicks = 2000;

} // namespace

TEST(Download, AtMostTheLimitRunsAndTheQueueMovesOn)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    const QByteArray png = encoded("png", 3, 3, Qt::green);
    for (int i = 0; i < 8; ++i)
        server.setRoute(QString("/p%1.png").arg(i), {200, png, true});

    RecordingSink sink;
    CZtImgMgr manager(nullptr, 5, true);
    manager.setNotify(&sink);
    manager.setWaitTicks(SafetyTicks);
    std::vector<IZtImage *> images;
    for (int i = 0; i < 8; ++i)
        images.push_back(manager.getUrlImage(server.url(QString("/p%1.png").arg(i)), true));
    for (IZtImage *image : images)
        EXPECT_TRUE(image->requestDownload());
    EXPECT_EQ(manager.runningCount(), 5);
    EXPECT_EQ(manager.queuedCount(), 3);
    EXPECT_FALSE(images[7]->requestDownload()); // already queued
    EXPECT_EQ(manager.getRequestCount(), 9);

    ASSERT_TRUE(pumpEventsUntil([&] { return server.active() == 5; }));
    EXPECT_TRUE(manager.getProgressText().startsWith("Downloading 5 images..."));
    server.release();
    manager.waitForDownloads(nullptr);

    EXPECT_TRUE(manager.isIdle());
    EXPECT_EQ(server.requestCount(), 8);
    EXPECT_EQ(server.maxConcurrent(), 5);
    for (IZtImage *image : images) {
        EXPECT_EQ(image->getState(), eStateDownloaded);
        EXPECT_EQ(sink.eventsOf(image), QStringList({"begin", "done", "updated"}));
        const QImage picture = image->getGdiImage();
        EXPECT_EQ(picture.size(), QSize(3, 3));
        EXPECT_TRUE(image->getGdiBitmap().isNull()); // web pictures give no bitmap
    }
    EXPECT_EQ(sink.threads, std::set<QThread *>{QThread::currentThread()});
    // The bytes live in the store under the image's stream number.
    auto stream = manager.getStreamMgr()->openStream(uint32_t(images[0]->getStreamId()));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readAll(), png);
}

TEST(Download, CancellingReportsNothing)
{
    LocalHttpServer server;
    server.setRoute("/slow.png", {200, encoded("png", 2, 2, Qt::red), true});
    RecordingSink sink;
    CZtImgMgr manager(nullptr, 5, true);
    manager.setNotify(&sink);
    IZtImage *image = manager.getUrlImage(server.url("/slow.png"), true);
    ASSERT_TRUE(image->requestDownload());
    ASSERT_TRUE(pumpEventsUntil([&] { return server.active() == 1 && sink.count("begin") == 1; }));
    image->cancelDownload();
    EXPECT_TRUE(manager.isIdle());
    EXPECT_EQ(image->getState(), eStatePending);
    EXPECT_TRUE(image->isExcluded());
    server.release();
    pumpEventsUntil([] { return false; }, 300);
    EXPECT_EQ(sink.eventsOf(image), QStringList({"begin"}));
    // An excluded picture is left alone by the wait.
    manager.setWaitTicks(SafetyTicks);
    manager.waitForDownloads(nullptr);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(image->getState(), eStatePending);
}

TEST(Download, ATimedOutWaitFailsEveryWaitedPictureAndKeepsDownloadsOn)
{
    LocalHttpServer server;
    for (const char *path : {"/a.png", "/b.png", "/c.png", "/later.png"})
        server.setRoute(path, {200, encoded("png", 2, 2, Qt::red), true});
    RecordingSink sink;
    CZtImgMgr manager(nullptr, 1, true);
    manager.setNotify(&sink);
    IZtImage *a = manager.getUrlImage(server.url("/a.png"), true);
    IZtImage *b = manager.getUrlImage(server.url("/b.png"), true);
    IZtImage *c = manager.getUrlImage(server.url("/c.png"), true);
    manager.setWaitTicks(5); // two queued pictures: 10 ticks
    manager.waitForDownloads(nullptr);

    EXPECT_TRUE(manager.isDownloadEnabled());
    EXPECT_TRUE(manager.isIdle());
    EXPECT_EQ(a->getState(), eStateFailed) << "was running: its transfer is gone too";
    EXPECT_EQ(b->getState(), eStateFailed);
    EXPECT_EQ(c->getState(), eStateFailed);
    EXPECT_EQ(sink.count("failed"), 0); // cancelled downloads report nothing
    EXPECT_FALSE(a->requestDownload()) << "a failed picture does not ask again by itself";
    IZtImage *later = manager.getUrlImage(server.url("/later.png"), true);
    EXPECT_TRUE(later->requestDownload()) << "downloads stay on for the rest of the session";
    later->cancelDownload();
    EXPECT_EQ(manager.getProgressText(), "Downloading 0 images... (3 failed)");
    server.release();
}

TEST(Download, AWaitWithNothingQueuedEndsWithAClearFailure)
{
    LocalHttpServer server;
    server.setRoute("/held.png", {200, encoded("png", 2, 2, Qt::red), true});
    server.setRoute("/next.png", {200, encoded("png", 2, 2, Qt::blue), false});
    CZtImgMgr manager(nullptr, 5, true);
    IZtImage *image = manager.getUrlImage(server.url("/held.png"), true);
    ASSERT_TRUE(image->requestDownload());
    EXPECT_EQ(manager.queuedCount(), 0);
    manager.setWaitTicks(5);
    manager.waitForDownloads(nullptr); // would never end without its limit
    EXPECT_TRUE(manager.isIdle());
    EXPECT_EQ(image->getState(), eStateFailed) << "never left downloading for good";
    ASSERT_TRUE(manager.isDownloadEnabled());

    // The next picture still downloads.
    server.release();
    IZtImage *next = manager.getUrlImage(server.url("/next.png"), true);
    manager.setWaitTicks(SafetyTicks);
    manager.waitForDownloads(nullptr);
    EXPECT_EQ(next->getState(), eStateDownloaded);
}

TEST(Download, ADownloadedMetafileIsConvertedToJpeg)
{
    LocalHttpServer server;
    server.setRoute("/chart.emf", {200, makeEmf(0x000000FF), false});
    RecordingSink sink;
    CZtImgMgr manager(nullptr, 5, true);
    manager.setNotify(&sink);
    manager.setWaitTicks(SafetyTicks);
    IZtImage *image = manager.getUrlImage(server.url("/chart.emf"), true);
    EXPECT_EQ(image->getImgType(), eImgEmf);
    manager.waitForDownloads(nullptr);
    ASSERT_EQ(image->getState(), eStateDownloaded);
    auto stream = manager.getStreamMgr()->openStream(uint32_t(image->getStreamId()));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(formatOf(stream->readAll()), QByteArray("jpeg"));
    stream.reset();
    const QImage picture = image->getGdiImage();
    ASSERT_EQ(picture.size(), QSize(100, 50));
    EXPECT_TRUE(near(picture.pixel(50, 25), qRgb(255, 0, 0)));
    EXPECT_EQ(sink.eventsOf(image), QStringList({"begin", "done", "updated"}));
}

TEST(Download, PicturesNeedingConversionStayUnloadable)
{
    LocalHttpServer server;
    server.setRoute("/scan.pcx", {200, makePcx8(8), false});
    CZtImgMgr manager(nullptr, 5, true);
    manager.setWaitTicks(SafetyTicks);
    IZtImage *image = manager.getUrlImage(server.url("/scan.pcx"), true);
    manager.waitForDownloads(nullptr);
    EXPECT_EQ(image->getState(), eStateDownloaded);
    EXPECT_TRUE(image->getGdiImage().isNull());
    EXPECT_FALSE(image->isStatusOk());
}

TEST(Download, FailuresAreReportedAndOnlyHttpIsFetched)
{
    LocalHttpServer server;
    RecordingSink sink;
    CZtImgMgr manager(nullptr, 5, true);
    manager.setNotify(&sink);
    manager.setWaitTicks(SafetyTicks);
    IZtImage *missing = manager.getUrlImage(server.url("/missing.png"), true);
    manager.waitForDownloads(nullptr);
    EXPECT_EQ(missing->getState(), eStateFailed);
    EXPECT_EQ(sink.lastFailure, INET_E_RESOURCE_NOT_FOUND);
    EXPECT_EQ(sink.lastFailedUrl, server.url("/missing.png"));
    EXPECT_EQ(sink.eventsOf(missing), QStringList({"begin", "failed", "updated"}));
    EXPECT_EQ(missing->getStreamId(), 0);
    EXPECT_EQ(missing->getGdiImage(), *manager.getDefaultPicture(eDefaultFailed));

    const int before = server.requestCount();
    for (const QString &url : {QString("file:///etc/hostname.png"),
                               QString("ftp://127.0.0.1/x.png"), QString("not a url.png")}) {
        IZtImage *image = manager.getUrlImage(url, true);
        ASSERT_TRUE(image->requestDownload()) << url.toStdString();
        // Refused before anything is fetched: begin and failure come at once.
        EXPECT_TRUE(manager.isIdle()) << url.toStdString();
        EXPECT_EQ(sink.eventsOf(image), QStringList({"begin", "failed"})) << url.toStdString();
        EXPECT_EQ(sink.lastFailure, INET_E_INVALID_URL);
        image->applyDownloadState();
        EXPECT_EQ(image->getState(), eStateFailed);
    }
    EXPECT_EQ(server.requestCount(), before);
}

TEST(Download, CookiesGoToTheirHost)
{
    LocalHttpServer server;
    server.setRoute("/c.png", {200, encoded("png", 2, 2, Qt::red), false});
    CZtImgMgr manager(nullptr, 5, true);
    manager.setWaitTicks(SafetyTicks);
    manager.getUrlImage(server.url("/c.png"), true);
    manager.setCookies("session=abc\r\ntheme=dark\r\n");
    manager.waitForDownloads(nullptr);
    const auto heads = server.requestHeads();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_TRUE(heads[0].contains("Cookie: session=abc; theme=dark\r\n")) << heads[0].constData();
}

namespace {

class Recorder : public IXDataHolder
{
public:
    void onBegin() override { events.append("begin"), threads.insert(QThread::currentThread()); }
    void onData(const char *bytes, int64_t count) override
    {
        if (events.isEmpty() || events.last() != "data")
            events.append("data");
        received.append(bytes, qsizetype(count));
        threads.insert(QThread::currentThread());
    }
    void onEnd(int32_t result, const QString &) override
    {
        events.append("end");
        this->result = result;
        threads.insert(QThread::currentThread());
    }
    QStringList events;
    QByteArray received;
    int32_t result = 1;
    std::set<QThread *> threads;
};

} // namespace

TEST(Download, ReportsBeginDataEndOnTheStartingThread)
{
    LocalHttpServer server;
    QByteArray big(300000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    server.setRoute("/big.bin", {200, big, false});

    Recorder recorder;
    QThread *worker = QThread::create([&] {
        CXImgDwnldr downloader(&recorder);
        int32_t result = 1;
        if (!downloader.open(server.url("/big.bin"), result))
            return;
        pumpEventsUntil([&] { return recorder.events.contains("end"); }, 10000);
    });
    worker->start();
    ASSERT_TRUE(worker->wait(15000));
    EXPECT_EQ(recorder.events, QStringList({"begin", "data", "end"}));
    EXPECT_EQ(recorder.result, 0);
    EXPECT_EQ(recorder.received, big);
    ASSERT_EQ(recorder.threads.size(), 1u);
    EXPECT_EQ(*recorder.threads.begin(), worker);
    EXPECT_NE(worker, QThread::currentThread());
    delete worker;
}

namespace {

/// A store that has no room for new streams.
class FullStore : public IZtStreamMgr
{
public:
    std::unique_ptr<platform::Stream> createStream(uint32_t &streamId, bool) override
    {
        streamId = 0;
        return nullptr;
    }
    std::unique_ptr<platform::Stream> openStream(uint32_t) override { return nullptr; }
    platform::HResult destroyStream(uint32_t, bool) override
    {
        return platform::STG_E_FILENOTFOUND;
    }
    void release() override { ++released; }
    int released = 0;
};

class AbortAtOnce : public IZtImgAbort
{
public:
    bool isAborted() override { return ++asked > 0; }
    int asked = 0;
};

} // namespace

TEST(Download, WithoutAStreamTheDownloadFailsAtOnce)
{
    FullStore store;
    RecordingSink sink;
    {
        CZtImgMgr manager(&store, 5, false);
        manager.setNotify(&sink);
        IZtImage *image = manager.getUrlImage("http://127.0.0.1:9/a.png", true);
        EXPECT_TRUE(image->requestDownload());
        // Begin and failure were reported inside the start; the manager is done with it.
        EXPECT_TRUE(manager.isIdle());
        EXPECT_EQ(sink.eventsOf(image), QStringList({"begin", "failed"}));
        EXPECT_EQ(sink.lastFailure, -1);
        EXPECT_EQ(image->getState(), eStateDownloading);
        image->applyDownloadState();
        EXPECT_EQ(image->getState(), eStateFailed);
    }
    EXPECT_EQ(store.released, 0); // not owned
}

TEST(Download, AnAbortedWaitLeavesDownloadsRunning)
{
    LocalHttpServer server;
    server.setRoute("/a.png", {200, encoded("png", 2, 2, Qt::red), true});
    CZtImgMgr manager(nullptr, 5, true);
    IZtImage *image = manager.getUrlImage(server.url("/a.png"), true);
    AbortAtOnce abort;
    manager.waitForDownloads(&abort);
    EXPECT_EQ(abort.asked, 1);
    EXPECT_EQ(manager.runningCount(), 1);
    EXPECT_TRUE(manager.isDownloadEnabled());
    server.release();
    manager.setWaitTicks(SafetyTicks);
    manager.waitForDownloads(nullptr);
    EXPECT_EQ(image->getState(), eStateDownloaded);
}

namespace {

/// Never aborts; counts the ticks of the wait by how often it is asked.
class CountingAbort : public IZtImgAbort
{
public:
    bool isAborted() override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

} // namespace

TEST(Download, TheWaitBudgetCountsQueuedAndRunningPictures)
{
    LocalHttpServer server;
    for (const char *path : {"/a.png", "/b.png", "/c.png", "/d.png"})
        server.setRoute(path, {200, encoded("png", 2, 2, Qt::red), true});
    struct Case
    {
        int limit;
        const char *why;
    };
    // Four held pictures: two running and two queued, or four running and none queued.
    const Case cases[] = {{2, "running and queued"}, {5, "running only"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CZtImgMgr manager(nullptr, c.limit, true);
        for (const char *path : {"/a.png", "/b.png", "/c.png", "/d.png"})
            manager.getUrlImage(server.url(path), true);
        manager.setWaitTicks(3);
        CountingAbort abort;
        manager.waitForDownloads(&abort);
        // All four fail when it runs out, so all four share it: 4 x 3 ticks, each tick
        // asked once, and once more when the budget is found spent.
        EXPECT_EQ(abort.asked, 13);
        EXPECT_EQ(manager.getProgressText(), "Downloading 0 images... (4 failed)");
    }
    server.release();
}
