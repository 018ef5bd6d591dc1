// The chart leaving the program as files: a generated organisation laid out and drawn to a PNG
// picture, to SVG through QtCanvas and to an enhanced metafile; each file opens in an outside
// reader, and rasterised the three look alike. Failures answer false and leave the file that
// was there; a fitting asked for without a measured place in the publication fits nothing.

#include "ChartTestSupport.h"
#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>

namespace kvx::test::ChartOutputTest {

using namespace zt::emf;

constexpr int pngFile = 264;

/// An organisation in the new chart's design whose boxes have sizes and a look (given through
/// the model's own commands, one undo step): 1.2 to 2.2 by 0.6 to 1.2 inches at least, a light
/// fill, a dark border and dark lines; each shows its person's name, title and department.
struct CSizedChart : CGeneratedChart
{
    explicit CSizedChart(int boxes)
        : CGeneratedChart(boxes, COrgGenerator::EShape::Organisation, true,
                          COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default)
    {
        if (!built)
            return;
        std::mt19937 random{std::uint32_t(boxes)};
        std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
        CDoingScope step(project.Get());
        for (CPosition *position : generator->Boxes()) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(width(random), height(random));
            position->SetProp(&layout);
            XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
            look.m_shape = bsRectangle;
            look.m_background.SetType(bkSimple);
            look.m_background.m_color = 0xC0F0C0;
            look.m_borderStyle = brSingle;
            look.m_borderColor = 0x404040;
            position->SetProp(&look);
            // Reporting lines two points wide: a hairline is a device's own width, which each
            // reader draws its own way.
            XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
            line.m_pattern = lsSolid;
            line.m_width = 2.0 / 72;
            line.m_color = 0x404040;
            position->SetProp(&line);
        }
    }
};

QImage WhiteImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

/// The ink of texts drawn on a box's fill: pixels well darker than `fill` that have the fill
/// within a few pixels on all four sides (a border or a line has it on one side at most).
long InkOnFill(const QImage &picture, QRgb fill)
{
    const int reach = 6;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto isFill = [&](int x, int y) {
        return image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (fill & 0xFFFFFF);
    };
    const auto fillWithin = [&](int x, int y, int dx, int dy) {
        for (int step = 1; step <= reach; ++step)
            if (isFill(x + dx * step, y + dy * step))
                return true;
        return false;
    };
    long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(fill) - 60 && fillWithin(x, y, -1, 0) &&
                fillWithin(x, y, 1, 0) && fillWithin(x, y, 0, -1) && fillWithin(x, y, 0, 1))
                ++ink;
    return ink;
}

/// Runs an outside reader; the reason it failed, or empty when it succeeded.
QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput());
    return {};
}

/// The recorded file played onto a white picture of `size`.
QImage PlayedEmf(const QByteArray &file, QSize size)
{
    QImage played = WhiteImage(size);
    const EmfReadResult read = EmfReader::read(file);
    EXPECT_TRUE(read.ok()) << emfStatusName(read.status) << " at " << read.offset;
    QPainter painter(&played);
    const EmfPlayResult result = EmfPlayer::play(read, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    EXPECT_TRUE(result.ok()) << emfStatusName(result.status) << " at record " << result.record;
    return played;
}

/// The chart drawn to SVG by QtCanvas over Qt's generator, `scale` pixels per 96 dpi pixel.
void WriteSvg(XChSubChart *subChart, const QString &path, QSize pixels, double scale)
{
    CTessarin chart(subChart);
    chart.Init();
    chart.Geometry().RemoveViewMargins();
    chart.Attributes().m_enableShowSymbols = false;
    const CDPoint origin = chart.Geometry().GetOrigin();
    const CDSize size = chart.Geometry().GetSizeWithMargins();
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setResolution(96);
    generator.setSize(pixels);
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    {
        zt::gfx::QtCanvas canvas(generator);
        chart.InitGraphics(canvas, nullptr, nullptr);
        canvas.setPageScale(scale);
        canvas.setClip(zt::gfx::RectF{origin.x, origin.y, size.cx, size.cy},
                       zt::gfx::CombineMode::Intersect);
        CViewInfo view(1.0);
        view.m_dcMetafile = true;
        chart.Render(&canvas, &view);
    }
    chart.Geometry().RestoreViewMargins();
}

void SetProjectParameter(XChSubChart *subChart, int parameter, int value)
{
    XVariant variant;
    variant.SetInt(value);
    ProjectOf(static_cast<XObj *>(XGetProject(subChart)))
        ->Parameters()
        .SetParamValue(parameter, -1, variant);
}

/// A publishing run that measures the sub-chart's place in its document.
class CMeasuringRun final : public IZTPubAdvancedDataInterface
{
public:
    explicit CMeasuringRun(CDSize place)
        : m_place(place)
    {}
    EIPTarget GetTarget() override { return iptMetafile; }
    bool IsNoPageBackground() override { return true; }
    double GetSubChartScale(std::int64_t, const CDSize &) override { return 1.0; }
    bool MeasureSubChart(std::int64_t, CDSize &size) override
    {
        size = m_place;
        return true;
    }

private:
    CDSize m_place;
};

TEST(ChartOutput, PngSvgAndEmfOfAGeneratedOrganisationOpenAndAgree)
{
    CSizedChart org(40);
    ASSERT_TRUE(org.built);
    const QString folder = zt::test::makeTempFolder();
    const QString png = folder + QStringLiteral("/chart.png");
    const QString svg = folder + QStringLiteral("/chart.svg");
    const QString emf = folder + QStringLiteral("/chart.emf");

    CDSize pictureSize;
    double ratio = 0;
    ASSERT_TRUE(CChartOutput::CreatePicture(png, org.subChart.Get(), pngFile, true, nullptr,
                                         &pictureSize, &ratio));
    EXPECT_GT(ratio, 0);
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // The out size keeps the on-screen margins; the picture is drawn without them.
    CDSize drawn;
    {
        CTessarin chart(org.subChart.Get());
        chart.Init();
        EXPECT_NEAR(chart.Geometry().GetSizeWithMargins().cx, pictureSize.cx, 1e-9);
        chart.Geometry().RemoveViewMargins();
        drawn = chart.Geometry().GetSizeWithMargins();
        chart.Geometry().RestoreViewMargins();
    }
    const double longest = 96 * std::max(drawn.cx, drawn.cy);
    const double scale = longest > 2048 ? 2048 / longest : 1.0;
    EXPECT_LE(std::max(picture.width(), picture.height()), 2048);
    EXPECT_NEAR(picture.width(), drawn.cx * 96 * scale, 1.0);

    CDSize metafileSize;
    ASSERT_TRUE(CChartOutput::CreateMetafile(emf, org.subChart.Get(), true, nullptr, &metafileSize,
                                          nullptr, {}));
    // The corner marks make the bounds the whole chart.
    EXPECT_NEAR(metafileSize.cx, drawn.cx, 1.0 / 96);
    EXPECT_NEAR(metafileSize.cy, drawn.cy, 1.0 / 96);
    WriteSvg(org.subChart.Get(), svg, picture.size(), scale);

    const QImage played = PlayedEmf(zt::test::readFile(emf), picture.size());
    if (qEnvironmentVariableIsSet("ZT_DUMP_EMF")) {
        picture.save(QStringLiteral("/tmp/chart-output-picture.png"));
        played.save(QStringLiteral("/tmp/chart-output-played.png"));
    }
    // A wide organisation at most 2048 pixels across is thin on white: the pixels that may
    // differ are counted against the pixels the chart covers, not the whole picture.
    const long covered = zt::test::compareImages(WhiteImage(picture.size()), picture).differing;
    EXPECT_GT(covered, 2000) << "the picture shows a chart";
    // Every box shows three lines of text on its fill: some ink of them in each box.
    const long ink = InkOnFill(picture, qRgb(0xC0, 0xF0, 0xC0));
    EXPECT_GE(ink, 3L * long(org.generator->Boxes().size())) << "the boxes' texts";
    std::cout << ink << " pixels of text on the boxes' fill\n";
    const zt::test::ImageDifference emfDiff = zt::test::compareImages(played, picture);
    EXPECT_TRUE(emfDiff.sameSize);
    EXPECT_LT(emfDiff.differing, covered / 5) << emfDiff.differing << " of " << covered << " drawn";
    std::cout << "drawn " << covered << " pixels; the EMF played back differs in "
              << emfDiff.differing << '\n';

    const QString pngcheck = QStandardPaths::findExecutable(QStringLiteral("pngcheck"));
    if (pngcheck.isEmpty())
        std::cout << "pngcheck is not installed: the PNG is not checked by it\n";
    else
        EXPECT_EQ(RunTool(pngcheck, {png}), QString());

    const QString emf2svg = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (emf2svg.isEmpty())
        std::cout << "emf2svg-conv is not installed: the EMF is not checked by it\n";
    else
        EXPECT_EQ(RunTool(emf2svg, {QStringLiteral("-i"), emf, QStringLiteral("-o"),
                                    folder + QStringLiteral("/emf.svg")}),
                  QString());

    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty()) {
        std::cout << "rsvg-convert is not installed: the SVG is not rasterised\n";
        return;
    }
    const QString svgPng = folder + QStringLiteral("/svg.png");
    ASSERT_EQ(RunTool(rsvg, {QStringLiteral("-w"), QString::number(picture.width()),
                             QStringLiteral("-h"), QString::number(picture.height()),
                             QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                             svgPng, svg}),
              QString());
    QImage svgPicture = QImage(svgPng).convertToFormat(QImage::Format_ARGB32);
    svgPicture.setDotsPerMeterX(picture.dotsPerMeterX());
    svgPicture.setDotsPerMeterY(picture.dotsPerMeterY());
    const zt::test::ImageDifference svgDiff = zt::test::compareImages(svgPicture, picture);
    EXPECT_TRUE(svgDiff.sameSize);
    EXPECT_LT(svgDiff.differing, covered / 5) << svgDiff.differing << " of " << covered << " drawn";
    std::cout << "the SVG rasterised differs in " << svgDiff.differing << '\n';
}

bool FailingEncoder(const QImage &, QIODevice &device, int)
{
    device.write("partial");
    return false;
}

TEST(ChartOutput, FailuresAnswerFalseAndKeepTheFileThatWasThere)
{
    CSizedChart org(12);
    ASSERT_TRUE(org.built);
    const QString folder = zt::test::makeTempFolder();
    const QString missing = folder + QStringLiteral("/no-such-folder/chart");
    EXPECT_FALSE(CChartOutput::CreateMetafile(missing + QStringLiteral(".emf"), org.subChart.Get(),
                                           true, nullptr, nullptr, nullptr, {}));
    EXPECT_FALSE(CChartOutput::CreatePicture(missing + QStringLiteral(".png"), org.subChart.Get(),
                                          pngFile, true, nullptr, nullptr, nullptr));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral(".emf")));

    const QString png = folder + QStringLiteral("/chart.png");
    ASSERT_TRUE(zt::test::writeFile(png, "the good file"));
    const CChartOutput::PictureEncoder old = CChartOutput::SetPictureEncoder(&FailingEncoder);
    const bool answered = CChartOutput::CreatePicture(png, org.subChart.Get(), pngFile, true,
                                                   nullptr, nullptr, nullptr);
    CChartOutput::SetPictureEncoder(old);
    EXPECT_FALSE(answered);
    EXPECT_EQ(zt::test::readFile(png), QByteArray("the good file"));
    // The image library's encoder again.
    EXPECT_TRUE(CChartOutput::CreatePicture(png, org.subChart.Get(), pngFile, true, nullptr,
                                         nullptr, nullptr));
    EXPECT_FALSE(QImage(png).isNull());
}

TEST(ChartOutput, FittingToThePublicationNeedsAMeasuredPlace)
{
    CSizedChart org(12);
    ASSERT_TRUE(org.built);
    SetProjectParameter(org.subChart.Get(), 1119, 2);
    const QString folder = zt::test::makeTempFolder();
    const QString emf = folder + QStringLiteral("/chart.emf");

    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().RemoveViewMargins();
    const CDSize whole = chart.Geometry().GetSizeWithMargins();
    chart.Geometry().RestoreViewMargins();

    // No run: nothing to fit to, the whole chart is written.
    CDSize size;
    ASSERT_TRUE(CChartOutput::CreateMetafile(emf, org.subChart.Get(), true, nullptr, &size, nullptr, {}));
    EXPECT_NEAR(size.cx, whole.cx, 2.0 / 96);
    EXPECT_NEAR(size.cy, whole.cy, 2.0 / 96);
    const QSize pixels(int(whole.cx * 96), int(whole.cy * 96));
    const QImage played = PlayedEmf(zt::test::readFile(emf), pixels);
    EXPECT_GT(zt::test::compareImages(WhiteImage(pixels), played).share(), 0.01);

    // A run whose place is 2 inches narrower and 1 inch lower: 1 inch clipped on either side,
    // 1 inch at the bottom; at 50 % the place counts twice as large and nothing is clipped.
    struct Case
    {
        int percent;
        double narrower, lower;
    };
    for (const Case &row : {Case{100, 2, 1}, Case{50, 0, 0}}) {
        SetProjectParameter(org.subChart.Get(), 1268, row.percent);
        CMeasuringRun run(CDSize(whole.cx - 2, whole.cy - 1));
        ASSERT_TRUE(CChartOutput::CreateMetafile(emf, org.subChart.Get(), true, nullptr, &size,
                                              nullptr, CDataInterfaceHolder(&run)));
        EXPECT_NEAR(size.cx, whole.cx - row.narrower, 3.0 / 96) << row.percent;
        EXPECT_NEAR(size.cy, whole.cy - row.lower, 3.0 / 96) << row.percent;
    }
}

} // namespace kvx::test::ChartOutputTest
