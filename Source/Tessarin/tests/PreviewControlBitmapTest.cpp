// The bitmap a preview control shows of a picture held in a block of bytes: pictures of every
// format fitted within 176 by 176 pixels on white, the one-pixel bitmap for bytes without a
// picture, the caller's block untouched, a chart file's stored preview, and a picture drawn
// at a point of a device context.

#include "ThumbnailPreviewFixture.h"

#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Outputs/PreviewControlBitmap.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace kvx::test::PreviewControlBitmapTest {

using namespace kvx::test::thumbnail_preview;

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

QImage filled(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

bool near(std::uint32_t colorRef, std::uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int(colorRef >> shift & 0xFF);
        const int b = int(expected >> shift & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

TEST(PreviewControlBitmap, PicturesAreFittedWithinTheBoundKeepingTheirProportions)
{
    struct Case
    {
        const char *format;
        int width, height;
        int expectedWidth, expectedHeight;
        int tolerance; ///< of the colour, for the lossy format
    };
    const Case cases[] = {
        {"PNG", 352, 176, 176, 88, 0},  // halved
        {"JPEG", 100, 300, 59, 176, 8}, // 100 × 176 / 300 = 58.67
        {"BMP", 176, 176, 176, 176, 0}, // at the bound: kept
        {"PNG", 177, 40, 176, 40, 0},   // 40 × 176 / 177 = 39.77
        {"BMP", 30, 20, 30, 20, 0},     // small: kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << c.height);
        const QByteArray block = encoded(filled(c.width, c.height, qRgb(0, 64, 255)), c.format);
        ASSERT_FALSE(block.isEmpty());
        const std::unique_ptr<CZTBitmap> bitmap = ExCreatePreviewBitmapOnHGlobal(block);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), c.expectedWidth);
        EXPECT_EQ(bitmap->GetHeight(), c.expectedHeight);
        // The picture covers the bitmap up to its right and bottom edges: no white is left.
        for (const auto &[x, y] : {std::pair{0, 0}, std::pair{c.expectedWidth - 1, 0},
                                  std::pair{0, c.expectedHeight - 1},
                                  std::pair{c.expectedWidth - 1, c.expectedHeight - 1},
                                  std::pair{c.expectedWidth / 2, c.expectedHeight / 2}})
            EXPECT_TRUE(near(bitmap->GetPixel(x, y), 0xFF4000u, c.tolerance))
                << x << "," << y << ": " << std::hex << bitmap->GetPixel(x, y);
    }
}

TEST(PreviewControlBitmap, TheSizeRuleOfThePreviewControl)
{
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {352, 176, 176, 88}, {100, 300, 59, 176}, {176, 176, 176, 176}, {176, 177, 175, 176},
        {1, 1, 1, 1},        {2000, 1, 176, 0},   {0, 50, 0, 50},        {-3, 10, 0, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        int width = -1;
        int height = -1;
        CThumbnailFit::FitPreviewControl(c.width, c.height, width, height);
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
    }
}

TEST(PreviewControlBitmap, ATransparentPictureShowsOnWhite)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(10, 10, 20, 10, QColor(255, 0, 0, 128));
        painter.fillRect(0, 25, 40, 5, QColor(0, 0, 255));
    }
    const std::unique_ptr<CZTBitmap> bitmap =
        ExCreatePreviewBitmapOnHGlobal(encoded(picture, "PNG"));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->GetWidth(), 40);
    ASSERT_EQ(bitmap->GetHeight(), 30);
    EXPECT_EQ(bitmap->GetPixel(2, 2), 0xFFFFFFu) << "clear: the white beneath";
    EXPECT_EQ(bitmap->GetPixel(38, 2), 0xFFFFFFu);
    EXPECT_TRUE(near(bitmap->GetPixel(20, 15), 0x7F7FFFu, 6))
        << "half-clear red over white is pink: " << std::hex << bitmap->GetPixel(20, 15);
    EXPECT_TRUE(near(bitmap->GetPixel(20, 28), 0xFF0000u, 6)) << "opaque blue stays blue";
}

TEST(PreviewControlBitmap, BytesWithoutAPictureGiveTheOnePixelBitmap)
{
    const QByteArray png = encoded(filled(20, 20, qRgb(0, 0, 0)), "PNG");
    const QByteArray thin = encoded(filled(2000, 1, qRgb(0, 0, 0)), "PNG");
    const struct
    {
        const char *what;
        QByteArray block;
    } cases[] = {
        {"no bytes", QByteArray()},
        {"a text", QByteArrayLiteral("no picture in these bytes")},
        {"a picture file cut short", png.left(png.size() / 2)},
        {"a picture too thin to keep a pixel of its height", thin},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CZTBitmap> bitmap = ExCreatePreviewBitmapOnHGlobal(c.block);
        ASSERT_TRUE(bitmap) << "still a bitmap";
        EXPECT_EQ(bitmap->GetWidth(), 1);
        EXPECT_EQ(bitmap->GetHeight(), 1);
    }
    EXPECT_EQ(ExCreatePreviewBitmapOnHGlobal(QByteArrayLiteral("no picture"))->GetPixel(0, 0),
              0xFFFFFFu)
        << "the white it was filled with";
}

TEST(PreviewControlBitmap, TheBlockStaysTheCallersAndUnchanged)
{
    const QByteArray file = encoded(filled(352, 176, qRgb(10, 200, 30)), "JPEG");
    std::vector<char> held(file.begin(), file.end());
    const std::vector<char> before = held;
    const QByteArray block = QByteArray::fromRawData(held.data(), qsizetype(held.size()));
    const std::unique_ptr<CZTBitmap> bitmap = ExCreatePreviewBitmapOnHGlobal(block);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 176);
    EXPECT_EQ(held, before);
    EXPECT_EQ(block.constData(), held.data()) << "the caller's bytes, not a copy of them";
    // Still valid: read again, the same bitmap.
    const std::unique_ptr<CZTBitmap> again = ExCreatePreviewBitmapOnHGlobal(block);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetImage(), bitmap->GetImage());
}

TEST(PreviewControlBitmap, AChartFilesStoredPreviewBecomesTheBitmap)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PreviewHost host;
    const QString chart = folder.filePath(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(saveOrganisation(host, 10, chart));
    CProjectFileInfo info;
    ASSERT_EQ(XGetProjectFileInfo(&info, chart.toStdWString().c_str(), CProjectFileInfo::frPreview),
              0);
    auto *stored = dynamic_cast<CPreviewImage *>(info.preview.picture.Get());
    ASSERT_TRUE(stored) << "the save stored the host's preview";
    const QByteArray kept = stored->Data();

    const std::unique_ptr<CZTBitmap> bitmap = ExCreatePreviewBitmapOnHGlobal(stored->Data());
    ASSERT_TRUE(bitmap);
    const std::unique_ptr<CZTPicture> picture = CZTPicture::FromBytes(stored->Data());
    ASSERT_TRUE(picture);
    int width = 0;
    int height = 0;
    CThumbnailFit::FitPreviewControl(picture->GetWidth(), picture->GetHeight(), width, height);
    EXPECT_EQ(bitmap->GetWidth(), width);
    EXPECT_EQ(bitmap->GetHeight(), height);
    EXPECT_LE(std::max(width, height), 176);
    EXPECT_GT(std::max(width, height), 1);
    // Every inked pixel of the bitmap stands where the chart's picture has ink.
    const QImage &drawn = picture->GetImage();
    auto pictureInkedNear = [&](int x, int y) {
        const int left = std::max(0, x * drawn.width() / width - 3);
        const int right = std::min(drawn.width(), (x + 1) * drawn.width() / width + 3);
        const int top = std::max(0, y * drawn.height() / height - 3);
        const int bottom = std::min(drawn.height(), (y + 1) * drawn.height() / height + 3);
        for (int py = top; py < bottom; ++py)
            for (int px = left; px < right; ++px)
                if ((drawn.pixel(px, py) & 0xFFFFFFu) != 0xFFFFFFu)
                    return true;
        return false;
    };
    int inked = 0;
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            if (bitmap->GetPixel(x, y) != 0xFFFFFFu) {
                ++inked;
                EXPECT_TRUE(pictureInkedNear(x, y)) << x << "," << y;
            }
    EXPECT_GT(inked, 0) << "the chart's picture is drawn";
    EXPECT_EQ(bitmap->GetPixel(width / 2, height - 1), 0xFFFFFFu) << "on the white page";
    EXPECT_EQ(stored->Data(), kept);
}

TEST(PreviewControlBitmap, APictureIsDrawnAtAPointAtItsOwnSize)
{
    QImage device(60, 40, QImage::Format_RGB32);
    device.fill(Qt::white);
    const CZTPicture picture(filled(10, 5, qRgb(255, 0, 0)));
    {
        zt::gfx::QtCanvas canvas(device);
        // A state of the caller's own, which the drawing neither follows nor changes.
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        canvas.setPageScale(2.0);
        zt::gfx::GdiDc dc(canvas);
        ExDrawImage(dc, &picture, zt::platform::Point{20, 30});
        ExDrawImage(dc, nullptr, zt::platform::Point{0, 0});
        EXPECT_EQ(canvas.pageUnit(), zt::gfx::PageUnit::Inch);
        EXPECT_EQ(canvas.pageScale(), 2.0);
        EXPECT_EQ(canvas.saveDepth(), 0);
    }
    EXPECT_EQ(device.pixel(20, 30), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(29, 34), qRgb(255, 0, 0));
    EXPECT_EQ(device.pixel(30, 34), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(29, 35), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(19, 30), qRgb(255, 255, 255));
    EXPECT_EQ(device.pixel(0, 0), qRgb(255, 255, 255)) << "nothing of the null picture";
}

} // namespace kvx::test::PreviewControlBitmapTest
