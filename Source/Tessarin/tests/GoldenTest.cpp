// The golden scenes: each scene's log compared exactly with its golden log (layer order,
// shadow passes, clips, restored state) and its raster with its golden image under the
// perceptual tolerance of the test support. scripts/remake-goldens.sh remakes the goldens.

#include "Common/TestSupport/ImageCompare.h"
#include "Platform/Canvas/QtCanvas.h"
#include "goldens/GoldenScenes.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::GoldenTest {

const QString kGoldens = QStringLiteral(ZT_TEST_DATA_DIR "/goldens/");

TEST(Goldens, LogsMatchExactly)
{
    for (const auto &scene : goldens::GoldenScenes()) {
        QFile file(kGoldens + QString::fromLatin1(scene.name) + QStringLiteral(".log"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << scene.name << ": no golden log";
        const QString golden = QString::fromUtf8(file.readAll());
        const QString actual = goldens::RecordScene(scene);
        EXPECT_EQ(actual.toStdString(), golden.toStdString()) << scene.name;
    }
}

TEST(Goldens, RastersMatchPerceptually)
{
    for (const auto &scene : goldens::GoldenScenes()) {
        QImage image(scene.pixels, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(image);
            scene.draw(canvas);
        }
        QString why;
        EXPECT_TRUE(zt::test::matchesGolden(image, kGoldens + QString::fromLatin1(scene.name) +
                                                       QStringLiteral(".png"),
                                            why))
            << scene.name << ": " << why.toStdString();
    }
}

TEST(Goldens, TheComparerSeesRealChangesAndForgivesAntialiasing)
{
    QImage a(100, 60, QImage::Format_ARGB32);
    a.fill(Qt::white);
    QImage b = a;
    QImage moved = a;
    for (int x = 10; x < 90; ++x) {
        a.setPixelColor(x, 30, Qt::black);
        b.setPixelColor(x, 30, QColor(40, 40, 40)); // a slightly different shade
        moved.setPixelColor(x, 45, Qt::black);       // the line elsewhere
    }
    EXPECT_EQ(zt::test::compareImages(a, b).differing, 0);
    EXPECT_GT(zt::test::compareImages(a, moved).share(), 0.02);
    EXPECT_FALSE(zt::test::compareImages(a, a.scaled(50, 30)).sameSize);
}

} // namespace kvx::test::GoldenTest
