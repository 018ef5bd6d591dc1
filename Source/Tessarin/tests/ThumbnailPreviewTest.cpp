// Thumbnails of chart files and previews of sub-charts and box designs: the fitting rules, the
// 8-bit bitmap file byte for byte, the old-format metafile read back by our reader and by
// wmf2svg, thumbnails of files the engine saved with and without a preview, the sample of a
// design drawn through a recording canvas, and the requests that answer nothing.

#include "ChartTestSupport.h"
#include "Common/Emf/WmfReader.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/TemplatePreview.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "HolderDoubles.h"
#include "ImageHelper/ImgTypes.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChDesign.h"
#include "Tessarin/Painting/EmfCanvas.h"
#include "Tessarin/PreviewBitmapFile.h"
#include "Tessarin/PreviewMetafile.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ThumbnailFit.h"
#include "Tessarin/ZTBitmap.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTBoxPreview.h"
#include "Tessarin/ZTPicture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace kvx::test::ThumbnailPreviewTest {

namespace {

std::uint32_t le32(const QByteArray &bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

std::uint16_t le16(const QByteArray &bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

/// Gives every box of the organisation a size and a look through the model's own commands
/// (one undo step): 1.5 by 0.75 inches, a green fill in a dark frame.
void giveLooks(CProject &project, COrgGenerator &generator)
{
    CDoingScope step(&project);
    for (CPosition *position : generator.Boxes()) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(1.5, 0.75);
        position->SetProp(&layout);
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRectangle;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0x40A040;
        look.m_borderStyle = brSingle;
        look.m_borderColor = 0x404040;
        position->SetProp(&look);
    }
}

/// A generated organisation with persons whose boxes have a look.
struct CLookedChart : CGeneratedChart
{
    explicit CLookedChart(int boxes)
        : CGeneratedChart(boxes, COrgGenerator::EShape::Organisation, true)
    {
        if (built)
            giveLooks(*project, *generator);
    }
};

/// The host's backing as the chart library's host services give it: previews come from
/// createPreview, or none at all.
class PreviewBacking final : public XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return false; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override
    {
        ++calls;
        return drawPreviews ? CTessarin::createPreview(buffer, length, width, height, subject)
                            : 0;
    }
    std::uint32_t GetTemplatesBkColor() const override { return background; }
    bool GetTemplatesPath(int templateType, QString &out) const override
    {
        if (templateType < 0 || templateType > 3 || templatesPaths[templateType].isEmpty())
            return false;
        out = templatesPaths[templateType];
        return true;
    }

    QString templatesPaths[4];

    bool drawPreviews = true;
    std::uint32_t background = 0xFFFFFF;
    mutable int calls = 0;
};

struct PreviewHost
{
    PreviewHost()
    {
        app.richText = &richText;
        app.userInfo = &user;
        app.reports = &reports;
        app.backing = &backing;
    }
    ChartAppDouble app;
    RichTextDouble richText;
    UserInfoDouble user;
    ReportsManagerDouble reports;
    PreviewBacking backing;
};

/// A generated organisation in a project made for `host`, saved as a chart file at `path`.
bool saveOrganisation(PreviewHost &host, int boxes, const QString &path)
{
    XProject *made = nullptr;
    if (XCreateProject(&made, &host.app, true, nullptr) != 0 || !made)
        return false;
    XPtr<CProject> project;
    project.Attach(dynamic_cast<CProject *>(made->AsDataUnknown()));
    if (!project)
        return false;
    COrgGenerator generator(*project, boxes);
    generator.SetWithPersons(true);
    const bool built = generator.Build() == COrgGenerator::EBuild::Built;
    if (built)
        giveLooks(*project, generator);
    const int saved = built ? XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                               path.toStdWString().c_str(), 29, false)
                            : -1;
    project->ClearHistory(true, true);
    return saved == 0;
}

/// The preview an opened branch template draws: a red 40 x 30 bitmap file.
int redTemplatePreview(XProject *, void *buffer, long &length, int &width, int &height, bool)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const QByteArray file = CPreviewBitmapFile::Encode(red);
    if (length < long(file.size()))
        return 0;
    std::memcpy(buffer, file.constData(), std::size_t(file.size()));
    length = long(file.size());
    width = 40;
    height = 30;
    return zt::eImgBmp;
}

/// A box design that presents one position of a chart as its sample box.
class SampleDesign final : public CObj, public XChBoxDesign
{
public:
    explicit SampleDesign(XChPosition *sample)
        : m_sample(sample)
    {}
    bool AsPosition(XPtr<XChPosition> *out) override
    {
        *out = m_sample;
        return bool(m_sample);
    }

private:
    XPtr<XChPosition> m_sample;
};

/// The first box of a laid-out chart of the generated organisation.
XPtr<XChPosition> firstPosition(CGeneratedChart &org)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    if (boxes.IsEmpty())
        return {};
    return XPtr<XChPosition>(boxes.GetHead()->GetXPosition());
}

} // namespace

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

TEST(ThumbnailPreview, ASubChartPreviewIsAMetafileThatReadersAccept)
{
    CLookedChart org(12);
    ASSERT_TRUE(org.built);
    void *made = nullptr;
    long size = 0;
    int width = 176;
    int height = 176;
    ASSERT_EQ(CTessarin::createPreview(&made, size, width, height, org.subChart.Get()),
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
    ASSERT_EQ(CTessarin::createPreview(room.data(), given, w, h, org.subChart.Get()),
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
    ASSERT_EQ(CTessarin::createPreview(&made, need, w, h, org.subChart.Get()), zt::eImgWmf);
    std::free(made);

    int width = 64;
    int height = 48;
    int fittedWidth = width, fittedHeight = height;
    ASSERT_TRUE(CThumbnailFit::FitPreviewBitmap(w, h, fittedWidth, fittedHeight));
    const long fileSize = CPreviewBitmapFile::FileSize(fittedWidth, fittedHeight);
    ASSERT_LT(fileSize, need) << "a chart this size needs more as a metafile";
    std::vector<char> room(std::size_t(need - 1), char(0x5A));
    long size = long(room.size());
    ASSERT_EQ(CTessarin::createPreview(room.data(), size, width, height, org.subChart.Get()),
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
    // The chart's own box designs present no sample box yet.
    CTessarin tessarin(org.subChart.Get());
    XChart *chart = tessarin.GetXChart();
    ASSERT_TRUE(chart);
    XPtr<XChBoxDesign> chartDesign;
    ASSERT_TRUE(chart->GetBoxDesign(1, &chartDesign));
    const XPtr<XChPosition> position = firstPosition(org);
    ASSERT_TRUE(position);

    // The room each form of the sub-chart's preview takes.
    void *made = nullptr;
    long need = 0;
    int metafileWidth = 0, metafileHeight = 0;
    ASSERT_EQ(CTessarin::createPreview(&made, need, metafileWidth, metafileHeight,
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
        {"a design without a sample box", chartDesign.Get(), 100000},
        {"too small for both forms", org.subChart.Get(), std::min(need, bitmap) - 1},
        {"too small for the bitmap header", org.subChart.Get(),
         std::min(need - 1, CPreviewBitmapFile::kBitsOffset - 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<char> room(std::size_t(c.size), char(0x5A));
        long size = c.size;
        int width = 120, height = 90;
        EXPECT_EQ(CTessarin::createPreview(room.data(), size, width, height, c.object),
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
    CTessarin::DrawBoxDesign(dc, {10, 10, 210, 110}, design.Get());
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
    CTessarin::DrawBoxDesign(emptyDc, {10, 10, 210, 110}, nullptr);
    XPtr<SampleDesign> noSample;
    noSample.Assign(new SampleDesign(nullptr));
    CTessarin::DrawBoxDesign(emptyDc, {10, 10, 210, 110}, noSample.Get());
    EXPECT_TRUE(empty.log().isEmpty()) << empty.text().toStdString();

    // Its preview is a metafile of the box's size at 96 dots per inch.
    std::vector<char> room(1 << 16);
    long size = long(room.size());
    int width = 176, height = 176;
    ASSERT_EQ(CTessarin::createPreview(room.data(), size, width, height, design.Get()),
              zt::eImgWmf);
    const CDRect rect = box.GetDrawRect();
    EXPECT_EQ(width, int(std::ceil(rect.Width() * 96.0)));
    EXPECT_EQ(height, int(std::ceil(rect.Height() * 96.0)));
    const zt::emf::WmfReadResult read =
        zt::emf::WmfReader::read(QByteArrayView(room.data(), size));
    ASSERT_TRUE(read.ok()) << int(read.status) << " at " << read.offset;
    EXPECT_GT(read.records.size(), 3u);

    EXPECT_EQ(CTessarin::createPreview(room.data(), size, width, height, noSample.Get()),
              zt::eImgUnknown);
}

TEST(ThumbnailPreview, ThumbnailsComeFromTheSavedFilesPreview)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PreviewHost host;
    host.backing.background = 0x00FFEE; // yellow
    const QString withPreview = folder.filePath(QStringLiteral("with.ztx"));
    ASSERT_TRUE(saveOrganisation(host, 10, withPreview));
    ASSERT_GT(host.backing.calls, 0) << "the save asked the host for the preview";

    std::unique_ptr<CZTBitmap> thumbnail =
        CTessarin::createThumbnail(&host.app, withPreview, -1, {120, 90}, false, nullptr);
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
    EXPECT_FALSE(CTessarin::createThumbnail(&host.app, withPreview, 0, {120, 90}, false, nullptr));
    EXPECT_FALSE(CTessarin::createThumbnail(&host.app, folder.filePath(QStringLiteral("none.ztx")),
                                            -1, {120, 90}, false, nullptr));

    // Saved by a host that draws no preview: no thumbnail.
    host.backing.drawPreviews = false;
    const QString withoutPreview = folder.filePath(QStringLiteral("without.ztx"));
    ASSERT_TRUE(saveOrganisation(host, 10, withoutPreview));
    EXPECT_FALSE(
        CTessarin::createThumbnail(&host.app, withoutPreview, -1, {120, 90}, false, nullptr));

    // A picture the caller has, on the host's background: type 3 at its own size, centred.
    QImage red(100, 80, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    thumbnail = CTessarin::createThumbnail(&host.app, withoutPreview, 3, {200, 200}, false,
                                           std::make_unique<CZTPicture>(red));
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetPixel(49, 100), 0x00FFEEu) << "background left of the picture";
    EXPECT_EQ(thumbnail->GetPixel(50, 60), 0x0000FFu) << "the picture's corner";
    EXPECT_EQ(thumbnail->GetPixel(149, 139), 0x0000FFu);
    EXPECT_EQ(thumbnail->GetPixel(150, 140), 0x00FFEEu);
    // A picture without pixels has no proportions: no thumbnail.
    EXPECT_FALSE(CTessarin::createThumbnail(&host.app, withoutPreview, 3, {200, 200}, false,
                                            std::make_unique<CZTPicture>(QImage())));
}

TEST(ThumbnailPreview, TemplateThumbnailsFollowTheirType)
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
        CTessarin::createThumbnail(&host.app, branch, 2, {90, 120}, false, nullptr);
    ASSERT_TRUE(thumbnail) << "from the preview the file stores";
    EXPECT_EQ(thumbnail->GetWidth(), 90);
    EXPECT_EQ(thumbnail->GetHeight(), 120);
    EXPECT_EQ(thumbnail->GetPixel(0, 0), 0u) << "framed in black";
    EXPECT_NE(thumbnail->GetPixel(45, 60), 0x0000FFu);
    // Opened, the template draws its preview anew through the installed template preview.
    const kvxutils::BuildTemplatePreviewFn before =
        kvxutils::InstallBuildTemplatePreview(&redTemplatePreview);
    thumbnail = CTessarin::createThumbnail(&host.app, branch, 2, {90, 120}, true, nullptr);
    kvxutils::InstallBuildTemplatePreview(before);
    ASSERT_TRUE(thumbnail) << "from the opened template";
    EXPECT_EQ(thumbnail->GetPixel(0, 0), 0u) << "framed in black";
    EXPECT_EQ(thumbnail->GetPixel(45, 60), 0x0000FFu) << "the opened template's own preview";
    EXPECT_FALSE(CTessarin::createThumbnail(&host.app, branch, 0, {90, 120}, false, nullptr))
        << "a branch template is no design template";
    EXPECT_FALSE(CTessarin::createThumbnail(&host.app, branch, -1, {90, 120}, false, nullptr))
        << "nor a chart file";

    // A box design template (type 1): the box designs present no sample box yet, so the file
    // stores no preview and gives no thumbnail.
    const QString design = host.backing.templatesPaths[1] + QStringLiteral("/box.ztxt");
    XProject *boxTemplate = nullptr;
    ASSERT_EQ(XSaveProjectAsTemplate(box, design.toStdWString().c_str(), &boxTemplate), 0);
    XPtr<XProject> keepBox;
    keepBox.Attach(boxTemplate);
    EXPECT_FALSE(CTessarin::createThumbnail(&host.app, design, 1, {90, 120}, false, nullptr));

    for (XProject *held : {keep.Get(), keepBox.Get()})
        if (auto *own = dynamic_cast<CProject *>(held->AsDataUnknown()))
            own->ClearHistory(true, true);
    project->ClearHistory(true, true);
}

} // namespace kvx::test::ThumbnailPreviewTest
