// The device-independent bitmap as its callers use it: rows of the packed layout, packed
// bitmaps and ".bmp" files read and refused, the closest-colour search and its cache, the
// conversions to 8 bits, the copies and stretches between 8-bit images, drawing, and files
// written whole and read back byte for byte.

#include "Widgora/Bitmap/Dib.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kvx::test::DibTest {

namespace {

/// An 8-bit image whose palette entry i is grey level i and whose pixel (x, y) is the index
/// `pixel(x, y)`.
template <class F>
CDIB greyImage(int width, int height, F pixel)
{
    CDIB dib;
    EXPECT_EQ(dib.Create(width, height, 8), 1);
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 256; ++i)
        rgb.insert(rgb.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)});
    dib.SetPalette(rgb.data());
    dib.InitDIB(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib.SetPixel8(x, y, std::uint8_t(pixel(x, y)));
    return dib;
}

int pixelOf(const CDIB &dib, int x, int y)
{
    int out = -1;
    dib.GetPixel(x, y, out);
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray packedOf(int width, int height, int bits, std::uint32_t compression)
{
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = std::uint16_t(bits);
    header.biCompression = compression;
    const int palette = CDIB::GetPaletteSize(header);
    QByteArray packed(reinterpret_cast<const char *>(&header), 40);
    for (int i = 0; i < palette * 4; ++i)
        packed.append(char(i * 7));
    const auto rows = CDIB::RowLengthOf(width, bits) * height;
    for (qint64 i = 0; i < rows; ++i)
        packed.append(char(i * 13 + 1));
    return packed;
}

} // namespace

TEST(Dib, RowsArePaddedAndRowZeroIsTheTopRow)
{
    struct Case
    {
        int bits, width, rowLength, paletteSize;
    };
    const Case cases[] = {{1, 33, 8, 2}, {4, 9, 8, 16}, {24, 5, 16, 0}, {8, 5, 8, 256}};
    for (const Case &c : cases) {
        CDIB dib;
        ASSERT_EQ(dib.Create(c.width, 3, c.bits), 1);
        EXPECT_EQ(dib.RowLength(), c.rowLength) << c.bits;
        EXPECT_EQ(dib.GetPaletteSize(), c.paletteSize) << c.bits;
        EXPECT_EQ(dib.GetDIBSize(), 40 + c.paletteSize * 4 + 3 * c.rowLength) << c.bits;
        // Rows lie bottom-up in the packed block: the top row is the last one.
        const QByteArray packed = dib.GetDIBits();
        EXPECT_EQ(dib.GetLinePtr(0) - dib.GetLinePtr(2), 2 * c.rowLength) << c.bits;
        EXPECT_EQ(packed.size(), dib.GetDIBSize());
    }
    CDIB dib;
    ASSERT_EQ(dib.Create(5, 2, 8), 1);
    dib.InitDIB(0x123456);
    // Every byte of every row, the padding at the ends included, takes the low byte.
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < dib.RowLength(); ++i)
            EXPECT_EQ(dib.GetLinePtr(y)[i], 0x56);
    CDIB rgb;
    ASSERT_EQ(rgb.Create(2, 2, 24), 1);
    rgb.InitDIB(DibRgb(10, 20, 30));
    rgb.SetPixel(1, 0, DibRgb(1, 2, 3));
    EXPECT_EQ(rgb.GetPixel(0, 1), DibRgb(10, 20, 30));
    EXPECT_EQ(rgb.GetPixel(1, 0), DibRgb(1, 2, 3));
    EXPECT_EQ(rgb.GetLinePtr(0)[3], 3); // blue first
}

TEST(Dib, PackedBitmapsOfOtherFormsOrTooShortAreRefused)
{
    struct Case
    {
        const char *what;
        QByteArray packed;
        int answer;
    };
    QByteArray cut = packedOf(6, 4, 8, 0);
    cut.chop(1);
    const Case cases[] = {
        {"8 bits", packedOf(6, 4, 8, 0), 1},
        {"4 bits", packedOf(7, 3, 4, 0), 1},
        {"24 bits", packedOf(5, 2, 24, 0), 1},
        {"16 bits", packedOf(5, 2, 16, 0), 0},
        {"32 bits", packedOf(5, 2, 32, 0), 0},
        {"compressed", packedOf(6, 4, 8, 1), 0},
        {"rows cut", cut, 0},
        {"header only", QByteArray(20, '\0'), 0},
    };
    for (const Case &c : cases) {
        CDIB dib;
        EXPECT_EQ(dib.CreateFromHandle(c.packed), c.answer) << c.what;
        EXPECT_EQ(dib.IsValid(), c.answer) << c.what;
        if (c.answer) {
            EXPECT_EQ(dib.GetDIBits(), c.packed) << c.what;
        }
    }
}

TEST(Dib, ACopyOwnsItsOwnBlock)
{
    auto original = std::make_unique<CDIB>(greyImage(4, 3, [](int x, int y) { return x + 4 * y; }));
    CDIB copied(*original);
    CDIB assigned;
    assigned = *original;
    original->SetPixel8(1, 1, 200);
    original.reset();
    for (const CDIB *dib : {&copied, &assigned}) {
        ASSERT_EQ(dib->IsValid(), 1);
        EXPECT_EQ(pixelOf(*dib, 1, 1), 5);
        EXPECT_EQ(pixelOf(*dib, 3, 2), 11);
        EXPECT_EQ(dib->PaletteColor(9), DibRgb(9, 9, 9));
    }
}

TEST(Dib, ClosestColourAnswersTheFirstBestAndAgainFromTheCache)
{
    CDIB dib = greyImage(2, 2, [](int, int) { return 0; });
    std::vector<RGBQUAD> palette(256);
    palette[5] = {30, 20, 10, 0};
    palette[9] = {30, 20, 10, 0};
    palette[12] = {200, 200, 200, 0};
    dib.SetPalette(palette.data());
    struct Case
    {
        RGBQUAD colour;
        int index;
        bool cached;
    };
    const Case cases[] = {
        {{30, 20, 10, 0}, 5, false},   {{30, 20, 10, 0}, 5, true},
        {{190, 205, 199, 0}, 12, false}, {{190, 205, 199, 0}, 12, true},
        {{0, 0, 0, 0}, 0, false},      {{31, 20, 10, 0}, 5, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dib.ClosestColor(c.colour), c.index);
        EXPECT_EQ(dib.LastAnswerCached(), c.cached) << c.index;
    }
    EXPECT_EQ(CDIB::Distance({1, 2, 3, 0}, {2, 4, 6, 0}), 2u * 1 + 4u * 4 + 3u * 9);
}

TEST(Dib, ConversionsToEightBitsTakeTheClosestEntries)
{
    CDIB target = greyImage(9, 2, [](int, int) { return 0; });
    // Source images of 1, 4 and 24 bits whose pixel (x, y) is grey level 17 * ((x + y) % 16).
    auto expected = [](int x, int y) { return 17 * ((x + y) % 16); };
    CDIB four;
    ASSERT_EQ(four.Create(9, 2, 4), 1);
    std::vector<RGBQUAD> sixteen(16);
    for (int i = 0; i < 16; ++i)
        sixteen[std::size_t(i)] = {std::uint8_t(17 * i), std::uint8_t(17 * i), std::uint8_t(17 * i), 0};
    four.SetPalette(sixteen.data());
    four.InitDIB(0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) {
            const int v = (x + y) % 16;
            std::uint8_t &b = four.GetLinePtr(y)[x / 2];
            b = std::uint8_t(x % 2 == 0 ? (b & 0x0F) | (v << 4) : (b & 0xF0) | v);
        }
    CDIB rgb;
    ASSERT_EQ(rgb.Create(9, 2, 24), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            rgb.SetPixel(x, y, DibRgb(std::uint8_t(expected(x, y)), std::uint8_t(expected(x, y)),
                                      std::uint8_t(expected(x, y))));
    CDIB one;
    ASSERT_EQ(one.Create(9, 2, 1), 1);
    const RGBQUAD two[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    one.SetPalette(two);
    one.InitDIB(0);
    one.GetLinePtr(0)[0] = 0x81; // x 0 and 7 set
    one.GetLinePtr(1)[1] = 0x80; // x 8 set

    ASSERT_EQ(target.Make8Bit(four), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(pixelOf(target, x, y), expected(x, y)) << "4 bits " << x << "," << y;
    ASSERT_EQ(target.Make8Bit(rgb), 1);
    // The 24-bit road goes through cells of 8 levels a component, centred at 8n + 7.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(pixelOf(target, x, y), expected(x, y) / 8 * 8 + 7) << "24 bits " << x;
    ASSERT_EQ(target.Make8Bit(one), 1);
    EXPECT_EQ(pixelOf(target, 0, 0), 255);
    EXPECT_EQ(pixelOf(target, 1, 0), 0);
    EXPECT_EQ(pixelOf(target, 7, 0), 255);
    EXPECT_EQ(pixelOf(target, 8, 1), 255);
    EXPECT_EQ(pixelOf(target, 8, 0), 0);
    CDIB other;
    ASSERT_EQ(other.Create(9, 2, 32), 1);
    EXPECT_EQ(target.Make8Bit(other), 0);
}

TEST(Dib, StretchesReplicateWholeFactorsAndSpreadTheRestByErrorSums)
{
    const CDIB four = greyImage(4, 4, [](int x, int y) { return 10 * y + x; });
    CDIB zoomed = greyImage(8, 12, [](int, int) { return 255; });
    zoomed.StretchBlt(0, 0, 8, 12, four, 0, 0, 4, 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixelOf(zoomed, x, y), 10 * (y / 3) + x / 2) << x << "," << y;

    const CDIB three = greyImage(3, 3, [](int x, int y) { return 10 * y + x; });
    CDIB spread = greyImage(7, 7, [](int, int) { return 255; });
    spread.StretchBlt(0, 0, 7, 7, three, 0, 0, 3, 3);
    // 7 = 2 x 3 + 1: the error sum reaches 3 at the third pixel, which takes three cells.
    const int map[7] = {0, 0, 1, 1, 2, 2, 2};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(pixelOf(spread, x, y), 10 * map[y] + map[x]) << x << "," << y;

    // A copy with a mask keeps the destination's bytes where the mask is clear; origins
    // outside the images shorten the area.
    CDIB target = greyImage(4, 4, [](int, int) { return 99; });
    std::uint8_t mask[256] = {};
    mask[1] = mask[11] = 1;
    target.BitBlt(-1, 0, 4, 2, four, 0, 0, mask);
    EXPECT_EQ(pixelOf(target, 0, 0), 1);
    EXPECT_EQ(pixelOf(target, 1, 0), 99);
    EXPECT_EQ(pixelOf(target, 0, 1), 11);
    EXPECT_EQ(pixelOf(target, 3, 0), 99);
    target.BitBlt(2, 2, 9, 9, four, 0, 0);
    EXPECT_EQ(pixelOf(target, 3, 3), 11);
}

TEST(Dib, DrawingShowsTheTopRowAtTheTop)
{
    CDIB dib = greyImage(3, 2, [](int x, int y) { return y == 0 ? 250 : 10 * x; });
    QImage canvas(6, 4, QImage::Format_RGB32);
    canvas.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        dib.BitBlt(painter, 1, 1, 3, 2, 0, 0);
    }
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(250, 250, 250));
    EXPECT_EQ(canvas.pixel(3, 2), qRgb(20, 20, 20));
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_FALSE(dib.GetBitmap().isNull());
    EXPECT_TRUE(CDIB().GetTempBitmap().isNull());
    std::unique_ptr<QMimeData> data(dib.ClipboardData());
    ASSERT_TRUE(data);
    CDIB pasted;
    EXPECT_EQ(pasted.ReadBMP(data->data(QStringLiteral("image/bmp"))), 1);
    EXPECT_EQ(pasted.GetDIBits(), dib.GetDIBits());
}

TEST(Dib, FilesAreWrittenWholeAndReadBackByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    const CDIB eight = greyImage(5, 3, [](int x, int y) { return 40 * y + x; });
    ASSERT_EQ(eight.SaveDIB(path, CDIB::BMP), 1);
    const QByteArray written = readAll(path);
    EXPECT_EQ(written.left(2), QByteArray("BM"));
    EXPECT_EQ(written.size(), 14 + eight.GetDIBSize());
    CDIB opened;
    ASSERT_EQ(opened.OpenDIB(path), 1);
    EXPECT_EQ(pixelOf(opened, 4, 2), 84);
    const QString again = dir.filePath(QStringLiteral("again.bmp"));
    ASSERT_EQ(opened.SaveDIB(again, CDIB::BMP), 1);
    EXPECT_EQ(readAll(again), written);

    // Another type answers 0 and leaves the file as it was.
    const CDIB other = greyImage(2, 2, [](int, int) { return 7; });
    EXPECT_EQ(other.SaveDIB(path, CDIB::GIF), 0);
    EXPECT_EQ(readAll(path), written);
    // A folder in the way: the save fails and says so.
    EXPECT_EQ(other.SaveDIB(dir.path(), CDIB::BMP), 0);
    EXPECT_EQ(CDIB().OpenDIB(dir.filePath(QStringLiteral("missing.bmp"))), 0);
}

TEST(Dib, DamagedFilesAreRefusedAndLeaveTheImageAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CDIB eight = greyImage(5, 3, [](int x, int y) { return 40 * y + x; });
    CDIB rgb;
    ASSERT_EQ(rgb.Create(5, 2, 24), 1);
    rgb.InitDIB(DibRgb(1, 2, 3));
    const CDIB kept = greyImage(2, 2, [](int x, int) { return 3 + x; });
    auto refused = [&](const QByteArray &bytes, const QString &what) {
        const QString path = dir.filePath(QStringLiteral("damaged.bmp"));
        ASSERT_TRUE(writeAll(path, bytes));
        CDIB target(kept);
        EXPECT_EQ(target.OpenDIB(path), 0) << what.toStdString();
        EXPECT_EQ(target.GetDIBits(), kept.GetDIBits()) << what.toStdString();
    };
    for (const CDIB *dib : std::initializer_list<const CDIB *>{&eight, &rgb}) {
        const QByteArray whole = dib->BMPBytes();
        for (qsizetype length = 0; length < whole.size(); ++length)
            refused(whole.left(length), QStringLiteral("cut at %1 of %2").arg(length).arg(whole.size()));
        QByteArray signature = whole;
        signature[1] = 'A';
        refused(signature, QStringLiteral("not BM"));
        QByteArray offset = whole;
        offset[10] = char(0xF0);
        refused(offset, QStringLiteral("rows past the end"));
        QByteArray tall = whole;
        tall[22] = char(0x7F); // height 127 rows
        refused(tall, QStringLiteral("height past the bytes"));
        QByteArray huge = whole;
        for (int at = 18; at < 26; ++at)
            huge[at] = char(at == 21 || at == 25 ? 0x7F : 0xFF); // width and height 2^31 - 1
        refused(huge, QStringLiteral("sizes past any block"));
        QByteArray compressed = whole;
        compressed[30] = 1;
        refused(compressed, QStringLiteral("compressed"));
    }
}

} // namespace kvx::test::DibTest
