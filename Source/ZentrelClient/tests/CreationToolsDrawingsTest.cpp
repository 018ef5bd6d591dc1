// The drawing tools as a user meets them: a click with the rectangle tool makes a rectangle of
// 0.75 by 0.75 chart units at the point, selects it and gives the select tool back; a drag of
// 7 pixels makes nothing, one of 8 a shape; Escape during a drag makes nothing and opens no
// step; a dragged shape lands on the grid, its stored rectangle the text area inside its
// outline; an octagon is a text drawing with the octagon's shape; a click with the text tool
// makes a text object and asks for its editor at once; lines take their kind from where the
// drag started, a horizontal one drawn leftwards is a plain line, a diagonal one is stored
// normalised, one of 20 by 3 pixels is made, and the line tool stays with the line selected.

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "CreationToolsSupport.h"
#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::CreationToolsDrawingsTest {

using namespace creation;
using namespace modelchanges;

class CreationToolsDrawings : public ::testing::Test, public CCreationFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        // The chart's own area in the view, where the drawing tools work.
        ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
        CNewController *tool = creationTool(*view);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->GetChartDeviceRect(area, false, false));
        area.left = std::max<int>(area.left, 0);
        area.top = std::max<int>(area.top, 0);
        area.right = std::min<int>(area.right, view->viewport()->width());
        area.bottom = std::min<int>(area.bottom, view->viewport()->height());
        ASSERT_GT(area.right - area.left, 200);
        ASSERT_GT(area.bottom - area.top, 150);
        ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    }
    /// A point of the chart's area, `fx` and `fy` of the way across and down.
    QPoint At(double fx, double fy) const
    {
        return {area.left + int((area.right - area.left) * fx),
                area.top + int((area.bottom - area.top) * fy)};
    }
    CDPoint Chart(QPoint at) const
    {
        CDPoint point(at.x(), at.y());
        view->DPtoABS(point);
        return point;
    }
    CDRect StoredRect(CDrawing *drawing) { return drawingStyleOf(drawing).m_rect; }
    int ShapeOf(CDrawing *drawing)
    {
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mShape);
        return drawing && drawing->GetProp(&box, false) ? box.m_shape : -1;
    }
    int LineKindOf(CDrawing *drawing)
    {
        XPropAuto<CLineStyleProp> line(CLineStyle::mDirection);
        return drawing && drawing->GetProp(&line, false) ? line.m_direction : -1;
    }
    /// Whether the view's active element shows `drawing`.
    bool IsSelected(CDrawing *drawing)
    {
        CZTElement *shown = CChartFinder(*CControllerChart::Elements(view.get()))
                                .Find(static_cast<XObj *>(drawing), false);
        return shown && view->GetSelection()->GetActiveElement() == shown;
    }
    /// Runs `act` and answers whether it made a drawing (the model's last one changed).
    bool MadeDrawing(const std::function<void()> &act)
    {
        void *before = org.Model().GetLastFloatingObject();
        act();
        return org.Model().GetLastFloatingObject() != before && lastDrawing(org.Model());
    }

    zt::platform::Rect area;
};

TEST_F(CreationToolsDrawings, AClickMakesARectangleOfThreeQuartersAtThePoint)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
    const QPoint at = At(0.3, 0.8);
    CDrawing *drawing = nullptr;
    ExpectOneStepBackAndForth(org, QStringLiteral("Insert rectangle"), [&] {
        const bool made = MadeDrawing([&] { clickTracked(*view, at); });
        drawing = lastDrawing(org.Model());
        EXPECT_TRUE(IsSelected(drawing));
        EXPECT_EQ(Tool(), CT_SELECT);
        return made;
    });
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(ShapeOf(drawing), 1);
    EXPECT_EQ(drawing->Type(), CDrawing::typeLabel) << "a shape keeps text";
    // Drawn where it was clicked: the 0.75 square from the point, its outline round the text
    // area the drawing keeps.
    CZTElement *shown = CChartFinder(*CControllerChart::Elements(view.get()))
                            .Find(static_cast<XObj *>(drawing), false);
    ASSERT_NE(shown, nullptr);
    const CDRect outline = shown->GetDrawRect();
    const CDPoint corner = Chart(at);
    const double pixel = 1.5 / 96 / view->GetZoomLevel();
    EXPECT_NEAR(outline.left, corner.x, pixel);
    EXPECT_NEAR(outline.top, corner.y, pixel);
    EXPECT_NEAR(outline.Width(), 0.75, 2 * pixel);
    EXPECT_NEAR(outline.Height(), 0.75, 2 * pixel);
    const CDRect stored = StoredRect(drawing);
    EXPECT_LT(stored.Width(), 0.75) << "the text area lies inside";
    EXPECT_GT(stored.Width(), 0.6);
}

TEST_F(CreationToolsDrawings, SevenPixelsMakeNothingEightAShapeAndEscapeNothing)
{
    struct Case
    {
        const char *why;
        QPoint size;
        bool escape;
        bool made;
    };
    const Case cases[] = {
        {"7 pixels wide", {7, 40}, false, false},
        {"7 pixels high", {40, 7}, false, false},
        {"8 by 8", {8, 8}, false, true},
        {"Escape during the drag", {60, 40}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRoundedRectangle));
        const long steps = Steps();
        const QPoint from = At(0.2, 0.75);
        bool made = false;
        const bool played = dragOn(*view, from, from + c.size, c.escape);
        made = Steps() == steps + 1;
        EXPECT_TRUE(played);
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(Steps(), steps + (c.made ? 1 : 0));
        EXPECT_EQ(org.project->GetStepDepth(), 0) << "no step left open";
        if (c.made) {
            EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert rounded rectangle"));
            EXPECT_EQ(ShapeOf(lastDrawing(org.Model())), 2);
        }
        ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    }
}

TEST_F(CreationToolsDrawings, ADraggedShapeLandsOnTheGridBeforeItsTextAreaIsTaken)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
    const QPoint from = At(0.41, 0.63), to = At(0.63, 0.81);
    ASSERT_TRUE(MadeDrawing([&] { dragOn(*view, from, to); }));
    CDrawing *drawing = lastDrawing(org.Model());
    const CDPoint start = Chart(from), end = Chart(to);
    CDRect expected(start.x, start.y, end.x, end.y);
    expected.NormalizeRect();
    CZTController::SnapRectToGridNode(
        dynamic_cast<const CChartGeometry *>(&CControllerChart::Elements(view.get())->Geometry()),
        expected, view->GetGridNode(), false);
    const double grid = view->GetGridNode();
    EXPECT_NEAR(std::remainder(expected.left, grid), 0.0, 1e-9);
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    ASSERT_TRUE(drawing->GetProp(&look, false));
    expected = CZTShape::GetInnerRect(look, expected);
    expected.DeflateRect(CZTFreeObj::GetTextMargin(), CZTFreeObj::GetTextMargin());
    // The page keeps the drawing where it stands on it: its place is stored from the point its
    // binding names (below the titles, the titles' band lies above it), its size is the chart's.
    const XPropAuto<CDrawingStyleProp> style = drawingStyleOf(drawing);
    const CDPoint band =
        CZTFreeObj::GetObjOffsetSt(CControllerChart::Elements(view.get()), style.m_anchorMode,
                                   style.m_anchor.Get(), style.m_options1, style.m_options2);
    const CDRect stored = StoredRect(drawing);
    EXPECT_NEAR(stored.top + band.y, expected.top, 1e-6);
    EXPECT_NEAR(stored.bottom + band.y, expected.bottom, 1e-6);
    EXPECT_NEAR(stored.Width(), expected.Width(), 1e-6);
}

TEST_F(CreationToolsDrawings, AnOctagonIsATextDrawingWithTheOctagonsShape)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertOctagon));
    ASSERT_TRUE(MadeDrawing([&] { dragOn(*view, At(0.5, 0.7), At(0.7, 0.9)); }));
    CDrawing *drawing = lastDrawing(org.Model());
    EXPECT_EQ(drawing->Type(), CDrawing::typeLabel);
    EXPECT_EQ(drawingStyleOf(drawing).m_kind, 4);
    EXPECT_EQ(ShapeOf(drawing), 3);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert octagon"));
}

TEST_F(CreationToolsDrawings, AClickWithTheTextToolMakesATextObjectAndAsksForItsEditor)
{
    // The in-place editors, as the program installs them at its start.
    const bool installed = CZTEditorFactory::IsInstalled();
    CZTEditorFactory::Install();
    const auto uninstall = qScopeGuard([installed] {
        if (!installed)
            CZTEditorFactory::Uninstall();
    });
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertText));
    ASSERT_EQ(Tool(), CT_NEW_TEXT);
    const long steps = Steps();
    // The text tool tracks no drag: the click is over before anything else runs.
    ASSERT_TRUE(MadeDrawing([&] { clickOn(*view, At(0.35, 0.85)); }));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert text object"));
    CDrawing *drawing = lastDrawing(org.Model());
    EXPECT_EQ(drawing->Type(), CDrawing::typeLabel);
    // The text editor is asked for at once, on the new object.
    CTextEditorInfo &editor = view->Viewport().EditorInfo();
    ASSERT_TRUE(editor.HasTarget());
    EXPECT_EQ(editor.Object(), static_cast<XObj *>(drawing));
    EXPECT_TRUE(view->IsToolSwitchPending()) << "the text-edit tool is requested";
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_TEXT_EDIT) << "the text-edit tool takes over on the new object";
}

TEST_F(CreationToolsDrawings, LinesTakeTheirKindFromWhereTheDragStarted)
{
    struct Case
    {
        const char *why;
        unsigned tool;
        QPoint from, to;
        int kind;
        const char *step;
    };
    const Case cases[] = {
        {"horizontal, leftwards", nmCommand::kInsertHorVertLine, At(0.7, 0.8), At(0.4, 0.81), 4,
         "Insert line"},
        {"horizontal, rightwards", nmCommand::kInsertHorVertLine, At(0.4, 0.8), At(0.7, 0.81), 3,
         "Insert horizontal line"},
        {"vertical, down", nmCommand::kInsertHorVertLine, At(0.5, 0.5), At(0.51, 0.9), 5,
         "Insert vertical line"},
        {"diagonal, up and left", nmCommand::kInsertDiagonalLine, At(0.7, 0.9), At(0.4, 0.6), 7,
         "Insert line"},
        {"diagonal, down and right", nmCommand::kInsertDiagonalLine, At(0.4, 0.6), At(0.7, 0.9),
         1, "Insert line"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(pickTool(*view, c.tool));
        const int tool = Tool();
        ASSERT_TRUE(MadeDrawing([&] { dragOn(*view, c.from, c.to); }));
        CDrawing *drawing = lastDrawing(org.Model());
        EXPECT_EQ(drawing->Type(), CDrawing::typeLine);
        EXPECT_EQ(LineKindOf(drawing), c.kind);
        EXPECT_EQ(NewestUndoName(*org.project), QString::fromLatin1(c.step));
        const CDRect stored = StoredRect(drawing);
        EXPECT_LE(stored.left, stored.right) << "normalised";
        EXPECT_LE(stored.top, stored.bottom) << "normalised";
        if (c.kind == 3) {
            EXPECT_EQ(stored.top, stored.bottom) << "a horizontal line";
        }
        if (c.kind == 5) {
            EXPECT_EQ(stored.left, stored.right) << "a vertical line";
        }
        EXPECT_EQ(Tool(), tool) << "the tool stays for the next line";
        EXPECT_TRUE(IsSelected(drawing));
    }
}

TEST_F(CreationToolsDrawings, ALineNeedsEightPixelsOneWayAndAClickMakesNone)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertDiagonalLine));
    const QPoint from = At(0.3, 0.7);
    EXPECT_TRUE(MadeDrawing([&] { dragOn(*view, from, from + QPoint(20, 3)); }))
        << "20 by 3 pixels";
    EXPECT_FALSE(MadeDrawing([&] { dragOn(*view, from, from + QPoint(7, 7)); }))
        << "7 by 7 pixels";
    const long steps = Steps();
    clickTracked(*view, At(0.6, 0.7));
    EXPECT_EQ(Steps(), steps) << "a click";
}

} // namespace kvx::test::CreationToolsDrawingsTest
