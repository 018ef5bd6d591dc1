// The player: shapes, clips, text and pictures land where the header's bounds map them, the
// raster operations of a transparent picture compose it, and records a reader would refuse
// stop the playback with their status and index.

#include "EmfSamples.h"

#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfWriter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace kvx::test::EmfPlayerTest {

using namespace zt::emf;

/// The file played 1:1 onto a white image of the size, its bounds fixed to that size.
QImage Played(EmfWriter &w, int width, int height)
{
    w.setBounds({0, 0, width - 1, height - 1});
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const EmfPlayResult result = EmfPlayer::play(w.finish(), painter, QRectF(0, 0, width, height));
    EXPECT_TRUE(result.ok()) << emfStatusName(result.status) << " at record " << result.record;
    return image;
}

TEST(EmfPlayer, FillsAndStrokesWhereTheRecordsSay)
{
    EmfWriter w;
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(255, 0, 0), 0});
    w.rectangle({10, 10, 30, 30});
    w.selectPen({PS_SOLID, {1, 0}, RGB(0, 0, 255)});
    w.moveTo({40, 5});
    w.lineTo({40, 35});
    const QImage image = Played(w, 50, 40);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 20).blue(), 255);
    EXPECT_LT(image.pixelColor(40, 20).red(), 128);
}

TEST(EmfPlayer, ScalesTheBoundsOntoTheTarget)
{
    EmfWriter w;
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(0, 0, 0), 0});
    w.rectangle({0, 0, 10, 10});
    w.setBounds({0, 0, 19, 19});
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ASSERT_TRUE(EmfPlayer::play(w.finish(), painter, QRectF(0, 0, 40, 40)).ok());
    painter.end();
    EXPECT_EQ(image.pixelColor(18, 18), QColor(Qt::black)) << "twice the size";
    EXPECT_EQ(image.pixelColor(22, 22), QColor(Qt::white));
}

TEST(EmfPlayer, ClipsByPathAndRectangleAndRestoresTheClip)
{
    EmfWriter w;
    w.saveDC();
    w.intersectClipRect({0, 0, 20, 40});
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(0, 0, 0), 0});
    w.rectangle({0, 0, 40, 20});
    w.restoreDC();
    w.selectBrush({BS_SOLID, RGB(0, 200, 0), 0});
    w.rectangle({0, 25, 40, 40});
    const QImage image = Played(w, 40, 40);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white)) << "clipped away";
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 200, 0)) << "after the restore no clip";
}

TEST(EmfPlayer, DrawsTextAtItsReferencePoint)
{
    EmfWriter w;
    LOGFONTW font;
    font.lfHeight = -24;
    font.setFaceName(QStringLiteral("DejaVu Sans"));
    w.selectFont(font);
    w.setBkMode(TRANSPARENT);
    w.setTextAlign(TA_BASELINE);
    w.setTextColor(RGB(0, 0, 0));
    w.extTextOutW({60, 40}, QStringLiteral("HHH"), {16, 16, 16}, {60, 20, 108, 44});
    const QImage image = Played(w, 120, 60);
    int dark = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool isDark = qGray(image.pixel(x, y)) < 128;
            const bool inside = x >= 58 && x < 112 && y >= 18 && y <= 42;
            dark += isDark && inside;
            outside += isDark && !inside;
        }
    EXPECT_GT(dark, 60);
    EXPECT_EQ(outside, 0);
}

/// Dark pixels of a line of text `height` logical units high (negative: the em), drawn with
/// the background mode given, the picture played `scale` times its size.
int DarkPixelsOfText(int height, uint32_t bkMode, double scale)
{
    EmfWriter w;
    LOGFONTW font;
    font.lfHeight = height;
    font.setFaceName(QStringLiteral("DejaVu Sans"));
    w.selectFont(font);
    w.setBkMode(bkMode);
    w.setBkColor(RGB(0, 0, 0));
    w.setTextAlign(TA_BASELINE);
    w.setTextColor(RGB(0, 0, 0));
    w.extTextOutW({10, 60}, QStringLiteral("HHHHHH"), {}, {0, 0, 0, 0});
    w.setBounds({0, 0, 199, 79});
    const int width = int(200 * scale), imageHeight = int(80 * scale);
    QImage image(width, imageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    EXPECT_TRUE(EmfPlayer::play(w.finish(), painter, QRectF(0, 0, width, imageHeight)).ok());
    painter.end();
    int dark = 0;
    for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < width; ++x)
            dark += qGray(image.pixel(x, y)) < 250;
    return dark;
}

TEST(EmfPlayer, TextUnderAPixelHighIsNotDrawnButItsBackgroundIs)
{
    struct Case
    {
        int height;
        uint32_t bkMode;
        double scale;
        bool drawn;
    } const cases[] = {
        {-40, TRANSPARENT, 1.0, true},   // a readable line
        {-40, TRANSPARENT, 0.05, true},  // two pixels high: still drawn
        {-40, TRANSPARENT, 0.02, false}, // under a pixel: nothing
        {-40, OPAQUE, 0.02, true},       // under a pixel, its opaque background stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(DarkPixelsOfText(c.height, c.bkMode, c.scale) > 0, c.drawn)
            << c.height << " at " << c.scale;
}

TEST(EmfPlayer, ComposesATransparentPictureFromItsMaskAndColours)
{
    EmfWriter w;
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(0, 200, 0), 0});
    w.rectangle({0, 0, 200, 60});
    const auto &samples = EmfSamples::Samples();
    const auto picture = std::find_if(samples.begin(), samples.end(),
                                      [](const auto &s) { return QByteArray(s.name) == "picture"; });
    ASSERT_NE(picture, samples.end());
    picture->draw(w);
    const QImage image = Played(w, 200, 60);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 0, 0)) << "the opaque picture";
    EXPECT_EQ(image.pixelColor(50, 35), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(90, 20), QColor(255, 0, 0)) << "an opaque part of the other";
    EXPECT_EQ(image.pixelColor(120, 35), QColor(0, 200, 0)) << "its transparent part";
}

TEST(EmfPlayer, StopsAtARecordItCannotUse)
{
    auto words = [](std::initializer_list<uint32_t> list) {
        QByteArray out;
        EmfOutStream stream(out);
        for (uint32_t w : list)
            stream.u32(w);
        return out;
    };
    struct Case
    {
        const char *what;
        std::vector<EmfRecord> records;
        EmfStatus status;
        int index;
    };
    const Case cases[] = {
        {"select of no object", {{EMR_SAVEDC, {}}, {EMR_SELECTOBJECT, words({3})}},
         EmfStatus::BadObjectIndex, 1},
        {"restore without save", {{EMR_RESTOREDC, words({uint32_t(-1)})}}, EmfStatus::BadSaveDepth, 0},
        {"transform not finite",
         {{EMR_SETWORLDTRANSFORM, words({0x7FC00000u, 0, 0, 0x3F800000u, 0, 0})}},
         EmfStatus::BadRecordData, 0},
    };
    for (const Case &c : cases) {
        // Played without the reader, which would refuse the first two already.
        EmfReadResult metafile;
        metafile.status = EmfStatus::Ok;
        metafile.header.nHandles = 2;
        metafile.header.rclBounds = {0, 0, 9, 9};
        metafile.records = c.records;
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const EmfPlayResult result = EmfPlayer::play(metafile, painter, QRectF(0, 0, 10, 10));
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.record, c.index) << c.what;
    }
}

TEST(EmfPlayer, PlaysEverySample)
{
    for (const auto &sample : EmfSamples::Samples()) {
        QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        const EmfPlayResult result =
            EmfPlayer::play(EmfSamples::Write(sample), painter, QRectF(0, 0, 320, 200));
        EXPECT_TRUE(result.ok()) << sample.name << ": " << emfStatusName(result.status);
    }
}

} // namespace kvx::test::EmfPlayerTest
