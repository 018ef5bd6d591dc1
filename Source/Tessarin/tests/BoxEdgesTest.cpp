// The attach points of a box in a chart of a generated organisation: the point of every edge
// code, the code nearest to a point and back again, the polyline towards a target on each
// side (straight out, or round the box when the target lies behind the side), codes without
// a side, a box without area, and the squares drawn while the highlight is on.

#include "ChartTestSupport.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::BoxEdgesTest {

class BoxEdges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox())
                    *found = node->AsBox();
            },
            0, &box);
        ASSERT_NE(box, nullptr);
        // The box (1, 2) to (3, 3): two inches wide, one high.
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(2, 1));
    }

    static void expectPoint(const CDPoint &got, const CDPoint &expected)
    {
        EXPECT_NEAR(got.x, expected.x, 1e-12);
        EXPECT_NEAR(got.y, expected.y, 1e-12);
    }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
};

TEST_F(BoxEdges, EveryCodeAnswersItsPointAndTheNearestCodeOfThatPoint)
{
    ASSERT_EQ(box->GetRect(false), CDRect(1, 2, 3, 3));
    const struct
    {
        int code;
        CDPoint point;
    } cases[] = {
        // Left and top measured from the top-left corner.
        {0x11, {1, 2.5}},  {0x21, {1, 2.75}}, {0x41, {1, 2.25}},
        {0x12, {2, 2}},    {0x22, {2.5, 2}},  {0x42, {1.5, 2}},
        // Right and bottom from the bottom-right corner.
        {0x13, {3, 2.5}},  {0x23, {3, 2.25}}, {0x43, {3, 2.75}},
        {0x14, {2, 3}},    {0x24, {1.5, 3}},  {0x44, {2.5, 3}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.code);
        CDPoint point(-7, -7);
        CZTBoxEdges(*box).GetAuxLinePoint(static_cast<char>(row.code), point);
        expectPoint(point, row.point);
        EXPECT_EQ(static_cast<int>(CZTBoxEdges(*box).GetEdge(point)), row.code);
        // Without place bits a side means its middle.
        CDPoint plain(-7, -7), middle(-7, -7);
        CZTBoxEdges(*box).GetAuxLinePoint(static_cast<char>(row.code & 0x0f), plain);
        CZTBoxEdges(*box).GetAuxLinePoint(static_cast<char>((row.code & 0x0f) | 0x10), middle);
        expectPoint(plain, middle);
    }
    for (int code : {0x05, 0x15, 0x25, 0x45}) {
        CDPoint point;
        CZTBoxEdges(*box).GetAuxLinePoint(static_cast<char>(code), point);
        expectPoint(point, {2, 2.5});
    }
}

TEST_F(BoxEdges, ACodeWithoutASideLeavesThePointAsItWas)
{
    for (int code : {0x00, 0x06, 0x0f, 0x10, 0x20, 0x47}) {
        SCOPED_TRACE(code);
        CDPoint point(-7, 9);
        CZTBoxEdges(*box).GetAuxLinePoint(static_cast<char>(code), point);
        expectPoint(point, {-7, 9});
    }
}

TEST_F(BoxEdges, NearestCodesInsideTheBox)
{
    box->SetAdjustedSize(CDSize(2, 2)); // square: (1, 2) to (3, 4)
    const struct
    {
        CDPoint point;
        int code;
        const char *why;
    } cases[] = {
        {{2, 3}, 0x05, "the centre of a square box"},
        {{2.2, 2.9}, 0x05, "nearer the centre than any side"},
        {{1, 2.5}, 0x41, "left side, a quarter below the top"},
        {{1, 3.5}, 0x21, "left side, three quarters below the top"},
        {{1.05, 3.0}, 0x11, "just inside the left middle"},
        {{2.5, 2.02}, 0x22, "near the top, three quarters along"},
        {{3, 2.5}, 0x23, "right side: a quarter below the top is three quarters up"},
        {{2, 4}, 0x14, "bottom middle"},
        {{1.4, 3.95}, 0x24, "bottom, measured from the right"},
        {{1, 2}, 0x42, "the top-left corner goes to the top side"},
        {{3, 4}, 0x44, "ties count as bottom and right: the bottom side at its corner"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(static_cast<int>(CZTBoxEdges(*box).GetEdge(row.point)), row.code);
    }
}

TEST_F(BoxEdges, PolylinesTowardsATargetOnEverySide)
{
    using Points = std::vector<CDPoint>;
    const struct
    {
        int code;
        CDPoint target;
        Points expected;
        const char *why;
    } cases[] = {
        {0x14, {2.5, 0}, {{2, 3}, {2, 3.1}, {3.1, 3.1}, {3.1, 0}, {2.5, 0}},
         "above the box from the bottom: round its nearer (right) side"},
        {0x14, {1.5, 0}, {{2, 3}, {2, 3.1}, {0.9, 3.1}, {0.9, 0}, {1.5, 0}},
         "above, left of the middle: round the left side"},
        {0x14, {2.5, 5}, {{2, 3}, {2, 3.1}, {2.5, 3.1}, {2.5, 5}},
         "below: down, across, down"},
        {0x14, {5, 0}, {{2, 3}, {2, 3.1}, {5, 3.1}, {5, 0}},
         "above but beside the box: no way round needed"},
        {0x12, {1.5, 4}, {{2, 2}, {2, 1.9}, {0.9, 1.9}, {0.9, 4}, {1.5, 4}},
         "below the box from the top"},
        {0x12, {2.5, -1}, {{2, 2}, {2, 1.9}, {2.5, 1.9}, {2.5, -1}}, "above from the top"},
        {0x11, {5, 2.7}, {{1, 2.5}, {0.9, 2.5}, {0.9, 3.1}, {5, 3.1}, {5, 2.7}},
         "right of the box from the left: round the bottom"},
        {0x11, {5, 2.3}, {{1, 2.5}, {0.9, 2.5}, {0.9, 1.9}, {5, 1.9}, {5, 2.3}},
         "right of the box from the left, upper half: round the top"},
        {0x11, {-1, 2.7}, {{1, 2.5}, {0.9, 2.5}, {0.9, 2.7}, {-1, 2.7}}, "left from the left"},
        {0x13, {-1, 2.4}, {{3, 2.5}, {3.1, 2.5}, {3.1, 1.9}, {-1, 1.9}, {-1, 2.4}},
         "left of the box from the right"},
        {0x13, {6, 8}, {{3, 2.5}, {3.1, 2.5}, {3.1, 8}, {6, 8}}, "right and below"},
        {0x05, {2.5, 0}, {{2, 2.5}, {2, 2.6}, {3.1, 2.6}, {3.1, 0}, {2.5, 0}},
         "from the middle the line leaves downwards"},
        {0x00, {4, 6}, {{2, 2.5}, {2, 2.5}, {2, 6}, {4, 6}},
         "no side: no direction, from the centre"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        CDPoint points[5];
        const int count =
            CZTBoxEdges(*box).GetAuxLinePoints(static_cast<char>(row.code), row.target, points);
        ASSERT_EQ(count, static_cast<int>(row.expected.size()));
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            expectPoint(points[i], row.expected[static_cast<std::size_t>(i)]);
        }
        // Every polyline turns only at right angles.
        for (int i = 1; i < count; ++i)
            EXPECT_TRUE(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y);
    }
}

TEST_F(BoxEdges, ABoxWithoutAreaAnswersFiniteCodesAndPoints)
{
    box->SetAdjustedSize(CDSize(0, 0));
    for (int side = 1; side <= 5; ++side) {
        CDPoint point(-7, -7);
        CZTBoxEdges(*box).GetAuxLinePoint(static_cast<char>(side | 0x20), point);
        expectPoint(point, {1, 2});
    }
    // Every distance is 0: the sides' fractions have no length and count as the middle.
    EXPECT_EQ(static_cast<int>(CZTBoxEdges(*box).GetEdge(CDPoint(1, 2))), 0x14);
    const int code = CZTBoxEdges(*box).GetEdge(CDPoint(0, 0));
    EXPECT_GE(code & 0x0f, 1);
    EXPECT_LE(code & 0x0f, 4);
    CDPoint points[5];
    EXPECT_EQ(CZTBoxEdges(*box).GetAuxLinePoints(static_cast<char>(code), CDPoint(4, 4), points),
              4);
    for (const CDPoint &point : points)
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

TEST_F(BoxEdges, SquaresOfEveryAttachPointWhileHighlighted)
{
    zt::gfx::RecordingCanvas canvas(96, 96);
    canvas.setSmoothing(zt::gfx::SmoothingMode::HighSpeed);
    CZTBoxEdges(*box).DrawEdgeRect(&canvas, nullptr);
    EXPECT_TRUE(canvas.log().isEmpty()) << "nothing without the highlight";

    box->HighLightEdge(true);
    EXPECT_TRUE(box->IsEdgeHighlight());
    const struct
    {
        double zoom;
        bool withView;
    } passes[] = {{1, false}, {2, true}, {0, true}};
    for (const auto &pass : passes) {
        SCOPED_TRACE(pass.zoom);
        canvas.clearLog();
        CViewInfo view(pass.zoom);
        CZTBoxEdges(*box).DrawEdgeRect(&canvas, pass.withView ? &view : nullptr);
        const double zoom = pass.zoom > 0 ? pass.zoom : 1.0;
        const double half = 1.7 / (96 * zoom);
        int squares = 0;
        for (const QString &line : canvas.log())
            squares += line.startsWith(QStringLiteral("drawRectangle")) ? 1 : 0;
        EXPECT_EQ(squares, 15) << canvas.text().toStdString();
        const QString text = canvas.text();
        // The first square is the left middle's: an opaque red pen half a square wide.
        using zt::gfx::RecordingCanvas;
        const QString first =
            QStringLiteral("drawRectangle pen(#ffff0000 w=%1) rect[%2,%3 %4x%4]")
                .arg(RecordingCanvas::formatNumber(half), RecordingCanvas::formatNumber(1 - half),
                     RecordingCanvas::formatNumber(2.5 - half),
                     RecordingCanvas::formatNumber(2 * half));
        EXPECT_TRUE(text.contains(first)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("smoothing=2"))) << "drawn high quality";
        EXPECT_EQ(canvas.smoothing(), zt::gfx::SmoothingMode::HighSpeed) << "restored";
    }
    box->HighLightEdge(false);
    canvas.clearLog();
    CZTBoxEdges(*box).DrawEdgeRect(&canvas, nullptr);
    EXPECT_TRUE(canvas.log().isEmpty());
}

} // namespace kvx::test::BoxEdgesTest
