#include "Panovex/Services/ImageDownloadWait.h"

#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>

#include <functional>
#include <memory>

namespace kvx {

namespace {

/// Runs `work` on a worker thread while the calling thread handles its events (no user
/// input) until the worker has ended.
void imageDownloadWaitOnWorker(std::function<void()> work)
{
    std::unique_ptr<QThread> worker(QThread::create(std::move(work)));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    worker->start();
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
}

} // namespace

void g_fnWaitForImgDownloading(zt::IZtImage *image)
{
    zt::IZtImgMgr *manager = image ? image->getImgMgr() : nullptr;
    if (!manager)
        return;
    imageDownloadWaitOnWorker([image, manager] {
        if (image->getSourceKind() == zt::eSourceUrl && image->getState() == zt::eStatePending)
            image->requestDownload();
        manager->waitForImage(image);
    });
}

bool g_fnWaitForImgDownloadingWithin(zt::IZtImage *image, int limitMs)
{
    if (!image || !image->getImgMgr())
        return false;
    zt::IZtImgMgr *manager = image->getImgMgr();
    bool ended = false;
    imageDownloadWaitOnWorker([image, manager, limitMs, &ended] {
        if (image->getSourceKind() == zt::eSourceUrl && image->getState() == zt::eStatePending)
            image->requestDownload();
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            // A finished transfer may show on the picture only once it is applied: the
            // manager going idle tells that it is over.
            const int state = image->getState();
            if ((state != zt::eStatePending && state != zt::eStateDownloading) ||
                manager->isIdle()) {
                ended = true;
                break;
            }
            if (clock.elapsed() >= limitMs)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QThread::msleep(10);
        }
        // A transfer past the limit ends here, on the thread that drove it.
        if (ended)
            image->applyDownloadState();
        else
            image->cancelDownload();
    });
    return ended;
}

void g_fnWaitForAllImgDownloading(zt::IZtImgMgr *manager, zt::IZtImgAbort *abort)
{
    if (!manager)
        return;
    imageDownloadWaitOnWorker([manager, abort] { manager->waitForDownloads(abort); });
}

} // namespace kvx
