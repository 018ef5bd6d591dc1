// Previews of sub-charts and box designs and the thumbnail fitting: the fitting rules, the
// 8-bit bitmap file byte for byte, the old-format metafile read back by our reader and by
// wmf2svg, the sample of a design drawn through a recording canvas, and the requests that
// answer nothing.

#include "ThumbnailPreviewFixture.h"

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfToWmf.h"

#include <gtest/gtest.h>

namespace kvx::test::ThumbnailPreviewTest {

using namespace kvx::test::thumbnail_preview;

TEST(ThumbnailPreview, SizesFollowTheFittingRules)
{
    struct Case
    {
        const char *why;
        int pictureWidth, pictureHeight, templateType, requestWidth, requestHeight;
        bool fits;
        CThumbnailFit::SPlacement expected;
    };
    const Case cases[] = {
        {"type 3 is never enlarged, centred, unframed", 100, 80, 3, 200, 200, true,
         {100, 80, 50, 60, false}},
        {"type 3 shrinks with its proportions", 100, 80, 3, 50, 50, true, {50, 40, 0, 5, false}},
        {"type 3 shrinks to the height too", 100, 80, 3, 100, 40, true, {50, 40, 25, 0, false}},
        {"type 0 fills the request, framed", 100, 80, 0, 120, 90, true, {120, 90, 0, 0, true}},
        {"type 2 fills the request, framed", 30, 300, 2, 120, 90, true, {120, 90, 0, 0, true}},
        {"type 1 at the top, its proportions", 100, 50, 1, 120, 90, true, {120, 60, 0, 0, false}},
        {"type 1 never below a third", 300, 10, 1, 120, 90, true, {120, 30, 0, 0, false}},
        {"a chart file fills the request", 100, 80, -1, 64, 48, true, {64, 48, 0, 0, true}},
        {"a 0 x 0 preview has no proportions", 0, 0, 0, 120, 90, false, {}},
        {"a preview without height", 100, 0, 3, 120, 90, false, {}},
        {"a request without area", 100, 80, 1, 0, 90, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CThumbnailFit::SPlacement place;
        ASSERT_EQ(CThumbnailFit::FitThumbnail(c.pictureWidth, c.pictureHeight, c.templateType,
                                              c.requestWidth, c.requestHeight, place),
                  c.fits);
        if (!c.fits)
            continue;
        EXPECT_EQ(place.width, c.expected.width);
        EXPECT_EQ(place.height, c.expected.height);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
        EXPECT_EQ(place.framed, c.expected.framed);
    }

    struct BitmapCase
    {
        const char *why;
        int metafileWidth, metafileHeight, width, height;
        bool fits;
        int fittedWidth, fittedHeight;
        long fileSize;
    };
    const BitmapCase bitmaps[] = {
        {"narrower than the metafile: the square root, cut to 300", 400, 100, 200, 150, true, 300,
         75, 23578},
        {"the height limits, rounded as MulDiv rounds", 100, 400, 200, 150, true, 38, 150,
         40 * 150 + 1078},
        {"the width limits", 100, 50, 200, 150, true, 200, 100, 200 * 100 + 1078},
        {"an empty metafile", 0, 0, 200, 150, false, 0, 0, 0},
        {"a metafile without height", 400, 0, 200, 150, false, 0, 0, 0},
    };
    for (const BitmapCase &c : bitmaps) {
        SCOPED_TRACE(c.why);
        int width = c.width;
        int height = c.height;
        ASSERT_EQ(CThumbnailFit::FitPreviewBitmap(c.metafileWidth, c.metafileHeight, width,
                                                  height),
                  c.fits);
        if (!c.fits) {
            EXPECT_EQ(width, c.width) << "unchanged";
            EXPECT_EQ(height, c.height) << "unchanged";
            continue;
        }
        EXPECT_EQ(width, c.fittedWidth);
        EXPECT_EQ(height, c.fittedHeight);
        EXPECT_EQ(CPreviewBitmapFile::FileSize(width, height), c.fileSize);
    }

    EXPECT_EQ(CThumbnailFit::MulDiv(150, 100, 400), 38) << "37.5 rounds up";
    EXPECT_EQ(CThumbnailFit::MulDiv(-150, 100, 400), -38) << "halves away from zero";
    EXPECT_EQ(CThumbnailFit::MulDiv(10, 1, 3), 3);
    EXPECT_EQ(CThumbnailFit::MulDiv(10, 1, 0), -1);
}

TEST(ThumbnailPreview, TheBitmapFileHasItsHeadersPaletteAndPaddedRows)
{
    // 3 x 2 pixels: the top row red, green, white; the bottom row blue, grey 230, black.
    QImage pixels(3, 2, QImage::Format_RGB32);
    pixels.setPixel(0, 0, qRgb(255, 0, 0));
    pixels.setPixel(1, 0, qRgb(0, 255, 0));
    pixels.setPixel(2, 0, qRgb(255, 255, 255));
    pixels.setPixel(0, 1, qRgb(0, 0, 255));
    pixels.setPixel(1, 1, qRgb(230, 230, 230));
    pixels.setPixel(2, 1, qRgb(0, 0, 0));
    const QByteArray file = CPreviewBitmapFile::Encode(pixels);
    ASSERT_EQ(file.size(), 1078 + 4 * 2);

    EXPECT_EQ(le16(file, 0), 19778);
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(file, 2), 1086u) << "file size";
    EXPECT_EQ(le32(file, 6), 0u) << "both reserved words";
    EXPECT_EQ(le32(file, 10), 1078u) << "bits offset";
    const std::uint32_t info[] = {40, 3, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(le32(file, 14 + 4 * i), info[i]) << "information header " << i;
    EXPECT_EQ(le16(file, 26), 1) << "planes";
    EXPECT_EQ(le16(file, 28), 8) << "bits per pixel";
    EXPECT_EQ(le32(file, 30), 0u) << "no compression";
    EXPECT_EQ(le32(file, 34), 8u) << "image size: row size x height";
    EXPECT_EQ(le32(file, 38), 0u);
    EXPECT_EQ(le32(file, 42), 0u);
    EXPECT_EQ(le32(file, 46), 256u) << "colours used";
    EXPECT_EQ(le32(file, 50), 256u) << "colours important";

    // Entries are blue, green, red, 0: 36 r + 6 b + g is (51 r, 51 g, 51 b); 216 on are greys.
    struct Entry
    {
        int index;
        int red, green, blue;
    };
    const Entry entries[] = {{0, 0, 0, 0},       {1, 0, 51, 0},      {6, 0, 0, 51},
                             {36, 51, 0, 0},     {43, 51, 51, 51},   {180, 255, 0, 0},
                             {215, 255, 255, 255}, {216, 216, 216, 216}, {255, 255, 255, 255}};
    for (const Entry &e : entries) {
        const int at = 54 + 4 * e.index;
        EXPECT_EQ(std::uint8_t(file[at]), e.blue) << e.index;
        EXPECT_EQ(std::uint8_t(file[at + 1]), e.green) << e.index;
        EXPECT_EQ(std::uint8_t(file[at + 2]), e.red) << e.index;
        EXPECT_EQ(std::uint8_t(file[at + 3]), 0) << e.index;
    }

    // Bottom-up rows padded with white: blue (30), grey 230, black (0), pad; red (180), green
    // (5), white (255), pad.
    const QByteArray rows = file.mid(1078);
    EXPECT_EQ(rows, QByteArray::fromHex("1ee600ffb405ffff"));

    // Read back by the image library: the same picture, as far as the palette holds it.
    const QImage back = zt::g_fnDecodePicture(file);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(1, 1), qRgb(230, 230, 230));
}

/// The preview of `subChart` as a chart file's information asks for it: 176 pixels square into
/// a working buffer of 64 KiB.
struct CFileInfoPreview
{
    explicit CFileInfoPreview(XObj *subChart)
    {
        std::vector<char> room(0x10000);
        long length = long(room.size()) - 1;
        width = height = 176;
        type = CChartPreviews::createPreview(room.data(), length, width, height, subChart);
        if (type != zt::eImgUnknown)
            bytes = QByteArray(room.data(), int(length));
    }
    zt::EImgType type = zt::eImgUnknown;
    int width = 0, height = 0;
    QByteArray bytes;
};

TEST(ThumbnailPreview, ASmallChartsFilePreviewIsItsWholeMetafile)
{
    CLookedChart org(15);
    ASSERT_TRUE(org.built);
    const CFileInfoPreview preview(org.subChart.Get());
    ASSERT_EQ(preview.type, zt::eImgWmf);
    // Byte for byte the old-format metafile of the chart's whole recording.
    EXPECT_EQ(preview.bytes,
              zt::emf::EmfToWmf::convert(CPreviewMetafile::RecordSubChart(org.subChart.Get())));
}

TEST(ThumbnailPreview, ABigChartsFilePreviewIsABitmapOfItsShape)
{
    CLookedChart org(400);
    ASSERT_TRUE(org.built);
    const CFileInfoPreview preview(org.subChart.Get());
    ASSERT_EQ(preview.type, zt::eImgBmp) << "its metafile is past the buffer";
    QImage image;
    ASSERT_TRUE(image.loadFromData(preview.bytes, "BMP"));
    ASSERT_EQ(image.size(), QSize(preview.width, preview.height));
    // The boxes and their lines show (a wide organisation: a band at the top, its width kept)
    // as marks across the picture, with white between them.
    int marked = 0, columnsMarked = 0;
    for (int x = 0; x < image.width(); ++x) {
        int inColumn = 0;
        for (int y = 0; y < image.height(); ++y)
            inColumn += qGray(image.pixel(x, y)) < 240;
        marked += inColumn;
        columnsMarked += inColumn > 0;
    }
    EXPECT_GT(marked, 100);
    EXPECT_LT(marked, image.width() * image.height() / 2);
    EXPECT_GT(columnsMarked, image.width() * 3 / 4);
}

/// The bitmap size the preview of `subChart`'s recording takes for a request of `width` ×
/// `height`, and that recording played over white at that size, as a preview made from the
/// recording draws it.
QImage playedRecording(XChSubChart *subChart, int width, int height)
{
    const zt::emf::EmfReadResult recording =
        zt::emf::EmfReader::read(CPreviewMetafile::RecordSubChart(subChart));
    int across = 0, down = 0;
    if (!CPreviewMetafile::PixelSize(recording, across, down) ||
        !CThumbnailFit::FitPreviewBitmap(across, down, width, height))
        return {};
    QImage played(width, height, QImage::Format_RGB32);
    played.fill(Qt::white);
    QPainter painter(&played);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    zt::emf::EmfPlayer::play(recording, painter, QRectF(0, 0, width, height));
    return played;
}

TEST(ThumbnailPreview, AChartOfMoreBoxesThanItsMetafileCouldHoldGetsTheBitmapOfItsRecordingsSize)
{
    // More boxes than a metafile of the 64 KiB buffer could hold even at a rectangle each.
    constexpr int boxes = 0xFFFF / CPreviewMetafile::kLeastMetafileBytesPerBox + 400;
    CLookedChart org(boxes);
    ASSERT_TRUE(org.built);
    const CFileInfoPreview preview(org.subChart.Get());
    ASSERT_EQ(preview.type, zt::eImgBmp);
    QImage drawn;
    ASSERT_TRUE(drawn.loadFromData(preview.bytes, "BMP"));
    const QImage played = playedRecording(org.subChart.Get(), 176, 176);
    ASSERT_FALSE(played.isNull());
    EXPECT_EQ(QSize(preview.width, preview.height), played.size());
    EXPECT_EQ(drawn.size(), played.size());
}

TEST(ThumbnailPreview, AChartDrawnStraightShowsWhatItsRecordingShows)
{
    CLookedChart org(400);
    ASSERT_TRUE(org.built);
    // A metafile of one byte could hold no box: the chart is drawn straight.
    const CPreviewMetafile::SSubChartPreview made =
        CPreviewMetafile::PreviewSubChart(org.subChart.Get(), 1, 600, 600);
    ASSERT_FALSE(made.picture.isNull());
    EXPECT_TRUE(made.recording.isEmpty());
    const QImage played = playedRecording(org.subChart.Get(), 600, 600);
    ASSERT_EQ(made.picture.size(), played.size());
    // The boxes and lines stand where the recording has them: of the pixels either marks,
    // few are white in the other.
    int marked = 0, differ = 0;
    for (int y = 0; y < played.height(); ++y) {
        for (int x = 0; x < played.width(); ++x) {
            const bool drawnMark = qGray(made.picture.pixel(x, y)) < 240;
            const bool playedMark = qGray(played.pixel(x, y)) < 240;
            marked += drawnMark || playedMark;
            differ += drawnMark != playedMark;
        }
    }
    EXPECT_GT(marked, 200);
    EXPECT_LT(differ, marked / 5);
    // With room for its metafile the chart is recorded, as before.
    const CPreviewMetafile::SSubChartPreview recorded =
        CPreviewMetafile::PreviewSubChart(org.subChart.Get(), 0xFFFF, 600, 600);
    EXPECT_TRUE(recorded.picture.isNull());
    EXPECT_FALSE(recorded.recording.isEmpty());
}

TEST(ThumbnailPreview, ASubChartPreviewIsAMetafileThatReadersAccept)
{
    CLookedChart org(12);
    ASSERT_TRUE(org.built);
    void *made = nullptr;
    long size = 0;
    int width = 176;
    int height = 176;
    ASSERT_EQ(CChartPreviews::createPreview(&made, size, width, height, org.subChart.Get()),
              zt::eImgWmf)
        << "buffer size 0 always gives the metafile";
    ASSERT_TRUE(made);
    ASSERT_GT(size, 0);
    const QByteArray bytes(static_cast<const char *>(made), int(size));
    std::free(made);

    const zt::emf::WmfReadResult read = zt::emf::WmfReader::read(bytes);
    ASSERT_TRUE(read.ok()) << int(read.status) << " at " << read.offset;
    EXPECT_TRUE(read.placeable);
    EXPECT_GT(read.records.size(), 10u) << "the chart is drawn";
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // The metafile's size is the chart's at 96 dots per inch, in the header's proportions.
    const double across = read.bounds.right - read.bounds.left;
    const double down = read.bounds.bottom - read.bounds.top;
    EXPECT_NEAR(across / down, double(width) / height, 0.05);

    // The same preview asked into a buffer that holds it exactly.
    std::vector<char> room(std::size_t(size) + 16, char(0x5A));
    long given = long(room.size());
    int w = 1, h = 1;
    ASSERT_EQ(CChartPreviews::createPreview(room.data(), given, w, h, org.subChart.Get()),
              zt::eImgWmf);
    EXPECT_EQ(given, size);
    EXPECT_EQ(QByteArray(room.data(), int(given)), bytes);
    EXPECT_EQ(room.back(), char(0x5A)) << "nothing past the metafile";

    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty()) {
        std::cout << "wmf2svg is not installed: the metafile is not checked by it\n";
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString in = folder.filePath(QStringLiteral("preview.wmf"));
    const QString out = folder.filePath(QStringLiteral("preview.svg"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess process;
    process.start(wmf2svg, {QStringLiteral("-o"), out, in});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile svg(out);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST(ThumbnailPreview, ABufferTooSmallForTheMetafileGetsTheBitmap)
{
    CLookedChart org(150);
    ASSERT_TRUE(org.built);
    void *made = nullptr;
    long need = 0;
    int w = 0, h = 0;
    ASSERT_EQ(CChartPreviews::createPreview(&made, need, w, h, org.subChart.Get()), zt::eImgWmf);
    std::free(made);

    int width = 64;
    int height = 48;
    int fittedWidth = width, fittedHeight = height;
    ASSERT_TRUE(CThumbnailFit::FitPreviewBitmap(w, h, fittedWidth, fittedHeight));
    const long fileSize = CPreviewBitmapFile::FileSize(fittedWidth, fittedHeight);
    ASSERT_LT(fileSize, need) << "a chart this size needs more as a metafile";
    std::vector<char> room(std::size_t(need - 1), char(0x5A));
    long size = long(room.size());
    ASSERT_EQ(CChartPreviews::createPreview(room.data(), size, width, height, org.subChart.Get()),
              zt::eImgBmp);
    EXPECT_EQ(size, fileSize);
    EXPECT_EQ(width, fittedWidth);
    EXPECT_EQ(height, fittedHeight);
    const QByteArray file(room.data(), int(size));
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(file, 2), std::uint32_t(fileSize));
    const QImage back = zt::g_fnDecodePicture(file);
    ASSERT_EQ(back.size(), QSize(fittedWidth, fittedHeight));
    int drawn = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            drawn += back.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 0) << "the chart is drawn over the white rows";
}

TEST(ThumbnailPreview, RequestsWithoutAPreviewAnswerNothingAndWriteNothing)
{
    CLookedChart org(6);
    ASSERT_TRUE(org.built);
    XPtr<SampleDesign> noSample;
    noSample.Assign(new SampleDesign(nullptr));
    const XPtr<XChPosition> position = firstPosition(org);
    ASSERT_TRUE(position);

    // The room each form of the sub-chart's preview takes.
    void *made = nullptr;
    long need = 0;
    int metafileWidth = 0, metafileHeight = 0;
    ASSERT_EQ(CChartPreviews::createPreview(&made, need, metafileWidth, metafileHeight,
                                            org.subChart.Get()),
              zt::eImgWmf);
    std::free(made);
    int bitmapWidth = 120, bitmapHeight = 90;
    ASSERT_TRUE(CThumbnailFit::FitPreviewBitmap(metafileWidth, metafileHeight, bitmapWidth,
                                                bitmapHeight));
    const long bitmap = CPreviewBitmapFile::FileSize(bitmapWidth, bitmapHeight);

    struct Case
    {
        const char *why;
        XObj *object;
        long size;
    };
    const Case cases[] = {
        {"no object", nullptr, 100000},
        {"a position is neither a design nor a sub-chart", position.Get(), 100000},
        {"the project", static_cast<XObj *>(org.project.Get()), 100000},
        {"a design without a sample box", noSample.Get(), 100000},
        {"too small for both forms", org.subChart.Get(), std::min(need, bitmap) - 1},
        {"too small for the bitmap header", org.subChart.Get(),
         std::min(need - 1, CPreviewBitmapFile::kBitsOffset - 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<char> room(std::size_t(c.size), char(0x5A));
        long size = c.size;
        int width = 120, height = 90;
        EXPECT_EQ(CChartPreviews::createPreview(room.data(), size, width, height, c.object),
                  zt::eImgUnknown);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(width, 120);
        EXPECT_EQ(height, 90);
        EXPECT_EQ(std::count(room.begin(), room.end(), char(0x5A)), long(room.size()))
            << "nothing written";
    }

    // A recording without pixels has no size, so it gives no preview.
    EmfCanvas canvas(96, 96, 10, 10);
    canvas.writer().setBounds({0, 0, -1, -1});
    int width = 0, height = 0;
    EXPECT_FALSE(CPreviewMetafile::PixelSize(canvas.finish(), width, height));
    EXPECT_FALSE(CPreviewMetafile::PixelSize(QByteArray(), width, height));
}

TEST(ThumbnailPreview, AChartsLevelDesignIsItsOwnSampleBox)
{
    CLookedChart org(6);
    ASSERT_TRUE(org.built);
    CTessarin tessarin(org.subChart.Get());
    XChart *chart = tessarin.GetXChart();
    ASSERT_TRUE(chart);
    XPtr<XChBoxDesign> design;
    ASSERT_TRUE(chart->GetBoxDesign(1, &design));
    ASSERT_TRUE(design);
    XPtr<XChPosition> sample;
    ASSERT_TRUE(design->AsPosition(&sample));
    EXPECT_EQ(sample.Get(), dynamic_cast<XChPosition *>(design.Get())) << "the design itself";
    EXPECT_EQ(sample->GetID(), -1) << "no position of the chart";

    // The level's box look, given as the user formats a level: a red fill in a dark frame.
    auto *levelDesign = dynamic_cast<CBoxDesign *>(design.Get());
    ASSERT_NE(levelDesign, nullptr);
    XPtr<CDesignList> boxList = levelDesign->EnsureList(-1);
    ASSERT_TRUE(boxList);
    XPtr<CDesignItem> boxItem = boxList->EnsureItem(xpBoxStyle);
    ASSERT_TRUE(boxItem);
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsRectangle;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = 0x0000FF;
    look.m_borderStyle = brSingle;
    look.m_borderColor = 0x404040;
    ASSERT_EQ(org.project->ExecuteCommand(
                  XCommand(static_cast<XObject *>(boxItem.Get()), &look)),
              0);

    // Drawn for a design picker: the sample box of the design, as the box's own preview.
    zt::gfx::RecordingCanvas canvas(96, 96, 400, 300);
    zt::gfx::GdiDc dc(canvas);
    CChartPreviews::DrawBoxDesign(dc, {10, 10, 210, 110}, design.Get());
    const QString drawn = canvas.text();
    EXPECT_TRUE(drawn.contains(QLatin1String("fill"))) << drawn.toStdString();
    zt::gfx::RecordingCanvas reference(96, 96, 400, 300);
    zt::gfx::GdiDc referenceDc(reference);
    CZTBox box(nullptr, nullptr, sample.Get(), sample->GetLevel());
    box.SetTemporary(true);
    box.Layout(nullptr);
    ASSERT_EQ(CZTBoxPreview::DrawPreview(referenceDc, {10, 10, 210, 110}, box),
              CZTBoxPreview::EPreview::Drawn);
    EXPECT_EQ(drawn, reference.text());

    // Its preview: the old-format metafile of the sample box, and as a bitmap the red box.
    void *made = nullptr;
    long need = 0;
    int width = 0, height = 0;
    ASSERT_EQ(CChartPreviews::createPreview(&made, need, width, height, design.Get()), zt::eImgWmf);
    ASSERT_TRUE(made);
    const QByteArray metafile(static_cast<const char *>(made), int(need));
    std::free(made);
    const CDRect rect = box.GetDrawRect();
    EXPECT_EQ(width, int(std::ceil(rect.Width() * 96.0)));
    EXPECT_EQ(height, int(std::ceil(rect.Height() * 96.0)));
    const zt::emf::WmfReadResult read = zt::emf::WmfReader::read(metafile);
    ASSERT_TRUE(read.ok()) << int(read.status) << " at " << read.offset;
    EXPECT_GT(read.records.size(), 3u);

    // The recording the preview is made from shows the design's own fill.
    const QByteArray recording = CPreviewMetafile::RecordBox(sample.Get());
    ASSERT_FALSE(recording.isEmpty());
    QImage drawnBox(width, height, QImage::Format_RGB32);
    drawnBox.fill(Qt::white);
    {
        QPainter painter(&drawnBox);
        zt::emf::EmfPlayer::play(recording, painter, QRectF(0, 0, width, height));
    }
    EXPECT_EQ(drawnBox.pixel(width / 2, height / 2), qRgb(255, 0, 0))
        << "the design's own fill in the middle of its box";
}

TEST(ThumbnailPreview, ADesignSampleIsDrawnAndRecorded)
{
    CLookedChart org(6);
    ASSERT_TRUE(org.built);
    const XPtr<XChPosition> position = firstPosition(org);
    ASSERT_TRUE(position);
    XPtr<SampleDesign> design;
    design.Assign(new SampleDesign(position.Get()));

    // Drawn into a rectangle of a device context: the same drawing as the box's own preview.
    zt::gfx::RecordingCanvas canvas(96, 96, 400, 300);
    zt::gfx::GdiDc dc(canvas);
    CChartPreviews::DrawBoxDesign(dc, {10, 10, 210, 110}, design.Get());
    const QString drawn = canvas.text();
    EXPECT_TRUE(drawn.contains(QLatin1String("fill"))) << drawn.toStdString();
    EXPECT_EQ(canvas.saveDepth(), 0);

    zt::gfx::RecordingCanvas reference(96, 96, 400, 300);
    zt::gfx::GdiDc referenceDc(reference);
    CZTBox box(nullptr, nullptr, position.Get(), position->GetLevel());
    box.SetTemporary(true);
    box.Layout(nullptr);
    ASSERT_EQ(CZTBoxPreview::DrawPreview(referenceDc, {10, 10, 210, 110}, box),
              CZTBoxPreview::EPreview::Drawn);
    EXPECT_EQ(drawn, reference.text());

    // Without a design or a sample nothing is drawn.
    zt::gfx::RecordingCanvas empty(96, 96, 400, 300);
    zt::gfx::GdiDc emptyDc(empty);
    CChartPreviews::DrawBoxDesign(emptyDc, {10, 10, 210, 110}, nullptr);
    XPtr<SampleDesign> noSample;
    noSample.Assign(new SampleDesign(nullptr));
    CChartPreviews::DrawBoxDesign(emptyDc, {10, 10, 210, 110}, noSample.Get());
    EXPECT_TRUE(empty.log().isEmpty()) << empty.text().toStdString();

    // Its preview is a metafile of the box's size at 96 dots per inch.
    std::vector<char> room(1 << 16);
    long size = long(room.size());
    int width = 176, height = 176;
    ASSERT_EQ(CChartPreviews::createPreview(room.data(), size, width, height, design.Get()),
              zt::eImgWmf);
    const CDRect rect = box.GetDrawRect();
    EXPECT_EQ(width, int(std::ceil(rect.Width() * 96.0)));
    EXPECT_EQ(height, int(std::ceil(rect.Height() * 96.0)));
    const zt::emf::WmfReadResult read =
        zt::emf::WmfReader::read(QByteArrayView(room.data(), size));
    ASSERT_TRUE(read.ok()) << int(read.status) << " at " << read.offset;
    EXPECT_GT(read.records.size(), 3u);

    EXPECT_EQ(CChartPreviews::createPreview(room.data(), size, width, height, noSample.Get()),
              zt::eImgUnknown);
}

} // namespace kvx::test::ThumbnailPreviewTest
