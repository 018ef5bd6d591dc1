// Free lines over drawings of a real chart: the end points of the nine directions, hit tests
// by distance to the line (a line of zero length is never hit), handles, the tight rectangle
// of a thick line, the label a line owns, and painting by render layer.

#include "FreeObjectsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::FreeLinesTest {

using zt::gfx::RecordingCanvas;
using FreeLines = FreeObjects;

TEST_F(FreeLines, FreeLinesInTheNineDirections)
{
    const CDRect rect(1, 2, 4, 3);
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    struct Row
    {
        int direction;
        CDPoint start, end;
        bool horizontal, vertical;
    } rows[] = {
        {0, {l, t}, {r, b}, false, false}, {1, {l, t}, {r, b}, false, false},
        {2, {l, b}, {r, t}, false, false}, {3, {l, t}, {r, t}, true, false},
        {4, {r, t}, {l, t}, true, false},  {5, {l, t}, {l, b}, false, true},
        {6, {l, b}, {l, t}, false, true},  {7, {r, b}, {l, t}, false, false},
        {8, {r, t}, {l, b}, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.direction);
        CDrawing *on = drawing(CDrawing::typeLine, rect);
        setLine(on, row.direction, 2.0 / 72);
        CZTFreeObjLine *object = line(on);
        object->DisableOffset();
        object->Layout();
        expectPoint(object->GetStartPoint(), row.start.x, row.start.y, "start");
        expectPoint(object->GetEndPoint(), row.end.x, row.end.y, "end");
        EXPECT_EQ(object->IsHorizontal(), row.horizontal);
        EXPECT_EQ(object->IsVertical(), row.vertical);
        EXPECT_NEAR(object->GetDrawRect().left, l - 2.0 / 72, 1e-9) << "grown by the width";
        CSelectionInfo selection;
        EXPECT_TRUE(object->GetSelInfo(selection));
        EXPECT_EQ(selection.m_kind, CSelectionInfo::skLine);
        EXPECT_EQ(selection.m_rect, CDRect(row.start.x, row.start.y, row.end.x, row.end.y));
    }
}

TEST_F(FreeLines, LineHitTestsAndTightRectangles)
{
    CViewInfo view;
    const double handle = view.GetABSSize(3, 3).cx;
    CDrawing *on = drawing(CDrawing::typeLine, CDRect(0, 0, 4, 3));
    setLine(on, 0, 0.1);
    CZTFreeObjLine *diagonal = line(on);
    diagonal->DisableOffset();
    diagonal->Layout();
    const double tolerance = 0.05 + handle;
    // The normal of the line (3, -4) / 5 at its middle.
    EXPECT_TRUE(diagonal->PtIn(CDPoint(2 + 0.6 * tolerance * 0.99, 1.5 - 0.8 * tolerance * 0.99),
                               &view));
    EXPECT_FALSE(diagonal->PtIn(CDPoint(2 + 0.6 * tolerance * 1.01, 1.5 - 0.8 * tolerance * 1.01),
                                &view));
    EXPECT_TRUE(diagonal->InRect(CDRect(-1, -1, 5, 5), &view));
    EXPECT_FALSE(diagonal->InRect(CDRect(-1, -1, 4, 5), &view));
    diagonal->SetSelect(true);
    EXPECT_EQ(diagonal->PtInSelector(CDPoint(0, 0), &view), 1);
    EXPECT_EQ(diagonal->PtInSelector(CDPoint(4, 3), &view), 5);
    EXPECT_EQ(diagonal->PtInSelector(CDPoint(2, 1.5), &view), 0);
    const CDRect tight = diagonal->GetAccurateRect();
    EXPECT_NEAR(tight.left, -0.05 * 3 / 5, 1e-12);
    EXPECT_NEAR(tight.top, -0.05 * 4 / 5, 1e-12);
    EXPECT_NEAR(tight.right, 4 + 0.05 * 3 / 5, 1e-12);

    // A line of zero length is never hit; its tight rectangle is a square of its width.
    CDrawing *dot = drawing(CDrawing::typeLine, CDRect(2, 2, 2, 2));
    setLine(dot, 0, 0.2);
    CZTFreeObjLine *point = line(dot);
    point->DisableOffset();
    point->Layout();
    EXPECT_FALSE(point->PtIn(CDPoint(2, 2), &view));
    EXPECT_EQ(point->GetAccurateRect(), CDRect(1.9, 1.9, 2.1, 2.1));
}

TEST_F(FreeLines, LinePaintingByLayer)
{
    CDrawing *on = drawing(CDrawing::typeLine, CDRect(1, 1, 3, 2));
    setLine(on, 0, 1.0 / 72);
    CZTFreeObjLine *object = line(on);
    object->DisableOffset();
    object->Layout();
    ASSERT_EQ(object->GetLineLabel(), nullptr);
    CViewInfo view;
    view.SetRenderLayer(zrlLabels);
    RecordingCanvas labels;
    object->Render(&labels, &view);
    EXPECT_TRUE(labels.log().isEmpty()) << "layer 4 without label";
    view.SetRenderLayer(zrlBoxes);
    RecordingCanvas painted;
    object->Render(&painted, &view);
    EXPECT_FALSE(painted.log().isEmpty());
    EXPECT_TRUE(painted.text().contains("(1,1)")) << painted.text().toStdString();
    EXPECT_TRUE(painted.text().contains("(3,2)")) << painted.text().toStdString();
    // Outside the visible region nothing is drawn.
    RecordingCanvas clipped;
    clipped.setClip(zt::gfx::RectF{5, 5, 1, 1}, zt::gfx::CombineMode::Replace);
    clipped.clearLog();
    object->Render(&clipped, &view);
    EXPECT_TRUE(clipped.log().isEmpty()) << clipped.text().toStdString();
}

TEST_F(FreeLines, AFreeLineOwnsItsLabel)
{
    CDrawing *on = drawing(CDrawing::typeLine, CDRect(1, 1, 3, 1));
    setLine(on, 3, 1.0 / 72);
    EXPECT_FALSE(chart.LineLabels().HasLineLabels());
    // A line label is bound to its line once it is one.
    CDrawing *label = drawing(CDrawing::typeLineLabel, CDRect(0, 0, 0.5, 0.25));
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> bound(CDrawingStyle::mAnchor);
        bound.m_anchorMode = CDrawing::bindDrawing;
        bound.m_anchor = XPtr<XObj>(static_cast<XDataUnknown *>(on));
        label->SetProp(&bound);
    }
    ASSERT_EQ(on->FirstBoundOfType(CDrawing::typeLineLabel), label);
    CZTFreeObjLine *object = line(on);
    ASSERT_NE(object->GetLineLabel(), nullptr);
    EXPECT_EQ(object->GetLineLabel()->GetXDrawing(), label);
    EXPECT_TRUE(chart.LineLabels().HasLineLabels());
    object->DisableOffset();
    object->Layout();
    EXPECT_TRUE(object->IsHorizontal());
    const CDRect before = object->GetDrawRect();
    object->Offset(CDPoint(1, 1));
    EXPECT_NEAR(object->GetStartPoint().x, 2, 1e-12);
    EXPECT_NEAR(object->GetDrawRect().bottom, before.bottom + 1, 1e-12);
}
} // namespace kvx::test::FreeLinesTest
