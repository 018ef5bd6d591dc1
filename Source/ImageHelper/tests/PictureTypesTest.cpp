#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ImgTypes.h"
#include "ImageHelper/PictureCodec_p.h"
#include "PictureFixtures.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <atomic>

using namespace zt;
using namespace zt::test;

TEST(PictureTypes, TypeOfFileNames)
{
    struct Case
    {
        const char *name;
        EImgType type;
        bool convert;
    };
    const Case cases[] = {
        {"PHOTO.JPEG", eImgJpeg, false},
        {"photo.jpe", eImgUnknown, false},
        {"/a/b.c/pic.Tif", eImgTiff, false},
        {"C:\\pics\\logo.PCX", eImgPcx, true},
        {"/x/scan.tga", eImgTga, true},
        {"/folder.png/noextension", eImgUnknown, false},
        {"drawing.emf", eImgEmf, false},
        {"icon.dib", eImgBmp, false},
        {"", eImgUnknown, false},
    };
    for (const Case &c : cases) {
        bool convert = !c.convert;
        EXPECT_EQ(CXImgConverter::typeOfFileName(c.name, &convert), c.type) << c.name;
        EXPECT_EQ(convert, c.convert) << c.name;
    }
    bool convert = false;
    EXPECT_EQ(CXImgConverter::typeOfUrl("http://h/p/a%20b.pcx?x=1.png#y.gif", &convert), eImgPcx);
    EXPECT_TRUE(convert);
    EXPECT_EQ(CXImgConverter::typeOfUrl("https://h/dir.png/", &convert), eImgUnknown);
}

TEST(PictureTypes, ExtensionsOfTypes)
{
    QString ext, ext2;
    EXPECT_TRUE(CXImgConverter::getExtForImg(eImgIco, ext, ext2));
    EXPECT_EQ(ext, ".ico");
    EXPECT_TRUE(ext2.isEmpty());
    EXPECT_TRUE(CXImgConverter::getExtForImg(eImgJpeg, ext, ext2));
    EXPECT_EQ(ext, ".jpg");
    EXPECT_EQ(ext2, ".jpeg");
    EXPECT_TRUE(CXImgConverter::getExtForImg(eImgUnknown, ext, ext2));
    EXPECT_TRUE(ext.isEmpty() && ext2.isEmpty());
    ext = "junk";
    EXPECT_FALSE(CXImgConverter::getExtForImg(12, ext, ext2));
    EXPECT_TRUE(ext.isEmpty() && ext2.isEmpty());
    EXPECT_FALSE(CXImgConverter::getExtForImg(-1, ext, ext2));
}

TEST(PictureTypes, EncoderChoice)
{
    struct Case
    {
        int type;
        QByteArray format;
        EImgType written;
    };
    const Case cases[] =
        {
            {eImgPng, "png", eImgPng},       {eImgBmp, "bmp", eImgBmp},
            {eImgTiff, "tiff", eImgTiff},    {eImgJpeg, "jpeg", eImgJpeg},
            {eImgIco, "jpeg", eImgJpeg},     // no MIME type: first fall-back
            {eImgUnknown, "jpeg", eImgJpeg}, // likewise
            {eImgGif, "jpeg", eImgJpeg},     // Qt writes no GIF
            {eImgEmf, "jpeg", eImgJpeg},     // nothing writes EMF
        };
    for (const Case &c : cases) {
        QByteArray format = "junk";
        EImgType written = eImgUnknown;
        EXPECT_TRUE(CXImgConverter::getEncoderCLSID(c.type, format, &written)) << c.type;
        EXPECT_EQ(format, c.format) << c.type;
        EXPECT_EQ(written, c.written) << c.type;
    }
    EXPECT_GE(CXImgConverter::encoderIndex("image/png"), 0);
    EXPECT_EQ(CXImgConverter::encoderIndex("image/x-emf"), -1);
}

TEST(PictureTypes, ThumbnailsAreSqueezedToTheBox)
{
    const QString folder = makeTempFolder();
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::green);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            wide.setPixel(x, y, qRgb(255, 0, 0)); // left quarter red
    ASSERT_TRUE(wide.save(folder + "/wide.png"));
    const QImage thumb = CXImgConverter::makeThumbnail(folder + "/wide.png", 64, 64);
    ASSERT_EQ(thumb.size(), QSize(64, 64));
    EXPECT_TRUE(near(thumb.pixel(4, 32), qRgb(255, 0, 0)));  // still a quarter red
    EXPECT_TRUE(near(thumb.pixel(40, 32), qRgb(0, 255, 0))); // the rest green
    EXPECT_TRUE(CXImgConverter::makeThumbnail(folder + "/missing.png", 64, 64).isNull());
    EXPECT_TRUE(CXImgConverter::makeThumbnail(folder + "/wide.png", 0, 64).isNull());
}

TEST(PictureTypes, PcxFilesAreDrawnThroughJpeg)
{
    const QString folder = makeTempFolder();
    ASSERT_TRUE(writeFile(folder + "/bars.pcx", makePcx8(70)));
    CXImgConverter converter;
    ASSERT_TRUE(converter.convertFile(folder + "/bars.pcx"));
    ASSERT_NE(converter.result(), nullptr);
    EXPECT_TRUE(converter.result()->bytes().startsWith("\xFF\xD8")); // JPEG
    CXImgConvHelper helper(folder + "/bars.pcx");
    ASSERT_TRUE(helper.isOk());
    const QImage *image = helper.getImg();
    EXPECT_EQ(image->size(), QSize(70, 16));
    EXPECT_TRUE(near(image->pixel(35, 2), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(image->pixel(35, 13), qRgb(0, 0, 255)));

    // Not a PCX picture: an empty result, and nothing to draw.
    ASSERT_TRUE(writeFile(folder + "/fake.pcx", QByteArray("not a picture at all")));
    ASSERT_TRUE(converter.convertFile(folder + "/fake.pcx"));
    EXPECT_EQ(converter.result()->size(), 0);
    EXPECT_FALSE(CXImgConvHelper(folder + "/fake.pcx").isOk());
    EXPECT_FALSE(converter.convertFile(folder + "/x.png")); // needs no conversion
}

TEST(PictureTypes, TruncatedPcxIsRefused)
{
    const QByteArray whole = makePcx8(70);
    for (int cut : {0, 100, 128, 131, int(whole.size()) - 769, int(whole.size()) - 1})
        EXPECT_TRUE(detail::readPcx(whole.left(cut)).isNull()) << cut;
    EXPECT_FALSE(detail::readPcx(whole).isNull());
}

TEST(PictureTypes, TgaFilesAreRead)
{
    const QString folder = makeTempFolder();
    ASSERT_TRUE(writeFile(folder + "/sky.tga", makeTga(8, 4, qRgb(10, 100, 200))));
    CXImgConvHelper helper(folder + "/sky.tga");
    ASSERT_TRUE(helper.isOk());
    EXPECT_EQ(helper.getImg()->size(), QSize(8, 4));
    EXPECT_TRUE(near(helper.getImg()->pixel(4, 2), qRgb(10, 100, 200)));
}

TEST(PictureTypes, MetafilesAreDrawnThroughSvg)
{
    const QImage image = detail::renderMetafile(makeEmf(0x0000FF00)); // green
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(100, 50));
    EXPECT_TRUE(near(image.pixel(50, 25), qRgb(0, 255, 0))) << std::hex << image.pixel(50, 25);
    // About 1.04 by 0.52 inches at 96 dots per inch.
    EXPECT_NEAR(image.width() / (image.dotsPerMeterX() * 0.0254), 100 / 96.0, 0.01);
}

TEST(PictureTypes, WindowsMetafilesAreDrawnThroughSvg)
{
    const QByteArray wmf = makeWmf(0x00FF0000); // blue
    EXPECT_TRUE(detail::looksLikeWmf(wmf));
    EXPECT_FALSE(detail::looksLikeEmf(wmf));
    const QImage image = detail::renderMetafile(wmf);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 100, 2);
    EXPECT_NEAR(image.height(), 50, 2);
    EXPECT_TRUE(near(image.pixel(image.width() / 2, image.height() / 2), qRgb(0, 0, 255)))
        << std::hex << image.pixel(image.width() / 2, image.height() / 2);
    // Cut inside the headers: nothing; cut inside the records: whatever is left, never a
    // read past the end (the sanitizer build checks that).
    for (int cut : {10, 22, 40})
        EXPECT_TRUE(detail::renderMetafile(wmf.left(cut)).isNull()) << cut;
    detail::renderMetafile(wmf.left(wmf.size() - 6));
}

TEST(PictureTypes, WindowsMetafileTextsWithMarkupCharactersAreDrawn)
{
    // The drawing goes through SVG: a text holding "<", ">" or "&" must not spoil it.
    for (const char *text : {"Sales", "<built>", "R&D", "a < b & c > d", "\"quoted\" 'too'"}) {
        const QImage image = detail::renderMetafile(makeWmf(0x00FF0000, QByteArray(text)));
        ASSERT_FALSE(image.isNull()) << text;
        EXPECT_TRUE(near(image.pixel(image.width() / 2, image.height() - 2), qRgb(0, 0, 255)))
            << text;
    }
}

TEST(PictureTypes, AWindowsMetafileClaimingARecordLargerThanItselfIsRefused)
{
    // The largest record (in 16-bit words) sits 12 bytes into the header, behind the 22-byte
    // placeable header. A claim beyond the file made the metafile library allocate gigabytes.
    const QByteArray wmf = makeWmf();
    const int largestAt = 22 + 12;
    const struct
    {
        uint32_t words;
        bool drawn;
        const char *why;
    } rows[] = {
        {8, true, "as written"},
        {uint32_t(wmf.size() - 22) / 2, true, "as large as the file"},
        {uint32_t(wmf.size() - 22) / 2 + 1, false, "larger than the file"},
        {0x44444444u, false, "gigabytes"},
        {2, false, "smaller than a record header"},
    };
    for (const auto &row : rows) {
        QByteArray patched = wmf;
        qToLittleEndian(row.words, patched.data() + largestAt);
        int status = -1;
        const QImage image = detail::decodePicture(patched, eImgWmf, &status);
        EXPECT_EQ(!image.isNull(), row.drawn) << row.why;
        EXPECT_EQ(status, row.drawn ? int(eStatusOk) : int(eStatusUnknownImageFormat)) << row.why;
    }
}

TEST(PictureTypes, AMetafileDescriptionOutsideTheFileIsRefused)
{
    // The description's count of characters sits 60 bytes into the header, its offset 64; the
    // metafile library reads both texts without bounds.
    const QString description = QString::fromLatin1("Zentrel\0Charts\0\0", 16);
    const QByteArray emf = makeEmf(0x0000FF00, description);
    const uint32_t size = uint32_t(emf.size());
    const struct
    {
        uint32_t characters;
        uint32_t offset;
        bool drawn;
        const char *why;
    } rows[] = {
        {16, 108, true, "as written"},
        {0, 0, true, "no description"},
        {0, 108, true, "texts read up to their terminators"},
        {0, size, false, "at the end of the file"},
        {0, 0x7FFFFFF0u, false, "far behind the file"},
        {16, size - 20, false, "the first text running past the end"},
        {(size - 108) / 2, 108, false, "the second text running past the end"},
        {0x40000000u, 108, false, "a gigabyte of characters"},
    };
    for (const auto &row : rows) {
        QByteArray patched = emf;
        qToLittleEndian(row.characters, patched.data() + 60);
        qToLittleEndian(row.offset, patched.data() + 64);
        int status = -1;
        const QImage image = detail::decodePicture(patched, eImgEmf, &status);
        EXPECT_EQ(!image.isNull(), row.drawn) << row.why;
        EXPECT_EQ(status, row.drawn ? int(eStatusOk) : int(eStatusUnknownImageFormat)) << row.why;
        if (row.drawn) {
            EXPECT_TRUE(near(image.pixel(50, 25), qRgb(0, 255, 0))) << row.why;
        }
    }
}

TEST(PictureTypes, RunLengthTgaIsRead)
{
    const QImage image = detail::readTga(makeRleTga(5, qRgb(200, 0, 0), qRgb(0, 0, 200)));
    ASSERT_EQ(image.size(), QSize(5, 2));
    EXPECT_EQ(image.pixel(4, 0), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 200));
    const QByteArray whole = makeRleTga(5, qRgb(1, 2, 3), qRgb(4, 5, 6));
    for (int cut : {0, 17, 18, 21, int(whole.size()) - 1})
        EXPECT_TRUE(detail::readTga(whole.left(cut)).isNull()) << cut;
}

TEST(PictureTypes, StreamConversionNeverMislabelsBytes)
{
    struct Case
    {
        QByteArray bytes;
        int type;
        bool converts;
        const char *why;
    };
    const Case cases[] = {
        {makeEmf(), eImgEmf, true, "a real metafile"},
        {makeWmf(), eImgEmf, true, "the metafile reader takes WMF too"},
        {encoded("jpeg", 10, 10, Qt::red), eImgEmf, false, "JPEG bytes called EMF"},
        {makePcx8(16), eImgPcx, true, "a real PCX"},
        {encoded("png", 10, 10, Qt::red), eImgPcx, false, "PNG bytes called PCX"},
        {makeTga(4, 4, qRgb(1, 2, 3)), eImgTga, true, "a real TGA"},
        {makeEmf(), eImgTga, false, "a metafile called TGA"},
        {encoded("png", 10, 10, Qt::red), eImgPng, false, "PNG needs no conversion"},
        {QByteArray(), eImgEmf, false, "nothing at all"},
    };
    for (const Case &c : cases) {
        platform::MemoryStream input(c.bytes);
        platform::MemoryStream output;
        CXImgConverter converter;
        EXPECT_EQ(converter.convertStream(input, output, c.type), c.converts) << c.why;
        if (c.converts) {
            EXPECT_EQ(formatOf(output.bytes()), QByteArray("jpeg")) << c.why;
        } else {
            EXPECT_EQ(output.size(), 0) << c.why;
        }
    }
}

TEST(PictureTypes, SavingBitmapsAndIcons)
{
    const QString folder = makeTempFolder();
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(g_fnSaveBitmap(image, folder + "/y.png", eImgPng));
    QImageReader reader(folder + "/y.png");
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(20, 10));
    EXPECT_FALSE(g_fnSaveBitmap(QImage(), folder + "/n.png", eImgPng));
    EXPECT_FALSE(g_fnSaveBitmap(image, QString(), eImgPng));

    // Each type in its own format or not at all: GIF by our own writer, nothing for a type
    // without a writer (and an old file of that name left as it was).
    QImage few(33, 7, QImage::Format_ARGB32);
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x)
            few.setPixel(x, y, (x + y) % 3 == 0 ? qRgb(200, 10, 30) : x % 2 ? qRgb(0, 0, 0)
                                                                           : qRgb(250, 250, 250));
    ASSERT_TRUE(g_fnSaveBitmap(few, folder + "/few.gif", eImgGif));
    QImageReader gif(folder + "/few.gif");
    EXPECT_EQ(gif.format(), QByteArray("gif"));
    const QImage back = gif.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), few.size());
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), few.pixel(x, y)) << x << "," << y << ": three colours kept";
    QImage many(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < many.height(); ++y)
        for (int x = 0; x < many.width(); ++x)
            many.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    ASSERT_TRUE(g_fnSaveBitmap(many, folder + "/many.gif", eImgGif));
    EXPECT_EQ(QImageReader(folder + "/many.gif").read().size(), many.size());
    ASSERT_TRUE(writeFile(folder + "/p.emf", "old"));
    EXPECT_FALSE(g_fnSaveBitmap(image, folder + "/p.emf", eImgEmf));
    EXPECT_EQ(readFile(folder + "/p.emf"), QByteArray("old"));
    EXPECT_FALSE(g_fnSaveBitmap(image, folder + "/p.ico", eImgIco));
    EXPECT_FALSE(QFile::exists(folder + "/p.ico"));

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QImage bitmap;
    ASSERT_TRUE(g_fnIconToBitmap(QIcon(pixmap), bitmap, 0xFF0000FF));
    EXPECT_EQ(bitmap.size(), QSize(16, 16));
    EXPECT_EQ(bitmap.pixel(8, 8), qRgb(0, 0, 255)); // the background shows through
    EXPECT_FALSE(g_fnIconToBitmap(QIcon(), bitmap, 0));
}

namespace {

/// Puts the picture pixel limit back to its default when a test ends.
struct PixelLimitGuard
{
    ~PixelLimitGuard() { setMaxPicturePixels(0); }
};

/// The PCX header found by fuzzing: 32768 by 32768 pixels, 1 bit, zero planes, 4096 bytes
/// a line, and nothing behind the header.
QByteArray zeroPlanePcxBomb()
{
    return QByteArray::fromHex("0a05010100000000ff7fff7f") + QByteArray(54, '\0') +
           QByteArray::fromHex("0010") + QByteArray(60, '\0');
}

/// A PCX header of `width` by `height` pixels in 1 bit and `planes` planes, each line one
/// run of zero bytes.
QByteArray smallPlanarPcx(int width, int height, int planes)
{
    QByteArray b(128, '\0');
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 1;
    b[8] = char(width - 1);
    b[10] = char(height - 1);
    b[65] = char(planes);
    b[66] = 2; // bytes a line
    for (int row = 0; row < height * std::max(planes, 1); ++row)
        b.append("\xC2\x00", 2);
    return b;
}

/// A header-only picture: 24-bit bitmap or TGA announcing `width` by `height` pixels.
QByteArray bitmapHeader(int32_t width, int32_t height, uint16_t bits)
{
    QByteArray b("BM");
    put32(b, 54 + 64);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(height));
    put16(b, 1);
    put16(b, bits);
    for (int i = 0; i < 6; ++i)
        put32(b, 0);
    return b + QByteArray(64, '\0');
}

QByteArray tgaHeader(int width, int height)
{
    QByteArray b = makeTga(1, 1, qRgb(0, 0, 0)).left(18);
    b[12] = char(width & 0xFF);
    b[13] = char(width >> 8);
    b[14] = char(height & 0xFF);
    b[15] = char(height >> 8);
    return b + QByteArray(64, '\0');
}

} // namespace

TEST(PictureTypes, ZeroPlanePcxIsRefused)
{
    const QByteArray bomb = zeroPlanePcxBomb();
    ASSERT_EQ(bomb.size(), 128);
    ASSERT_TRUE(detail::looksLikePcx(bomb));
    EXPECT_TRUE(detail::readPcx(bomb).isNull());
    int status = eStatusOk;
    EXPECT_TRUE(detail::decodePicture(bomb, eImgPcx, &status).isNull());
    EXPECT_EQ(status, eStatusUnknownImageFormat);

    // Small as well: zero planes announce a picture without any pixels.
    EXPECT_TRUE(detail::readPcx(smallPlanarPcx(16, 4, 0)).isNull());
    EXPECT_EQ(detail::readPcx(smallPlanarPcx(16, 4, 2)).size(), QSize(16, 4));
}

TEST(PictureTypes, HeadersBeyondThePixelLimitAreRefused)
{
    PixelLimitGuard guard;
    EXPECT_EQ(maxPicturePixels(), DefaultMaxPicturePixels);
    EXPECT_EQ(DefaultMaxPicturePixels, int64_t(256) * 1024 * 1024);

    // Within the readers' side limits but above the default pixel count.
    const std::pair<QByteArray, int> bombs[] = {{tgaHeader(20000, 13500), eImgTga},
                                                {bitmapHeader(20000, 20000, 1), eImgBmp}};
    for (const auto &[bomb, typeHint] : bombs) {
        int status = eStatusOk;
        EXPECT_TRUE(detail::decodePicture(bomb, typeHint, &status).isNull()) << typeHint;
        EXPECT_EQ(status, eStatusUnknownImageFormat);
    }

    struct Case
    {
        QByteArray bytes;
        int typeHint;
        int64_t pixels;
        const char *why;
    };
    const Case cases[] = {
        {makePcx8(8), eImgPcx, 8 * 16, "PCX"},
        {makeTga(8, 4, qRgb(10, 100, 200)), eImgTga, 8 * 4, "TGA"},
        {makeRleTga(5, qRgb(200, 0, 0), qRgb(0, 0, 200)), eImgTga, 5 * 2, "run-length TGA"},
        {encoded("bmp", 8, 4, Qt::red), eImgBmp, 8 * 4, "bitmap"},
        {encoded("png", 8, 4, Qt::red), eImgPng, 8 * 4, "any format read through Qt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        setMaxPicturePixels(c.pixels);
        EXPECT_FALSE(detail::decodePicture(c.bytes, c.typeHint).isNull()) << "at the limit";
        setMaxPicturePixels(c.pixels - 1);
        int status = eStatusOk;
        EXPECT_TRUE(detail::decodePicture(c.bytes, c.typeHint, &status).isNull());
        EXPECT_EQ(status, eStatusUnknownImageFormat);
    }
    setMaxPicturePixels(-5);
    EXPECT_EQ(maxPicturePixels(), DefaultMaxPicturePixels) << "no limit below one pixel";
}

// The largest single allocation while a decoder runs, seen through the sanitizer's
// allocation hooks (only there: the hooks cannot be had from the plain allocator).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *))
    __attribute__((weak));

namespace {

std::atomic<size_t> g_largestAllocation{0};
std::atomic<bool> g_watchingAllocations{false};

void pictureTypesMallocHook(const volatile void *, size_t size)
{
    if (g_watchingAllocations.load(std::memory_order_relaxed)) {
        size_t seen = g_largestAllocation.load(std::memory_order_relaxed);
        while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
}

void pictureTypesFreeHook(const volatile void *)
{}

/// The largest block allocated while `run` ran; -1 without the sanitizer's hooks (`run` runs
/// either way).
template <typename Run> int64_t largestAllocationDuring(Run run)
{
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks &&
                               __sanitizer_install_malloc_and_free_hooks(pictureTypesMallocHook,
                                                                         pictureTypesFreeHook) != 0;
    if (!hooked) {
        run();
        return -1;
    }
    g_largestAllocation = 0;
    g_watchingAllocations = true;
    run();
    g_watchingAllocations = false;
    return int64_t(g_largestAllocation.load());
}

} // namespace

TEST(PictureTypes, HeadersWhoseDataCannotHoldThePicturesAreRefusedBeforeAllocating)
{
    PixelLimitGuard guard;
    // 16,384 x 16,384 pixels of 32 bits is the default pixel limit exactly: 1 GiB.
    QByteArray tga = tgaHeader(16384, 16384).left(18);
    tga[16] = 32;
    QByteArray rleTga = tga;
    rleTga[2] = 10;
    tga.append('\0');
    rleTga.append(QByteArray(100, '\x7F'));
    struct Case
    {
        QByteArray bytes;
        int typeHint;
        const char *why;
    };
    const Case cases[] = {
        {tga, eImgTga, "one byte of data for 1 GiB of pixels"},
        {rleTga, eImgTga, "run-length data too short for its packets"},
    };
    bool watched = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        int status = eStatusOk;
        QImage image;
        const int64_t largest = largestAllocationDuring(
            [&] { image = detail::decodePicture(c.bytes, c.typeHint, &status); });
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(status, eStatusUnknownImageFormat);
        watched = largest >= 0;
        if (watched) {
            EXPECT_LT(largest, int64_t(1) << 20) << "no pixel memory for data that is not there";
        }
    }
    // Pictures whose data is all there still read, run-length or not.
    EXPECT_EQ(detail::readTga(makeTga(8, 4, qRgb(10, 100, 200))).size(), QSize(8, 4));
    EXPECT_EQ(detail::readTga(makeRleTga(5, qRgb(200, 0, 0), qRgb(0, 0, 200))).size(), QSize(5, 2));
    if (!watched)
        GTEST_SKIP() << "the allocations are watched only in the sanitizer build";
}
