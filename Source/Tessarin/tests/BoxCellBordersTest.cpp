// Cell borders on the recording canvas: neighbouring sides of one style joined into one line
// or one rectangle, sides of mixed styles hatched, hidden sides skipped, two-line sides pulled
// inward; borders on a box outline following it per cell; the device-context pens of metafile
// borders.

#include "BoxStyleDrawSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/BoxStyles/ZTCellBorders.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxCellBordersTest {

using namespace zt::gfx;
using BoxStyleDrawSupport::drawsOf;
using BoxStyleDrawSupport::kBorder;

CBoxStyle cellSide(std::int32_t border, std::uint32_t color = kBorder)
{
    CBoxStyle side(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor | CBoxStyle::mBorderPattern);
    side.m_borderStyle = border;
    side.m_borderColor = color;
    side.m_borderPattern = lsSolid;
    return side;
}

QString cellLog(const CBoxStyle *left, const CBoxStyle *top, const CBoxStyle *right,
                const CBoxStyle *bottom)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle::DrawCellBorder(canvas, CDRect(1, 1, 2, 1.5), left, top, right, bottom, nullptr);
    EXPECT_EQ(canvas.saveDepth(), 0);
    return drawsOf(canvas).join(QLatin1Char('\n'));
}

TEST(BoxCellBorders, CellBordersJoinEqualNeighbours)
{
    const CBoxStyle single = cellSide(brSingle), other = cellSide(brSingle, 0x0000FF);
    const CBoxStyle twoLines = cellSide(brSingleSingle), invisible = cellSide(brSingle, noColor);
    const CBoxStyle none = cellSide(brNone);
    CBoxStyle mixed(CBoxStyle::mBorderStyle);
    mixed.m_borderStyle = brSingle;
    mixed.m_borderColor = kBorder;
    const struct
    {
        const char *name;
        const CBoxStyle *sides[4];
        const char *expected;
    } cases[] = {
        {"four equal sides: one rectangle", {&single, &single, &single, &single},
         "drawRectangle pen(#ff000080 w=0.0138889) rect[1,1 1x0.5]"},
        {"side 0 alone, then three edges",
         {&other, &single, &single, &single},
         "drawLines pen(#ffff0000 w=0.0138889) (1,1.5)-(1,1)\n"
         "drawLines pen(#ff000080 w=0.0138889) (1,1)-(2,1)-(2,1.5)-(1,1.5)"},
        {"the last side joins the first",
         {&single, &other, &other, &single},
         "drawLines pen(#ff000080 w=0.0138889) (1,1.5)-(1,1)\n"
         "drawLines pen(#ffff0000 w=0.0138889) (1,1)-(2,1)-(2,1.5)\n"
         "drawLines pen(#ff000080 w=0.0138889) (2,1.5)-(1,1.5)-(1,1)"},
        {"no colour and no border are not drawn",
         {&invisible, &none, nullptr, &single},
         "drawLines pen(#ff000080 w=0.0138889) (2,1.5)-(1,1.5)"},
        {"mixed items: a hatched line",
         {nullptr, &mixed, nullptr, nullptr},
         "drawLine pen(#ff000000 w=0.0555556 brush=hatch(5 #ff000000 #ffc0c0c0)) (1,1)-(2,1)"},
        {"two lines pull their side inward",
         {nullptr, nullptr, &twoLines, nullptr},
         "drawLines pen(#ff000080 w=0.0555556 compound=[0,0.25,0.75,1]) "
         "(1.97917,1)-(1.97917,1.5)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cellLog(c.sides[0], c.sides[1], c.sides[2], c.sides[3]).toStdString(),
                  std::string(c.expected))
            << c.name;
}


TEST(BoxCellBorders, EdgePointsRunClockwise)
{
    const CDRect rect(1, 2, 4, 6);
    CDPoint from, to, previous;
    for (int side = 0; side < 4; ++side) {
        CZTBoxStyle::GetEdgePoints(side, rect, from, to);
        if (side > 0) {
            EXPECT_EQ(from, previous) << side;
        }
        previous = to;
    }
    CZTBoxStyle::GetEdgePoints(0, rect, from, to);
    EXPECT_EQ(from, previous);
    zt::platform::Point a{7, 7}, b{7, 7};
    CZTBoxStyle::GetEdgePoints(4, zt::platform::Rect{0, 0, 5, 5}, a, b);
    EXPECT_EQ(a, (zt::platform::Point{7, 7}));
    CZTBoxStyle::GetEdgePoints(2, zt::platform::Rect{0, 0, 5, 3}, a, b);
    EXPECT_EQ(a, (zt::platform::Point{5, 0}));
    EXPECT_EQ(b, (zt::platform::Point{5, 3}));
}


TEST(BoxCellBorders, MetafileBordersUseDevicePens)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CBoxStyle dashed = cellSide(brSingleDouble);
    dashed.m_borderPattern = lsDashed;
    const CZTBoxStyle style(dashed, nullptr);
    CViewInfo view;
    view.m_dcMetafile = true;
    CZTBoxStyle::DrawBorderInMetafile(canvas, &view, style, CDRect(1, 1, 2, 1.5),
                                      style.GetBorderWidth(), style.GetExtLineWidth(),
                                      style.GetInnerLineWidth(), true, 1);
    const QString text = canvas.text();
    EXPECT_EQ(canvas.saveDepth(), 0);
    // Two pens: the outer line on the top edge, the inner one moved down by whole pixels.
    const QStringList draws = drawsOf(canvas);
    int lines = 0;
    for (const QString &line : draws)
        lines += line.startsWith(QLatin1String("drawLine")) ? 1 : 0;
    EXPECT_EQ(lines, 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("w=2 dash=1) (96,96)-(193,96)"))) << text.toStdString();
    // d = whole - (outer + inner) / 2 = 6.67 - 2 pixels, truncated.
    EXPECT_TRUE(text.contains(QLatin1String("w=1 dash=1) (96,100)-(193,100)")))
        << text.toStdString();
    // A rectangle without area draws nothing.
    canvas.clearLog();
    CZTBoxStyle::DrawBorderInMetafile(canvas, &view, style, CDRect(1, 1, 1, 1.5), 0.1, 0.05, 0,
                                      true, -1);
    EXPECT_TRUE(drawsOf(canvas).isEmpty());
}


TEST(BoxCellBorders, CellBordersOnTheOutlineFollowItInsideTheBoxBorder)
{
    CGeneratedChart org(6, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetHead();
    const CDRect outline = box->GetBorderRect(false);
    const CZTBoxStyle own(box, false);
    const CBoxStyle side = cellSide(brDouble);
    CExtBorderList list;
    list.Add(&side, CDRect(outline.left, outline.top, outline.CenterPoint().x, outline.bottom));
    list.Add(&side, CDRect(outline.CenterPoint().x, outline.top, outline.right, outline.bottom));
    const CBoxStyle hidden = cellSide(brNone);
    list.Add(&hidden, outline);

    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle::DrawExtCellBorder(canvas, nullptr, box, &list);
    const QStringList draws = drawsOf(canvas);
    ASSERT_EQ(draws.size(), 2); // the style without a border draws nothing
    zt::gfx::CanvasPath expected;
    CZTShape::GetInnerGraphicPath(own.m_shape, outline, expected, own.GetBorderWidth(),
                                  -1 / 72.0);
    for (const QString &line : draws)
        EXPECT_EQ(line.toStdString(), ("drawPath pen(#ff000080 w=0.0277778) " +
                                       RecordingCanvas::formatPath(expected))
                                          .toStdString());
    EXPECT_EQ(canvas.text().count(QLatin1String("clip={intersect")), 2);
    EXPECT_EQ(canvas.saveDepth(), 0);
    // Without a box or a list nothing is drawn.
    canvas.clearLog();
    CZTBoxStyle::DrawExtCellBorder(canvas, nullptr, nullptr, &list);
    CZTBoxStyle::DrawExtCellBorder(canvas, nullptr, box, nullptr);
    EXPECT_TRUE(drawsOf(canvas).isEmpty());

    // The frame round a group reads its style from the parent box or the first child box.
    double width = -1;
    box->BorderWidth(width, true);
    EXPECT_DOUBLE_EQ(width, CZTBoxStyle(box, true).GetBorderWidth());
    EXPECT_EQ(CZTBoxStyle(box, true).m_shape, bsRectangle);
}


TEST(BoxCellBorders, ShapeBordersStrokeTheGivenPath)
{
    CanvasPath path;
    path.addLines({{1, 1}, {2, 1}, {1.5, 2}}, true);
    const struct
    {
        std::int32_t border;
        PageUnit unit;
        const char *expected;
    } cases[] = {
        {brNone, PageUnit::Inch, ""},
        // A plain box style: the points as device units, on any page unit.
        {brSingleSingle, PageUnit::Inch,
         "drawPath pen(#ff000080 w=4 compound=[0,0.25,0.75,1]) (1,1)-(2,1)-(1.5,2) z"},
        {brTriple, PageUnit::Pixel, "drawPath pen(#ff000080 w=3) (1,1)-(2,1)-(1.5,2) z"},
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(c.unit);
        CZTBoxStyle::DrawShapeBorder(canvas, cellSide(c.border), path);
        EXPECT_EQ(drawsOf(canvas).join(QLatin1Char('\n')).toStdString(), std::string(c.expected))
            << c.border;
    }
    // The box style of the chart measures in inches on an inch page.
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle::DrawShapeBorder(canvas, CZTBoxStyle(cellSide(brDouble), nullptr), path);
    EXPECT_EQ(drawsOf(canvas).join(QLatin1Char('\n')).toStdString(),
              "drawPath pen(#ff000080 w=0.0277778) (1,1)-(2,1)-(1.5,2) z");
}

} // namespace kvx::test::BoxCellBordersTest
