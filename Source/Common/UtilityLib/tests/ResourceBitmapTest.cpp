#include "Common/UtilityLib/ResourceBitmap.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace zt;

namespace {
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

TEST(ResourceBitmap, DecodesPictureBytes)
{
    QImage source(7, 5, QImage::Format_ARGB32);
    source.fill(qRgba(10, 20, 30, 255));
    source.setPixel(3, 2, qRgba(200, 100, 50, 255));
    for (const char *format : {"PNG", "BMP"}) {
        QByteArray bytes = encoded(source, format);
        ASSERT_FALSE(bytes.isEmpty()) << format;
        QImage image;
        ASSERT_TRUE(LoadBitmapFromResource(image, bytes.constData(), std::size_t(bytes.size())))
            << format;
        bytes.fill('\0'); // the image must not depend on the resource's memory
        EXPECT_EQ(image.size(), QSize(7, 5)) << format;
        EXPECT_EQ(image.pixel(3, 2), qRgba(200, 100, 50, 255)) << format;
        EXPECT_EQ(image.pixel(0, 0), qRgba(10, 20, 30, 255)) << format;
    }
}

TEST(ResourceBitmap, RejectsWhatIsNoPicture)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray garbage("not a picture at all");
    EXPECT_FALSE(LoadBitmapFromResource(image, garbage.constData(), std::size_t(garbage.size())));
    EXPECT_FALSE(LoadBitmapFromResource(image, nullptr, 10));
    EXPECT_FALSE(LoadBitmapFromResource(image, garbage.constData(), 0));
    const QByteArray png = encoded(image, "PNG");
    EXPECT_FALSE(LoadBitmapFromResource(image, png.constData(), std::size_t(png.size() / 3)))
        << "a cut-off picture";
    EXPECT_EQ(image.size(), QSize(2, 2)) << "left alone on failure";
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::red).rgb());
}
