// Thumbnails of chart and template files: from the preview a file saved by the engine
// stores (or lacks), of the asked template type only, from an opened template's own preview,
// and from a picture the caller has, on the host's background.

#include "ThumbnailPreviewFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ThumbnailFilesTest {

using namespace kvx::test::thumbnail_preview;

TEST(ThumbnailFiles, ThumbnailsComeFromTheSavedFilesPreview)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PreviewHost host;
    host.backing.background = 0x00FFEE; // yellow
    const QString withPreview = folder.filePath(QStringLiteral("with.ztx"));
    ASSERT_TRUE(saveOrganisation(host, 10, withPreview));
    ASSERT_GT(host.backing.calls, 0) << "the save asked the host for the preview";

    std::unique_ptr<CZTBitmap> thumbnail =
        CChartPreviews::createThumbnail(&host.app, withPreview, -1, {120, 90}, false, nullptr);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetWidth(), 120);
    EXPECT_EQ(thumbnail->GetHeight(), 90);
    EXPECT_EQ(thumbnail->GetPixel(0, 0), 0u) << "framed in black";
    EXPECT_EQ(thumbnail->GetPixel(119, 89), 0u);
    int white = 0;
    for (int y = 1; y < 89; ++y)
        for (int x = 1; x < 119; ++x)
            white += thumbnail->GetPixel(x, y) == 0xFFFFFF;
    EXPECT_GT(white, 0) << "the chart's white page is drawn";

    // A chart file is no template of type 0; a file that is not there gives nothing.
    EXPECT_FALSE(
        CChartPreviews::createThumbnail(&host.app, withPreview, 0, {120, 90}, false, nullptr));
    EXPECT_FALSE(CChartPreviews::createThumbnail(
        &host.app, folder.filePath(QStringLiteral("none.ztx")), -1, {120, 90}, false, nullptr));

    // Saved by a host that draws no preview: no thumbnail.
    host.backing.drawPreviews = false;
    const QString withoutPreview = folder.filePath(QStringLiteral("without.ztx"));
    ASSERT_TRUE(saveOrganisation(host, 10, withoutPreview));
    EXPECT_FALSE(
        CChartPreviews::createThumbnail(&host.app, withoutPreview, -1, {120, 90}, false, nullptr));

    // A picture the caller has, on the host's background: type 3 at its own size, centred.
    QImage red(100, 80, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    thumbnail = CChartPreviews::createThumbnail(&host.app, withoutPreview, 3, {200, 200}, false,
                                                std::make_unique<CZTPicture>(red));
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetPixel(49, 100), 0x00FFEEu) << "background left of the picture";
    EXPECT_EQ(thumbnail->GetPixel(50, 60), 0x0000FFu) << "the picture's corner";
    EXPECT_EQ(thumbnail->GetPixel(149, 139), 0x0000FFu);
    EXPECT_EQ(thumbnail->GetPixel(150, 140), 0x00FFEEu);
    // A picture without pixels has no proportions: no thumbnail.
    EXPECT_FALSE(CChartPreviews::createThumbnail(&host.app, withoutPreview, 3, {200, 200}, false,
                                                 std::make_unique<CZTPicture>(QImage())));
}

TEST(ThumbnailFiles, TemplateThumbnailsFollowTheirType)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PreviewHost host;
    for (int type = 0; type < 4; ++type) {
        host.backing.templatesPaths[type] = folder.filePath(QStringLiteral("type%1").arg(type));
        ASSERT_TRUE(QDir().mkpath(host.backing.templatesPaths[type]));
    }
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(dynamic_cast<CProject *>(made->AsDataUnknown()));
    ASSERT_TRUE(project);
    COrgGenerator generator(*project, 8);
    generator.SetWithPersons(true);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    giveLooks(*project, generator);
    XObj *box = static_cast<XObj *>(static_cast<XChPosition *>(generator.Boxes()[1]));

    // A branch template (type 2), read without and with opening it.
    const QString branch = host.backing.templatesPaths[2] + QStringLiteral("/branch.ztxt");
    XProject *saved = nullptr;
    ASSERT_EQ(XSaveProjectAsTemplate(box, branch.toStdWString().c_str(), &saved), 0);
    XPtr<XProject> keep;
    keep.Attach(saved);
    std::unique_ptr<CZTBitmap> thumbnail =
        CChartPreviews::createThumbnail(&host.app, branch, 2, {90, 120}, false, nullptr);
    ASSERT_TRUE(thumbnail) << "from the preview the file stores";
    EXPECT_EQ(thumbnail->GetWidth(), 90);
    EXPECT_EQ(thumbnail->GetHeight(), 120);
    EXPECT_EQ(thumbnail->GetPixel(0, 0), 0u) << "framed in black";
    EXPECT_NE(thumbnail->GetPixel(45, 60), 0x0000FFu);
    // Opened, the template draws its preview anew through the installed template preview.
    const kvxutils::BuildTemplatePreviewFn before =
        kvxutils::InstallBuildTemplatePreview(&redTemplatePreview);
    thumbnail = CChartPreviews::createThumbnail(&host.app, branch, 2, {90, 120}, true, nullptr);
    kvxutils::InstallBuildTemplatePreview(before);
    ASSERT_TRUE(thumbnail) << "from the opened template";
    EXPECT_EQ(thumbnail->GetPixel(0, 0), 0u) << "framed in black";
    EXPECT_EQ(thumbnail->GetPixel(45, 60), 0x0000FFu) << "the opened template's own preview";
    // With the builder the template code installs, that preview is the template's starter
    // chart, drawn by the host.
    const int drawnBefore = host.backing.calls;
    thumbnail = CChartPreviews::createThumbnail(&host.app, branch, 2, {90, 120}, true, nullptr);
    ASSERT_TRUE(thumbnail) << "from the opened template's starter chart";
    EXPECT_GT(host.backing.calls, drawnBefore) << "the host drew the starter chart";
    EXPECT_EQ(thumbnail->GetPixel(0, 0), 0u) << "framed in black";
    int inked = 0;
    for (int y = 1; y < 119; ++y)
        for (int x = 1; x < 89; ++x) {
            const std::uint32_t pixel = thumbnail->GetPixel(x, y);
            EXPECT_NE(pixel, 0x0000FFu) << "no red from the test's own builder";
            inked += pixel != 0xFFFFFFu;
        }
    EXPECT_GT(inked, 0) << "the starter chart's boxes are drawn";
    EXPECT_FALSE(CChartPreviews::createThumbnail(&host.app, branch, 0, {90, 120}, false, nullptr))
        << "a branch template is no design template";
    EXPECT_FALSE(CChartPreviews::createThumbnail(&host.app, branch, -1, {90, 120}, false, nullptr))
        << "nor a chart file";

    // A box design template (type 1): its box design is its own sample box, so the file stores
    // the picture of that box and gives a thumbnail at the top, unframed.
    const QString design = host.backing.templatesPaths[1] + QStringLiteral("/box.ztxt");
    XProject *boxTemplate = nullptr;
    ASSERT_EQ(XSaveProjectAsTemplate(box, design.toStdWString().c_str(), &boxTemplate), 0);
    XPtr<XProject> keepBox;
    keepBox.Attach(boxTemplate);
    thumbnail = CChartPreviews::createThumbnail(&host.app, design, 1, {90, 120}, false, nullptr);
    ASSERT_TRUE(thumbnail) << "from the box design's sample box";
    EXPECT_EQ(thumbnail->GetWidth(), 90);
    EXPECT_EQ(thumbnail->GetHeight(), 120);
    int green = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 90; ++x) {
            const std::uint32_t pixel = thumbnail->GetPixel(x, y);
            green += (pixel & 0xFF00u) > 0x8000u && (pixel & 0xFFu) < 0x80u;
        }
    EXPECT_GT(green, 0) << "the green look of the box the design was taken from";

    for (XProject *held : {keep.Get(), keepBox.Get()})
        if (auto *own = dynamic_cast<CProject *>(held->AsDataUnknown()))
            own->ClearHistory(true, true);
    project->ClearHistory(true, true);
}

} // namespace kvx::test::ThumbnailFilesTest
