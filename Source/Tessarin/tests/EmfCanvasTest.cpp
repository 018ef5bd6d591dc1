// The metafile canvas: every golden scene (a generated organisation's chart page among them)
// recorded as a metafile, played back by EmfPlayer, looks like QtCanvas's drawing of it under
// the perceptual comparison; each file passes emf2svg-conv; the header's bounds cover what
// was drawn; link comments pass through.

#include "Common/Emf/EmfLinkComment.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "goldens/GoldenScenes.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::EmfCanvasTest {

using namespace zt::emf;

QImage WhiteImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

/// The scene recorded by the metafile canvas, its bounds the scene's whole area.
QByteArray Recorded(const goldens::CGoldenScene &scene)
{
    kvx::EmfCanvas canvas(96, 96, scene.pixels.width(), scene.pixels.height());
    scene.draw(canvas);
    canvas.writer().setBounds({0, 0, scene.pixels.width() - 1, scene.pixels.height() - 1});
    return canvas.finish();
}

/// The share of pixels that may differ beyond the comparer's threshold. Translucent shadows
/// are mixed with white in a metafile instead of blended with what lies below, and dashes
/// start their pattern where the pen does rather than per band: the scenes of many
/// overlapping shadows and dashed lines differ most.
double AllowedShare(const char *scene)
{
    const QByteArray name(scene);
    if (name == "box-styles")
        return 0.08;
    if (name == "styled-lines" || name == "metafile-lines")
        return 0.04;
    // Thin frames and symbol fills at fractional pixel places: their edges are smoothed
    // differently (the colours inside agree).
    if (name == "legends" || name == "free-objects")
        return 0.06;
    return 0.02;
}

/// Every golden scene, the turned texts among them.
std::vector<goldens::CGoldenScene> AllScenes()
{
    std::vector<goldens::CGoldenScene> all = goldens::GoldenScenes();
    for (const auto &scene : goldens::TurnedTextScenes())
        all.push_back(scene);
    return all;
}

TEST(EmfCanvas, EveryScenePlaysBackLikeTheScreenDrawsIt)
{
    for (const auto &scene : AllScenes()) {
        QImage screen = WhiteImage(scene.pixels);
        {
            zt::gfx::QtCanvas canvas(screen);
            scene.draw(canvas);
        }
        const QByteArray file = Recorded(scene);
        const EmfReadResult read = EmfReader::read(file);
        ASSERT_TRUE(read.ok()) << scene.name << ": " << emfStatusName(read.status) << " at "
                               << read.offset;
        QImage played = WhiteImage(scene.pixels);
        {
            QPainter painter(&played);
            const EmfPlayResult result =
                EmfPlayer::play(read, painter, QRectF(QPointF(0, 0), QSizeF(scene.pixels)));
            ASSERT_TRUE(result.ok()) << scene.name << ": " << emfStatusName(result.status)
                                     << " at record " << result.record;
        }
        const zt::test::ImageDifference difference = zt::test::compareImages(played, screen);
        if (qEnvironmentVariableIsSet("ZT_DUMP_EMF")) {
            played.save(QStringLiteral("/tmp/emf-%1-played.png").arg(scene.name));
            screen.save(QStringLiteral("/tmp/emf-%1-screen.png").arg(scene.name));
        }
        EXPECT_TRUE(difference.sameSize);
        EXPECT_LT(difference.share(), AllowedShare(scene.name))
            << scene.name << ": " << difference.differing << " of " << difference.total
            << " pixels differ";
        // And the comparison sees a drawing that is not there.
        EXPECT_GT(zt::test::compareImages(WhiteImage(scene.pixels), screen).share(), 0.003)
            << scene.name;
    }
}

TEST(EmfCanvas, EmfToSvgConvertsEveryScene)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (tool.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed (scripts/install-deps.sh installs it)";
    const QString folder = zt::test::makeTempFolder();
    for (const auto &scene : AllScenes()) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(scene.name);
        ASSERT_TRUE(zt::test::writeFile(path + QStringLiteral(".emf"), Recorded(scene)));
        QProcess process;
        process.start(tool, {QStringLiteral("-i"), path + QStringLiteral(".emf"),
                             QStringLiteral("-o"), path + QStringLiteral(".svg")});
        ASSERT_TRUE(process.waitForFinished(60000)) << scene.name;
        EXPECT_EQ(process.exitCode(), 0)
            << scene.name << ": " << process.readAllStandardError().toStdString();
        EXPECT_TRUE(zt::test::readFile(path + QStringLiteral(".svg")).contains("<svg")) << scene.name;
    }
}

TEST(EmfCanvas, TheHeaderBoundsCoverWhatWasDrawnInDevicePixels)
{
    kvx::EmfCanvas canvas(96, 96, 400, 300);
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    canvas.fillRectangle(zt::gfx::Brush::solid(zt::gfx::Color::fromArgb(255, 0, 0, 0)),
                         {1.0, 0.5, 1.0, 0.25});
    const EmfReadResult read = EmfReader::read(canvas.finish());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.header.rclBounds, (RECTL{96, 48, 192, 72}));
    EXPECT_EQ(read.header.szlDevice, (SIZEL{400, 300}));
    // The frame is the same area in 0.01 mm.
    EXPECT_NEAR(read.header.rclFrame.left, 2540, 30);
    EXPECT_NEAR(read.header.rclFrame.right, 2 * 2540, 60);
}

TEST(EmfCanvas, LinkCommentsAndClipsAreRecorded)
{
    kvx::EmfCanvas canvas(96, 96, 100, 100);
    const EmfLink link{EmfLink::Inner, 0.1, 0.1, 0.5, 0.5, QStringLiteral("sbi::-7")};
    canvas.addComment(EmfLinkComment::encode(link));
    canvas.setClip(zt::gfx::RectF{10, 10, 20, 20}, zt::gfx::CombineMode::Replace);
    canvas.fillRectangle(zt::gfx::Brush::solid(zt::gfx::Color::fromArgb(255, 0, 0, 255)),
                         {0, 0, 100, 100});
    // Changes of the transform leave the clip as it is: it is not written again.
    canvas.prependTranslation(1, 0);
    canvas.prependTranslation(-1, 0);
    canvas.fillRectangle(zt::gfx::Brush::solid(zt::gfx::Color::fromArgb(255, 0, 0, 255)),
                         {0, 0, 100, 100});
    canvas.resetClip();
    canvas.fillRectangle(zt::gfx::Brush::solid(zt::gfx::Color::fromArgb(255, 255, 0, 0)),
                         {50, 50, 10, 10});
    const EmfReadResult read = EmfReader::read(canvas.finish());
    ASSERT_TRUE(read.ok());
    int comments = 0;
    for (const EmfRecord &r : read.records) {
        if (r.iType != EMR_GDICOMMENT)
            continue;
        ++comments;
        const auto back = EmfLinkComment::decode(QByteArrayView(r.data).sliced(4));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, link);
    }
    EXPECT_EQ(comments, 1);
    const auto count = [&read](uint32_t type) {
        return std::count_if(read.records.begin(), read.records.end(),
                             [type](const EmfRecord &r) { return r.iType == type; });
    };
    EXPECT_EQ(count(EMR_SAVEDC), 1);
    EXPECT_EQ(count(EMR_RESTOREDC), 1);
    EXPECT_EQ(count(EMR_SELECTCLIPPATH), 1);
    QImage played = WhiteImage({100, 100});
    QPainter painter(&played);
    EmfReadResult full = read;
    full.header.rclBounds = {0, 0, 99, 99};
    ASSERT_TRUE(EmfPlayer::play(full, painter, QRectF(0, 0, 100, 100)).ok());
    painter.end();
    EXPECT_EQ(played.pixelColor(20, 20), QColor(0, 0, 255));
    EXPECT_EQ(played.pixelColor(40, 40), QColor(Qt::white)) << "clipped";
    EXPECT_EQ(played.pixelColor(55, 55), QColor(255, 0, 0)) << "after the clip was reset";
}

} // namespace kvx::test::EmfCanvasTest
