// Picture downloads that end while the project is edited: the downloads only queue what
// finished, and the end of the next outermost step makes it visible on the pictures of the
// project's picture sources.

#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/DwnldNotify.h"
#include "ImageHelper/ZtImage.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace kvx::test::ProjectDownloadTest {

namespace {

QByteArray pngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Counts the downloads that ended, as the project's sink passes them on.
class EndCounter final : public zt::IDwnldNotify
{
public:
    void notifyStartBinding(zt::IZtImage *) override {}
    void notifyDownloaded(zt::IZtImage *, bool) override { ++ended; }
    void failedStopBinding(zt::IZtImage *, int32_t, const QString &, const QString &) override
    {
        ++ended;
    }
    void notifyUpdated(zt::IZtImage *) override { ++updated; }
    int ended = 0;
    int updated = 0;
};

// The picture of a new address source of the project.
zt::IZtImage *webPicture(CProject &project, const QString &url, XPtr<CDataCached> &source)
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = psAddress;
    image.m_sourceText.SetText(url);
    source = InternFormat(project, image, fciPictureUrl);
    auto *picture = source ? dynamic_cast<CPictureUrl *>(source.Get()) : nullptr;
    return picture ? picture->GetImage() : nullptr;
}

std::size_t undoCount(CProject &project)
{
    XPtr<XIterator> list;
    project.GetUndoSteps(&list);
    return list ? static_cast<std::size_t>(list->xiGetSize()) : 0;
}

} // namespace

TEST(ProjectDownloads, FinishedDownloadsShowOnTheirPicturesAtTheEndOfTheNextStep)
{
    HeapBalance balance;
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute("/boss.png", {200, pngBytes(), false});
    XPtr<CProject> project = AttachedProject();
    EndCounter counter;
    project->Downloads().SetClientSink(&counter);
    {
        XPtr<CDataCached> found;
        XPtr<CDataCached> missing;
        zt::IZtImage *boss = webPicture(*project, server.url("/boss.png"), found);
        zt::IZtImage *lost = webPicture(*project, server.url("/missing.png"), missing);
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(boss->getSourceKind(), zt::eSourceUrl);
        ASSERT_TRUE(boss->requestDownload());
        ASSERT_TRUE(lost->requestDownload());
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return counter.ended == 2; }));

        EXPECT_TRUE(project->Pictures().HasPendingDownloads());
        EXPECT_EQ(boss->getState(), zt::eStateDownloading) << "nothing applied between steps";
        EXPECT_EQ(lost->getState(), zt::eStateDownloading);

        project->OpenStep(0, 0, true);
        EXPECT_EQ(project->CloseStep(0, false), 0);
        EXPECT_EQ(boss->getState(), zt::eStateDownloaded);
        EXPECT_EQ(lost->getState(), zt::eStateFailed);
        EXPECT_FALSE(project->Pictures().HasPendingDownloads());
        EXPECT_EQ(counter.updated, 2) << "each picture is applied once";
        EXPECT_EQ(undoCount(*project), 0u) << "applying a download is no change to undo";
        EXPECT_EQ(boss->getGdiImage().size(), QSize(2, 2));

        // The next step finds nothing left to apply.
        project->OpenStep(0, 0, true);
        project->CloseStep(0, false);
        EXPECT_EQ(counter.updated, 2);
    }
    project->Downloads().SetClientSink(nullptr);
}

TEST(ProjectDownloads, AFinishedDownloadReportedTwiceIsAppliedOnceAndAGoneOneNever)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    EndCounter counter;
    project->Downloads().SetClientSink(&counter);
    {
        XPtr<CDataCached> source;
        XPtr<CDataCached> goneSource;
        zt::IZtImage *picture = webPicture(*project, "http://127.0.0.1:9/a.png", source);
        zt::IZtImage *gone = webPicture(*project, "http://127.0.0.1:9/b.png", goneSource);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(gone, nullptr);
        zt::IDwnldNotify *sink = &project->Downloads();
        sink->notifyDownloaded(picture, true);
        sink->notifyDownloaded(picture, true);
        sink->notifyDownloaded(gone, true);
        sink->notifyUpdated(gone); // what an image that goes away says
        ASSERT_TRUE(project->Pictures().HasPendingDownloads());
        const int updatedBefore = counter.updated;

        project->OpenStep(0, 0, true);
        project->CloseStep(0, false);
        EXPECT_FALSE(project->Pictures().HasPendingDownloads());
        EXPECT_EQ(counter.updated, updatedBefore + 1) << "one picture, applied once";
    }
    project->Downloads().SetClientSink(nullptr);
}

} // namespace kvx::test::ProjectDownloadTest
