// The picture-download notices of a chart document's project: they come from the thread that
// downloads, and the chart model acts on them on the user-interface thread only, repainting
// the document's current view when a picture changed, and putting the picture manager's
// progress into the main frame's status bar; a closed document hears none.

#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Project/Project.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace kvx::test::DownloadNoticesTest {

/// The paints a window gets, and whether every one ran on the user-interface thread.
class CPaintWatch final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) {
            ++paints;
            offThread = offThread || QThread::currentThread() != qApp->thread();
        }
        return false;
    }
    int paints = 0;
    bool offThread = false;
};

/// A main frame with the one status pane the main program's frame shows first.
class CStatusFrame final : public CMainFrameBase
{
public:
    using CMainFrameBase::CMainFrameBase;
    std::vector<unsigned> GetStatusBarIds() const override { return {0}; }
};

QByteArray pngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class DownloadNotices : public CChartFrameFixture
{
protected:
    /// The engine's sink the picture manager tells of downloads.
    CDownloadNotices &Sink()
    {
        return dynamic_cast<CProject *>(document->GetProject())->Downloads();
    }
};

TEST_F(DownloadNotices, APictureUpdatedOnTheDownloadThreadRepaintsTheCurrentViewOnTheUiThread)
{
    frame->resize(400, 300);
    frame->show();
    frame->ActivateCurrentTab();
    CZTView *view = document->GetCurrentView();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    CPaintWatch watch;
    view->viewport()->installEventFilter(&watch);

    struct Row
    {
        const char *notice;
        bool repaints;
    };
    for (const Row row : {Row{"start", false}, Row{"downloaded", false}, Row{"failed", false},
                          Row{"updated", true}}) {
        SCOPED_TRACE(row.notice);
        QCoreApplication::processEvents();
        watch.paints = 0;
        const std::string notice = row.notice;
        CDownloadNotices &sink = Sink();
        std::thread download([&sink, notice] {
            if (notice == "start")
                sink.notifyStartBinding(nullptr);
            else if (notice == "downloaded")
                sink.notifyDownloaded(nullptr, true);
            else if (notice == "failed")
                sink.failedStopBinding(nullptr, -1, QStringLiteral("http://example.invalid/a.png"),
                                       QStringLiteral("not found"));
            else
                sink.notifyUpdated(nullptr);
        });
        download.join();
        EXPECT_EQ(watch.paints, 0) << "nothing happens before the user-interface thread runs";
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(watch.paints > 0, row.repaints);
        EXPECT_FALSE(watch.offThread);
    }
    view->viewport()->removeEventFilter(&watch);
    Sink().Clear();
}

TEST_F(DownloadNotices, TheProgressOfPictureDownloadsShowsInTheMainFramesStatusBarOnceAText)
{
    auto made = std::make_unique<CStatusFrame>(&host);
    CStatusFrame *main = made.get();
    host.SetMainWnd(std::move(made));
    ASSERT_EQ(main->OnCreate(), 0);
    auto *bar = main->findChild<QStatusBar *>();
    QLabel *pane = bar ? bar->findChild<QLabel *>(QStringLiteral("0")) : nullptr;
    ASSERT_NE(pane, nullptr);

    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/held.png"), {200, pngBytes(), true});
    zt::IZtImgMgr *images = dynamic_cast<CProject *>(document->GetProject())->GetImageMgr();
    ASSERT_NE(images, nullptr);
    zt::IZtImage *picture = images->getUrlImage(server.url(QStringLiteral("/held.png")), true);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->requestDownload());
    const QString downloading = QStringLiteral("Downloading 1 images...");
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return pane->text() == downloading; }))
        << pane->text().toStdString();

    // The same progress again does not write the pane: what else was put there stays.
    const QString other = QStringLiteral("Ready");
    main->SetStatusBarText(&other, false);
    std::thread download([this] { Sink().notifyStartBinding(nullptr); });
    download.join();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(images->getProgressText(), downloading);
    EXPECT_EQ(pane->text(), other);

    // The download ends: the progress is gone from the status bar.
    server.release();
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return pane->text().isEmpty(); }))
        << pane->text().toStdString();
    EXPECT_TRUE(images->getProgressText().isEmpty());
    images->waitForDownloads(nullptr);
    Sink().Clear();
    host.SetMainWnd(nullptr);
}

TEST_F(DownloadNotices, AClosedDocumentHearsNoNoticeOfItsProject)
{
    // The project outlives its document, as a download still running may keep it.
    XPtr<XProject> kept(document->GetProject());
    ASSERT_TRUE(kept);
    document->RemoveFrame(frame.get());
    frame.reset();
    document->OnCloseDocument();
    document.reset();
    auto *project = dynamic_cast<CProject *>(kept.Get());
    ASSERT_NE(project, nullptr);
    std::thread download([project] { project->Downloads().notifyUpdated(nullptr); });
    download.join();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A notice that reached the closed document's model would use it after it was deleted.
}

} // namespace kvx::test::DownloadNoticesTest
