// Framed pictures: the part of a rectangle a picture fills keeping its proportions (and a size
// without area, which leaves the rectangle as it is), the size a picture style asks for, the
// sizes of a framed picture with its shadow, and the picture drawn in the three size modes of
// its style, framed, over its background, with its shadow and dimmed in intermediate boxes.

#include "ChartTestSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <limits>

namespace kvx::test::PictureFramesTest {

using zt::gfx::PageUnit;
using zt::gfx::RecordingCanvas;
using zt::gfx::RectF;

QString num(double value)
{
    return RecordingCanvas::formatNumber(value);
}

/// The log's form of a picture of `w` by `h` pixels drawn into `target`.
QString imageLine(int w, int h, const RectF &target, double opacity = 1)
{
    return QStringLiteral("drawImage %1x%2 [%3,%4 %5x%6] from [0,0 0x0] opacity=%7")
        .arg(w)
        .arg(h)
        .arg(num(target.x), num(target.y), num(target.width), num(target.height), num(opacity));
}

QStringList drawsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("draw")) || line.startsWith(QLatin1String("fill")))
            out << line;
    return out;
}

void expectRect(const RectF &seen, const RectF &expected, const char *why)
{
    EXPECT_NEAR(seen.x, expected.x, 1e-9) << why;
    EXPECT_NEAR(seen.y, expected.y, 1e-9) << why;
    EXPECT_NEAR(seen.width, expected.width, 1e-9) << why;
    EXPECT_NEAR(seen.height, expected.height, 1e-9) << why;
}

CZtImageStyle styleOf(std::int32_t mode, bool keepAspect, std::uint8_t alignment = 0)
{
    CZtImageStyle style(CZtImageStyle::AllMembers);
    style.m_sizeMode = mode;
    style.m_keepAspect = keepAspect ? 1 : 0;
    style.m_alignment = alignment;
    style.m_frameStyle = brSingle;
    style.m_frameColor = 0x000000;
    style.m_framePattern = lsSolid;
    style.m_scale = CDSize(100, 100);
    style.m_rect = CDRect(0, 0, 1, 1);
    return style;
}

TEST(PictureSizes, AspectRatioRectangleByAlignment)
{
    const CDRect rect(0, 0, 4, 2);
    const struct
    {
        CDSize size;
        bool withStyle;
        std::uint8_t alignment;
        RectF expected;
        const char *why;
    } rows[] = {
        {{1, 1}, true, 0, {0, 0, 2, 2}, "taller picture: full height, at the left"},
        {{1, 1}, true, alignRight, {2, 0, 2, 2}, "at the right"},
        {{1, 1}, true, alignCentre, {1, 0, 2, 2}, "centred"},
        {{1, 1}, false, 0, {1, 0, 2, 2}, "centred without a style"},
        {{4, 1}, true, 0, {0, 0, 4, 1}, "wider picture: full width, at the top"},
        {{4, 1}, true, alignBottom, {0, 1, 4, 1}, "at the bottom"},
        {{4, 1}, true, alignMiddle, {0, 0.5, 4, 1}, "in the middle"},
        {{4, 1}, false, 0, {0, 0.5, 4, 1}, "in the middle without a style"},
        {{2, 1}, true, alignCentre | alignMiddle, {0, 0, 4, 2}, "equal scales: the rectangle"},
        {{0, 1}, true, 0, {0, 0, 4, 2}, "no width: the rectangle"},
        {{1, 0}, false, 0, {0, 0, 4, 2}, "no height: the rectangle"},
        {{0, 0}, true, 0, {0, 0, 4, 2}, "no size at all"},
        {{-1, 2}, true, 0, {0, 0, 4, 2}, "a negative width"},
        {{std::numeric_limits<double>::quiet_NaN(), 1}, true, 0, {0, 0, 4, 2}, "not a number"},
        {{std::numeric_limits<double>::infinity(), 1}, true, 0, {0, 0, 4, 2}, "infinite"},
    };
    for (const auto &row : rows) {
        CZtImageStyle style = styleOf(ismAutoScale, true, row.alignment);
        expectRect(CZTBoxStyle::GetAspectRatioRect(rect, row.size, row.withStyle ? &style : nullptr),
                   row.expected, row.why);
    }
}

TEST(PictureSizes, StyleSizesAndFramedSizesWithShadows)
{
    double w = 0;
    double h = 0;
    CZtImageStyle percent = styleOf(ismAutoFrame, false);
    percent.m_scale = CDSize(200, 50);
    CZTBoxStyle::GetPictureStyleSize(percent, w, h);
    EXPECT_DOUBLE_EQ(w, 40.0 / 72);
    EXPECT_DOUBLE_EQ(h, 12.5 / 72);
    CZtImageStyle fixed = styleOf(ismManual, false);
    fixed.m_rect = CDRect(1, 1, 2, 3);
    CZTBoxStyle::GetPictureStyleSize(fixed, w, h);
    EXPECT_DOUBLE_EQ(w, 1);
    EXPECT_DOUBLE_EQ(h, 2);

    // Without a picture: the base size in percentage mode (no percentages), else the
    // rectangle; a single frame line adds one point on each side.
    const double b = 2.0 / 72;
    const struct
    {
        const CZtImageStyle *style;
        std::int32_t shadowKind;
        std::int32_t direction;
        CDSize framed;
        CDSize withShadow;
        CDPoint offset;
        const char *why;
    } rows[] = {
        {&percent, ssNone, sdAsStored, {20.0 / 72 + b, 25.0 / 72 + b}, {20.0 / 72 + b, 25.0 / 72 + b},
         {0, 0}, "no shadow"},
        {&fixed, ssDrop, sdAsStored, {1 + b, 2 + b}, {1.1 + b, 2.2 + b}, {0, 0},
         "a drop shadow to the lower right"},
        {&fixed, ssDrop, sdBothNegated, {1 + b, 2 + b}, {1.1 + b, 2.2 + b}, {0.1, 0.2},
         "to the upper left: the frame starts further in"},
        {&fixed, ssRaised, sdAsStored, {1 + b, 2 + b}, {1.2 + b, 2.4 + b}, {0.1, 0.2},
         "all round"},
    };
    for (const auto &row : rows) {
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = row.shadowKind;
        shadow.m_offsetX = 0.1;
        shadow.m_offsetY = 0.2;
        shadow.m_direction = row.direction;
        CDSize withShadow, framed;
        CDPoint offset(9, 9);
        CZTBoxStyle::GetPictureSizes(nullptr, *row.style, &shadow, withShadow, framed, offset);
        EXPECT_NEAR(framed.cx, row.framed.cx, 1e-9) << row.why;
        EXPECT_NEAR(framed.cy, row.framed.cy, 1e-9) << row.why;
        EXPECT_NEAR(withShadow.cx, row.withShadow.cx, 1e-9) << row.why;
        EXPECT_NEAR(withShadow.cy, row.withShadow.cy, 1e-9) << row.why;
        EXPECT_NEAR(offset.x, row.offset.x, 1e-9) << row.why;
        EXPECT_NEAR(offset.y, row.offset.y, 1e-9) << row.why;
    }
}

/// A project's image manager with one picture file of 254 by 127 pixels at 127 dpi: 2 by 1
/// inches.
class PictureFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(folder.isValid());
        // 127 dots an inch are 5,000 a metre: the file keeps the size exactly.
        QImage wide(254, 127, QImage::Format_RGB32);
        wide.fill(Qt::red);
        wide.setDotsPerMeterX(5000);
        wide.setDotsPerMeterY(5000);
        const QString path = folder.filePath(QStringLiteral("wide.png"));
        ASSERT_TRUE(wide.save(path));
        picture = org.project->GetImageMgr()->getLocalImage(path, true);
        ASSERT_NE(picture, nullptr);
        double w = 0;
        double h = 0;
        ASSERT_TRUE(picture->getSizeInches(w, h));
        ASSERT_DOUBLE_EQ(w, 2);
        ASSERT_DOUBLE_EQ(h, 1);
    }

    void TearDown() override
    {
        if (picture)
            picture->release();
    }

    QStringList draw(const CDRect &rect, const CZtImageStyle &style, const CShadowStyle *shadow,
                     CViewInfo *view)
    {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle::DrawPicture(canvas, view, rect, picture, style, shadow, nullptr);
        last = canvas.text();
        return drawsOf(canvas);
    }

    CGeneratedChart org{3, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    QTemporaryDir folder;
    zt::IZtImage *picture = nullptr;
    QString last;
};

TEST_F(PictureFrames, ThePictureInTheThreeSizeModes)
{
    const double b = 1.0 / 72; // a single frame line
    const double seam = 1.0 / 72;
    const CDRect square(0, 0, 4, 4);
    const double inner = 4 - 2 * b;
    const QString frame = QStringLiteral("drawRectangle pen(#ff000000 w=0.0138889) rect[");
    {
        SCOPED_TRACE("the style's rectangle: the picture fills the frame's inside");
        const QStringList draws = draw(square, styleOf(ismAutoScale, false), nullptr, nullptr);
        ASSERT_EQ(draws.size(), 2) << last.toStdString();
        EXPECT_EQ(draws[0], imageLine(254, 127, {b, b, inner + seam, inner + seam}));
        EXPECT_TRUE(draws[1].startsWith(frame)) << draws[1].toStdString();
    }
    {
        SCOPED_TRACE("percentages, kept to its proportions: full width, at the top");
        const QStringList draws = draw(square, styleOf(ismAutoFrame, true), nullptr, nullptr);
        ASSERT_EQ(draws.size(), 2) << last.toStdString();
        EXPECT_EQ(draws[0], imageLine(254, 127, {b, b, inner + seam, inner / 2 + seam}));
    }
    {
        SCOPED_TRACE("kept to its proportions, in the middle");
        const QStringList draws =
            draw(square, styleOf(ismAutoScale, true, alignMiddle), nullptr, nullptr);
        ASSERT_EQ(draws.size(), 2) << last.toStdString();
        EXPECT_EQ(draws[0],
                  imageLine(254, 127, {b, b + inner / 4, inner + seam, inner / 2 + seam}));
    }
    {
        SCOPED_TRACE("a fixed square frame, centred, holding a picture wider than itself");
        // The frame is the square of the inside's height, centred; the picture (2 by 1 at
        // 100 %) starts at the frame's left edge, sits in its middle and is cut off.
        const CDRect wide(0, 0, 4, 2);
        const double h = 2 - 2 * b;
        const double left = b + (4 - 2 * b - h) / 2;
        const QStringList draws =
            draw(wide, styleOf(ismManual, false, alignCentre | alignMiddle), nullptr, nullptr);
        ASSERT_EQ(draws.size(), 2) << last.toStdString();
        EXPECT_EQ(draws[0], imageLine(254, 127, {left, b + (h - 1) / 2, 2 + seam, 1 + seam}))
            << draws[0].toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("clip={")));
        EXPECT_TRUE(draws[1].startsWith(frame)) << draws[1].toStdString();
        // The frame's line lies inside the fixed frame's outline: its middle half a line in.
        EXPECT_TRUE(draws[1].contains(QStringLiteral("rect[%1,%2 %3x%4]")
                                          .arg(num(left - b / 2), num(b / 2), num(h + b),
                                               num(2 - b))))
            << "the frame is drawn round the fixed frame: " << draws[1].toStdString();
    }
}

TEST_F(PictureFrames, BackgroundShadowAndDimming)
{
    CZtImageStyle style = styleOf(ismAutoScale, false);
    style.m_frameStyle = brNone;
    style.m_background.m_type = bkSimple;
    style.m_background.m_color = 0x00FF00;
    style.m_background.m_flags = 1; // spans the drawn rectangle
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = 0.1;
    shadow.m_offsetY = 0.1;
    shadow.m_color = 0x808080;
    CViewInfo view(1.0);
    view.m_intermediate = true;
    const int layer = view.GetRenderLayer();
    const QStringList draws = draw(CDRect(0, 0, 2, 1), style, &shadow, &view);
    ASSERT_EQ(draws.size(), 3) << last.toStdString();
    EXPECT_TRUE(draws[0].startsWith(QLatin1String("fill"))) << "the background first";
    EXPECT_TRUE(draws[1].startsWith(QLatin1String("fill"))) << "then the shadow";
    EXPECT_EQ(draws[2], imageLine(254, 127, {0, 0, 2, 1}, 0.2)) << "no frame: no seam";
    EXPECT_EQ(view.GetRenderLayer(), layer) << "the view's layer is put back";

    // A rectangle without area, or not finite, draws nothing.
    EXPECT_TRUE(draw(CDRect(1, 1, 1, 3), style, &shadow, &view).isEmpty());
    EXPECT_TRUE(draw(CDRect(0, 0, std::numeric_limits<double>::quiet_NaN(), 1), style, nullptr,
                     nullptr)
                    .isEmpty());
}

TEST_F(PictureFrames, APictureStylesSample)
{
    CZtImageStyle style = styleOf(ismAutoScale, true);
    style.m_background.m_type = bkSimple;
    style.m_background.m_color = 0x00FF00;
    RecordingCanvas canvas;
    zt::gfx::GdiDc dc(canvas);
    CZTBoxStyle::DrawPreview(dc, {0, 0, 40, 20}, style, picture, nullptr);
    // Inside the one-point frame line the 2 by 1 picture keeps its proportions: full height.
    EXPECT_EQ(drawsOf(canvas), QStringList({"fillPath solid(#ff00ff00) rect[0,0 40x20]",
                                            imageLine(254, 127, {1, 1, 36, 18}),
                                            "drawRectangle pen(#ff000000 w=1) rect[0.5,0.5 39x19]"}))
        << canvas.text().toStdString();
}

TEST_F(PictureFrames, APictureStylesSampleMakesRoomForItsShadow)
{
    CZtImageStyle style = styleOf(ismAutoScale, false);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_offsetX = 1;
    shadow.m_offsetY = 1;
    shadow.m_color = 0x808080;
    RecordingCanvas canvas;
    zt::gfx::GdiDc dc(canvas);
    CZTBoxStyle::DrawPreview(dc, {0, 0, 40, 20}, style, picture, &shadow);
    // The shadow takes the right and bottom halves; the picture fills the frame's inside.
    EXPECT_EQ(drawsOf(canvas), QStringList({"fillPath solid(#ff808080) rect[20,10 20x10]",
                                            imageLine(254, 127, {1, 1, 18, 8}),
                                            "drawRectangle pen(#ff000000 w=1) rect[0.5,0.5 19x9]"}))
        << canvas.text().toStdString();
    EXPECT_DOUBLE_EQ(shadow.m_offsetX, 1);

    // The device-context form of a framed picture draws in the context's own units.
    canvas.clearLog();
    CZTBoxStyle::DrawPicture(dc, CDRect(0, 0, 40, 20), picture, style, nullptr, nullptr);
    const QStringList draws = drawsOf(canvas);
    ASSERT_EQ(draws.size(), 2) << canvas.text().toStdString();
    EXPECT_TRUE(draws[0].startsWith(QLatin1String("drawImage 254x127"))) << draws[0].toStdString();
}

/// A box style of a green fill and a one-point black border of `shape`.
CBoxStyle previewStyle(std::int32_t shape)
{
    CBoxStyle style(CBoxStyle::AllMembers);
    style.m_shape = shape;
    style.m_background.m_type = bkSimple;
    style.m_background.m_color = 0x00FF00;
    style.m_borderStyle = brSingle;
    style.m_borderColor = 0;
    style.m_borderPattern = lsSolid;
    return style;
}

TEST(StylePreviews, TheShadowGetsRoomInsideTheSample)
{
    const QString fill = QStringLiteral("fillPath solid(#ff00ff00) rect[%1]");
    // The border's line lies inside the outline: its middle half a pixel in.
    const QString border = QStringLiteral("drawRectangle pen(#ff000000 w=1) rect[%1]");
    const QString shade = QStringLiteral("fillPath solid(#ff808080) rect[%1]");
    const struct
    {
        std::int32_t kind;
        double offset;
        std::int32_t direction;
        QStringList draws;
        const char *why;
    } rows[] = {
        {ssNone, 1, sdAsStored, {fill.arg("0.5,0.5 39x19"), border.arg("0.5,0.5 39x19")},
         "no shadow: the whole sample"},
        // 96 pixels an inch: 0.05 inch is 4.8 pixels, within half the sample.
        {ssDrop, 0.05, sdAsStored,
         {shade.arg("4.8,4.8 35.2x15.2"), fill.arg("0.5,0.5 34.2x14.2"),
          border.arg("0.5,0.5 34.2x14.2")},
         "a small offset is kept"},
        {ssDrop, 1, sdAsStored,
         {shade.arg("20,10 20x10"), fill.arg("0.5,0.5 19x9"), border.arg("0.5,0.5 19x9")},
         "an inch is cut to half the width and half the height"},
        {ssDrop, 1, sdBothNegated,
         {shade.arg("0,0 20x10"), fill.arg("20.5,10.5 19x9"), border.arg("20.5,10.5 19x9")},
         "cut keeping its direction: the sample moves to the lower right"},
    };
    for (const auto &row : rows) {
        CBoxStyle style = previewStyle(100);
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = row.kind;
        shadow.m_offsetX = row.offset;
        shadow.m_offsetY = row.offset;
        shadow.m_direction = row.direction;
        shadow.m_color = 0x808080;
        RecordingCanvas canvas;
        zt::gfx::GdiDc dc(canvas);
        CZTBoxStyle::DrawPreview(dc, {0, 0, 40, 20}, style, &shadow);
        EXPECT_EQ(drawsOf(canvas), row.draws) << row.why << "\n" << canvas.text().toStdString();
        EXPECT_EQ(style.m_shape, 100) << "the balloon shows as a rectangle and stays a balloon";
        EXPECT_DOUBLE_EQ(shadow.m_offsetX, row.offset) << "the shadow keeps its offsets";
        EXPECT_DOUBLE_EQ(shadow.m_offsetY, row.offset);
        EXPECT_EQ(canvas.pageUnit(), PageUnit::Display) << "the canvas is put back";
    }

    // An inner shadow's offsets are cut to a quarter of the width and 26 % of the height,
    // and the sample shrinks by them on every side; fill, shadow and border come in that order.
    CBoxStyle style = previewStyle(bsRectangle);
    CShadowStyle inner(CShadowStyle::AllMembers);
    inner.m_style = ssRLine;
    inner.m_offsetX = 1;
    inner.m_offsetY = 1;
    inner.m_color = 0x808080;
    RecordingCanvas canvas;
    zt::gfx::GdiDc dc(canvas);
    CZTBoxStyle::DrawPreview(dc, {0, 0, 40, 20}, style, &inner);
    const QStringList draws = drawsOf(canvas);
    ASSERT_GE(draws.size(), 3);
    EXPECT_EQ(draws.front(), fill.arg("10,5.2 20x9.6"));
    EXPECT_EQ(draws.back(), border.arg("10.5,5.7 19x8.6"));
}

} // namespace kvx::test::PictureFramesTest
