// The box outlines through their façade: the code table (unknown codes draw rectangles), the
// codes offered to users, the border inset rule and the rectangle outline's answers.

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Shapes/ZTRectShape.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxShapesTest {

using zt::gfx::CanvasPath;
using zt::gfx::PageUnit;

CBoxStyle shapeStyle(std::int32_t shape, std::int32_t border, std::uint8_t option = 0)
{
    CBoxStyle style(CBoxStyle::AllMembers);
    style.m_shape = shape;
    style.m_borderStyle = border;
    style.m_outerFigure = option;
    return style;
}

/// An outline that holds a second one inside (as the circle in a square does), to see the
/// doubled inset.
class CInternalTestShape : public CRectShape
{
public:
    bool IsInternalShape() const override { return true; }
};

TEST(BoxShapes, UnknownAndZeroCodesBehaveAsRectangles)
{
    const CZTShape &rectangle = CZTShape::ForCode(bsRectangle);
    for (std::int32_t code : {0, 55, -1, 1000})
        EXPECT_EQ(&CZTShape::ForCode(code), &rectangle) << code;
    const CDRect rect(1, 2, 3, 5);
    CanvasPath path;
    CZTShape::GetGraphicPath(55, rect, path, PageUnit::Inch);
    ASSERT_EQ(path.figures().size(), 1u);
    EXPECT_EQ(path.figures()[0].kind, CanvasPath::Figure::Kind::Rectangle);
    EXPECT_EQ(path.bounds(), (zt::gfx::RectF{1, 2, 2, 3}));
    EXPECT_TRUE(CZTShape::IsRectangle(-1));
    EXPECT_FALSE(CZTShape::IsNeedClipForGrid(-1));
    EXPECT_TRUE(CZTShape::IsEnableDCDrawShape(1));
    EXPECT_EQ(CZTShape::GetLineJoin(55), zt::gfx::LineJoin::Miter);
    QString name;
    EXPECT_TRUE(CZTShape::GetShapeName(-1, name));
    EXPECT_EQ(name, QStringLiteral("Rectangle"));
}

TEST(BoxShapes, OffersTheCodesOneToNineOnly)
{
    std::vector<std::int32_t> codes{42};
    CZTShape::GetShapesArray(codes);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(CZTShape::GetShapesNumber(), 9);
}

TEST(BoxShapes, BorderInsetFollowsTheBorderStyleCode)
{
    const struct
    {
        std::int32_t border;
        double points;
    } cases[] = {{brNone, 0},        {brHairline, 0},     {brSingle, 1},       {brDouble, 2},
                 {brTriple, 3},      {brQuadruple, 4},    {brSingleSingle, 4}, {brDoubleSingle, 5},
                 {brSingleDouble, 5}, {brTripleSingle, 6}, {brSingleTriple, 6}, {brQuadSingle, 7},
                 {brSingleQuad, 7},  {13, 0},             {-4, 0}};
    for (const auto &c : cases) {
        const CBoxStyle style = shapeStyle(bsRectangle, c.border);
        EXPECT_DOUBLE_EQ(CZTShape::GetBorderInset(style), c.points / 72) << c.border;
        const CDRect inner = CZTShape::GetInnerRect(style, CDRect(0, 0, 2, 1));
        EXPECT_EQ(inner, CDRect(c.points / 72, c.points / 72, 2 - c.points / 72, 1 - c.points / 72))
            << c.border;
        // The outer rectangle is the inverse of the inner one.
        EXPECT_EQ(CZTShape::GetOuterRect(style, inner), CDRect(0, 0, 2, 1)) << c.border;
    }
}

TEST(BoxShapes, AnInternalOutlineDoublesTheInsetWithoutItsOptionFlag)
{
    const CInternalTestShape internal;
    EXPECT_DOUBLE_EQ(CZTShape::GetBorderInset(internal, shapeStyle(bsRectangle, brSingleQuad, 0)),
                     14.0 / 72);
    EXPECT_DOUBLE_EQ(CZTShape::GetBorderInset(internal, shapeStyle(bsRectangle, brSingleQuad, 1)),
                     7.0 / 72);
    EXPECT_DOUBLE_EQ(CZTShape::GetBorderInset(internal, shapeStyle(bsRectangle, brHairline, 0)), 0);
    const CRectShape plain;
    EXPECT_DOUBLE_EQ(CZTShape::GetBorderInset(plain, shapeStyle(bsRectangle, brSingleQuad, 0)),
                     7.0 / 72);
}

TEST(BoxShapes, RectangleCrossingsAndSymbolOffset)
{
    const CDRect rect(0, 0, 4, 2);
    double a = -1, b = -1;
    EXPECT_TRUE(CZTShape::GetHorzBoundIntersect(1, rect, 1.0, a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 4);
    EXPECT_FALSE(CZTShape::GetHorzBoundIntersect(1, rect, 2.5, a, b));
    EXPECT_TRUE(CZTShape::GetVertBoundIntersect(1, rect, 3.0, a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(CZTShape::GetVertBoundIntersect(1, rect, -0.5, a, b));
    EXPECT_EQ(CZTShape::GetSymbolPointOffset(1, false, rect, 0.05, CDSize(0.1, 0.1)),
              CDPoint(-0.05, -0.05));
    // The interior is deflated by border width - adjust: a negative difference widens it.
    CDRect widened;
    CZTShape::GetInnerGraphicRect(1, rect, widened, 0.25, 0.5);
    EXPECT_EQ(widened, CDRect(-0.25, -0.25, 4.25, 2.25));
}

TEST(BoxShapes, RectangleBandsJoinTheCornersThatBoundTheSweep)
{
    const CDRect source(0, 0, 4, 2);
    const struct
    {
        CDRect target;
        std::vector<zt::gfx::PointF> band;
        const char *why;
    } cases[] = {
        // Moved right and down: the top-right and bottom-left corners bound the sweep.
        {CDRect(1, 1, 5, 3), {{0, 2}, {4, 0}, {5, 1}, {1, 3}}, "right and down"},
        // Moved left and down: the top-left and bottom-right corners.
        {CDRect(-1, 1, 3, 3), {{0, 0}, {4, 2}, {3, 3}, {-1, 1}}, "left and down"},
        // Shrunk into the middle: neither moved left nor grown down, neither grown right nor
        // moved up, so the top-left and bottom-right corners of each.
        {CDRect(0.5, 0.25, 3.5, 1.75), {{0, 0}, {4, 2}, {3.5, 1.75}, {0.5, 0.25}}, "shrunk"},
    };
    for (const auto &c : cases) {
        using Band = void (*)(std::int32_t, const CDRect &, const CDRect &, CanvasPath &,
                              PageUnit);
        for (Band band : {Band(&CZTShape::GetMovePath), Band(&CZTShape::GetShrinkPath),
                          Band(&CZTShape::GetEnlargePath)}) {
            CanvasPath path;
            band(1, source, c.target, path, PageUnit::Inch);
            ASSERT_EQ(path.figures().size(), 1u) << c.why;
            EXPECT_TRUE(path.figures()[0].closed) << c.why;
            EXPECT_EQ(path.figures()[0].points, c.band) << c.why;
        }
    }
    // The shrinked and enlarged outlines are the outline in the target.
    CanvasPath shrunk, enlarged;
    CZTShape::GetShrinkedShapePath(1, source, CDRect(0.5, 0.25, 3.5, 1.75), shrunk,
                                   PageUnit::Inch);
    EXPECT_EQ(shrunk.bounds(), (zt::gfx::RectF{0.5, 0.25, 3, 1.5}));
    CZTShape::GetEnlargedShapePath(1, source, CDRect(-1, -1, 5, 3), enlarged, PageUnit::Inch);
    EXPECT_EQ(enlarged.bounds(), (zt::gfx::RectF{-1, -1, 6, 4}));

    zt::gfx::RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTShape::FillShape(1, canvas, source, zt::gfx::Brush::solid({0xFF102030u}));
    ASSERT_FALSE(canvas.log().isEmpty());
    EXPECT_TRUE(canvas.log().last().contains(QStringLiteral("ff102030"), Qt::CaseInsensitive))
        << canvas.text().toStdString();
}

} // namespace kvx::test::BoxShapesTest
