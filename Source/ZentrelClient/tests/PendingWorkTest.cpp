// The main window's pending-work timer: a picture download of an open chart that finished is
// shown on its picture within about a second, in a step that leaves the chart unmodified and
// adds nothing to undo; never while an in-place editor is open (a step would close it).

#include "ProgramFrameTestSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/Notify/ZTEditor.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Frame/MainFrame.h"

#include <QtCore/QElapsedTimer>

namespace kvx::test {
namespace {

/// An in-place editor that stays open until it is closed.
class COpenEditor final : public IZTEditor
{
public:
    bool OnActivateEditor(XChartApp *) override { return m_active = true; }
    bool OnDeActivateEditor(XChartApp *) override
    {
        ++closed;
        m_active = false;
        return true;
    }
    bool IsActiveEditor() const override { return m_active; }
    bool CanCloseEditor() override { return true; }
    bool ElementChanging(XObj *, EReason) override { return true; }

    int closed = 0;

private:
    bool m_active = false;
};

class CPendingWorkTest : public CProgramFrameFixture
{
protected:
    /// A picture of the chart from an address nobody answers; its download requested and
    /// finished (failed), waiting to be applied.
    zt::IZtImage *FinishedDownload()
    {
        project = dynamic_cast<CProject *>(document->GetProject());
        EXPECT_NE(project, nullptr);
        if (!project)
            return nullptr;
        XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
        image.m_sourceKind = psAddress;
        image.m_sourceText.SetText(QStringLiteral("http://127.0.0.1:9/portrait.png"));
        source = InternFormat(*project, image, fciPictureUrl);
        auto *url = source ? dynamic_cast<CPictureUrl *>(source.Get()) : nullptr;
        zt::IZtImage *picture = url ? url->GetImage() : nullptr;
        EXPECT_NE(picture, nullptr);
        if (!picture || !picture->requestDownload())
            return nullptr;
        return picture;
    }

    std::size_t UndoCount()
    {
        project = dynamic_cast<CProject *>(document->GetProject());
        XPtr<XIterator> list;
        project->GetUndoSteps(&list);
        return list ? static_cast<std::size_t>(list->xiGetSize()) : 0;
    }

    CProject *project = nullptr;
    XPtr<CDataCached> source;
};

TEST_F(CPendingWorkTest, AFinishedDownloadIsAppliedWithinASecondAsAStepThatChangesNothing)
{
    const std::size_t undoBefore = UndoCount();
    QElapsedTimer clock;
    clock.start();
    zt::IZtImage *picture = FinishedDownload();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(zt::test::pumpEventsUntil(
        [&] { return picture->getState() == zt::eStateFailed; }, 3000))
        << "the download's end reached the picture";
    EXPECT_LE(clock.elapsed(), 2500) << "within about a second of the download's end";
    EXPECT_FALSE(project->Pictures().HasPendingDownloads());
    EXPECT_FALSE(document->IsModified()) << "showing a download is no change of the chart";
    EXPECT_EQ(UndoCount(), undoBefore) << "nor a step to undo";
}

TEST_F(CPendingWorkTest, NothingRunsWhileAnInPlaceEditorIsOpen)
{
    COpenEditor editor;
    ASSERT_EQ(app->ActivateNewZTEditor(&editor), &editor);
    zt::IZtImage *picture = FinishedDownload();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(zt::test::pumpEventsUntil(
        [&] { return project->Pictures().HasPendingDownloads(); }, 3000));
    // Three periods of the timer with the editor open.
    zt::test::pumpEventsUntil([] { return false; }, 3 * CMainFrame::kPendingWorkPeriodMs);
    EXPECT_EQ(editor.closed, 0) << "the editor stays open";
    EXPECT_TRUE(project->Pictures().HasPendingDownloads()) << "the work waits";
    EXPECT_EQ(picture->getState(), zt::eStateDownloading);

    // Once the editor closes, the next period applies it.
    app->ActivateNewZTEditor(nullptr);
    EXPECT_TRUE(zt::test::pumpEventsUntil(
        [&] { return picture->getState() == zt::eStateFailed; }, 2500));
}

} // namespace
} // namespace kvx::test
