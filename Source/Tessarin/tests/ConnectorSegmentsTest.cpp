// Connector segments of a laid-out chart: hits on the drawn line, the end handles of a selected
// segment, its selection mark, the segments' rectangle and offset, the order in which a
// connector draws shadows and lines, automatic hiding and the arrows the segment's flags take
// away. The lines' looks are given through the model's own commands. The lines the
// chart's rules give: ConnectorSegmentRulesTest.cpp.

#include "ChartTestSupport.h"
#include "ConnectorSegmentsFixture.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace kvx::test::ConnectorSegmentsTest {

using zt::gfx::PageUnit;
using zt::gfx::RecordingCanvas;

/// The drawing operations of a log, without the state lines.
QStringList drawsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("draw")) || line.startsWith(QLatin1String("fill")))
            out << line;
    return out;
}

class ConnectorSegments : public CConnectorSegmentsFixture
{
protected:
    void SetUp() override { LayOutWithLinePieces(true); }

    void setShadow(std::int32_t kind, double offset)
    {
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = kind;
        shadow.m_offsetX = offset;
        shadow.m_offsetY = offset;
        shadow.m_direction = sdAsStored;
        shadow.m_color = 0x808080;
        shadow.m_highlight = 0xFFFFFF;
        CDoingScope step(org.project.Get());
        for (CPosition *box : org.generator->Boxes())
            box->SetProp(&shadow);
    }
};

TEST_F(ConnectorSegments, TheEngineMadeThemForTheOwnersChart)
{
    for (CZTConnectorSegment *segment : segments) {
        EXPECT_EQ(segment->GetTessarin(), &chart);
        EXPECT_EQ(segment->GetType(), zteConnectorSegment);
        EXPECT_EQ(segment->GetXObj(), segment->GetConnector());
    }
}

TEST_F(ConnectorSegments, HitsOnTheDrawnLine)
{
    CZTConnectorSegment *segment = segments.front();
    setSolid(2.0 / 72, 0x000000);
    ASSERT_DOUBLE_EQ(segment->GetLineWidth(), 2.0 / 72);
    CViewInfo atOne(1.0);
    CViewInfo atTwo(2.0);
    const double half = 1.0 / 72;   // half the line
    const double square = 3.0 / 96; // the selection square at zoom 1 (96 pixels an inch)
    const double e = 1e-4;
    const struct
    {
        CDPoint start, end, point;
        CViewInfo *view;
        bool hit;
        const char *why;
    } rows[] = {
        {{0, 1}, {4, 1}, {2, 1 + half - e}, nullptr, true, "within half the width"},
        {{0, 1}, {4, 1}, {2, 1 + half + e}, nullptr, false, "beyond half the width"},
        {{0, 1}, {4, 1}, {2, 1 - half}, nullptr, true, "the top edge is inside"},
        {{0, 1}, {4, 1}, {2, 1 - half - e}, nullptr, false, "above the top edge"},
        {{0, 1}, {4, 1}, {4 + half - e, 1}, nullptr, true, "just short of the right edge"},
        {{0, 1}, {4, 1}, {4 + half, 1}, nullptr, false, "the right edge is outside"},
        {{4, 1}, {0, 1}, {-half, 1}, nullptr, true, "a line drawn leftwards, its left edge"},
        {{0, 1}, {4, 1}, {2, 1 + half + square - e}, &atOne, true, "the square widens it"},
        {{0, 1}, {4, 1}, {2, 1 + half + square + e}, &atOne, false, "beyond the square"},
        {{0, 1}, {4, 1}, {2, 1 + half + square / 2 - e}, &atTwo, true, "half the square at 2"},
        {{0, 1}, {4, 1}, {2, 1 + half + square / 2 + e}, &atTwo, false, "beyond it at zoom 2"},
        {{3, 0}, {3, 2}, {3 + half - e, 1}, nullptr, true, "a vertical line"},
        {{3, 0}, {3, 2}, {3, 2.5}, &atOne, false, "beyond a vertical line's end"},
        {{2, 2}, {2, 2}, {2, 2}, &atOne, false, "a segment of no length"},
        {{2, 2}, {2 + 5e-7, 2 + 5e-7}, {2, 2}, &atOne, false, "shorter than 1e-6 both ways"},
    };
    for (const auto &row : rows) {
        segment->Segment(row.start.x, row.start.y, row.end.x, row.end.y);
        EXPECT_EQ(segment->PtIn(row.point, row.view), row.hit) << row.why;
    }
    // Without a connector the line is one point wide.
    CZTConnectorSegment bare(CDPoint(0, 0), CDPoint(1, 0));
    EXPECT_DOUBLE_EQ(bare.GetLineWidth(), 1.0 / 72);
    EXPECT_TRUE(bare.PtIn(CDPoint(0.5, 0.0069), nullptr));
    EXPECT_FALSE(bare.PtIn(CDPoint(0.5, 0.0070), nullptr));
}

TEST_F(ConnectorSegments, EndHandlesOfASelectedSegment)
{
    CZTConnectorSegment *segment = segments.front();
    segment->Segment(4, 1, 0, 1);
    CViewInfo view(1.0);
    const double half = 3.0 / 96;
    const struct
    {
        bool selected;
        CViewInfo *view;
        CDPoint point;
        int handle;
        const char *why;
    } rows[] = {
        {false, &view, {4, 1}, 0, "not selected"},
        {true, nullptr, {4, 1}, 0, "no view"},
        {true, &view, {4, 1}, 1, "the start point, where the line begins"},
        {true, &view, {4 - half, 1 - half}, 1, "the handle's left and top edges are inside"},
        {true, &view, {4 + half, 1}, 0, "its right edge is outside"},
        {true, &view, {0, 1}, 5, "the end point"},
        {true, &view, {0 + half - 1e-4, 1 + half - 1e-4}, 5, "inside the end handle"},
        {true, &view, {2, 1}, 0, "the middle of the line"},
    };
    for (const auto &row : rows) {
        segment->SetSelect(row.selected);
        EXPECT_EQ(segment->PtInSelector(row.point, row.view), row.handle) << row.why;
    }
    // Where the two handles overlap the start handle wins.
    segment->SetSelect(true);
    segment->Segment(1, 1, 1.01, 1);
    EXPECT_EQ(segment->PtInSelector(CDPoint(1.005, 1), &view), 1);

    std::unique_ptr<CElHitTestInfo> info(
        segment->CreateElHitTestInfo(CDPoint(1, 1), htLineEnd, &view));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetType(), htLineEnd);
    EXPECT_FALSE(info->IsLink());
    EXPECT_EQ(info->GetHotSpotID(), -1);
}

TEST_F(ConnectorSegments, SelectionMarkAndRubberBand)
{
    CZTConnectorSegment *segment = segments.front();
    setSolid(3.0 / 72, 0x0000FF);
    segment->Segment(4, 1, 0, 1);
    CSelectionInfo info;
    ASSERT_TRUE(segment->GetSelInfo(info));
    EXPECT_EQ(info.m_kind, CSelectionInfo::skLine);
    EXPECT_EQ(info.m_rect, CDRect(4, 1, 0, 1)) << "from the start to the end, not normalised";
    EXPECT_DOUBLE_EQ(info.m_lineWidth, 3.0 / 72);
    EXPECT_EQ(info.m_lineColor, 0x0000FFu);

    EXPECT_TRUE(segment->InRect(CDRect(-1, 0, 5, 2), nullptr));
    EXPECT_FALSE(segment->InRect(CDRect(-1, 0, 3, 2), nullptr)) << "one end outside";
    EXPECT_FALSE(segment->InRect(CDRect(1, 0, 5, 2), nullptr)) << "the end point outside";
}

TEST_F(ConnectorSegments, HandleSquaresAroundARectangle)
{
    const CDRect rect(0, 0, 4, 2);
    const CDSize half(0.5, 0.25);
    const struct
    {
        int handle;
        CDPoint anchor;
    } rows[] = {{1, {0, 0}}, {2, {2, 0}}, {3, {4, 0}}, {4, {4, 1}}, {5, {4, 2}},
                {6, {2, 2}}, {7, {0, 2}}, {8, {0, 1}}, {9, {0, 0}}, {0, {0, 0}}};
    for (const auto &row : rows) {
        EXPECT_EQ(CSelectionInfo::GetSelTrackRect(rect, half, EHitTestType(row.handle)),
                  CDRect(row.anchor.x - 0.5, row.anchor.y - 0.25, row.anchor.x + 0.5,
                         row.anchor.y + 0.25))
            << row.handle;
    }
}

TEST_F(ConnectorSegments, RectangleAndOffsetOfTheSegments)
{
    setSolid(2.0 / 72, 0);
    const double w = 2.0 / 72;
    CZTConnector &connector = owner->GetConnector();
    const int count = connector.SegmentCount();
    // Segment i from (i, 1) down to (i, 3); the last one free-form, far off.
    for (int i = 0; i + 1 < count; ++i)
        connector.SegmentAt(i)->Segment(i, 3, i, 1);
    CZTConnectorSegment *loose = connector.SegmentAt(count - 1);
    loose->Segment(10, 5, 10, 8);
    loose->SetFlags(CZTConnectorSegment::sfFreeForm, true);
    const double last = count - 2;
    EXPECT_EQ(connector.GetSegmentsRect(false), CDRect(-w, 1 - w, last + w, 3 + w));
    EXPECT_EQ(connector.GetSegmentsRect(true), CDRect(-w, 1 - w, 10 + w, 8 + w));

    connector.OffsetSegments(CDPoint(0.5, -1));
    EXPECT_EQ(connector.SegmentAt(0)->GetStart(), CDPoint(0.5, 2));
    EXPECT_EQ(connector.SegmentAt(0)->GetEnd(), CDPoint(0.5, 0));
    EXPECT_EQ(loose->GetDrawRect(), CDRect(10.5 - w, 4 - w, 10.5 + w, 7 + w));
    EXPECT_EQ(connector.GetSegmentsRect(false), CDRect(0.5 - w, -w, last + 0.5 + w, 2 + w));

    connector.Clear();
    EXPECT_EQ(connector.SegmentCount(), 0);
    EXPECT_EQ(connector.GetSegmentsRect(true), CDRect(0, 0, 0, 0)) << "no segment counts";
}

TEST_F(ConnectorSegments, ShadowsFirstThenLinesOnePassEach)
{
    setSolid(2.0 / 72, 0x0000FF);
    setShadow(ssDrop, 0.05);
    CZTConnector &connector = owner->GetConnector();
    // Two segments meeting at (0, 1), the second one lengthened at its start where they meet;
    // every other segment too small to see at zoom 1, in neither pass.
    for (int i = 0; i < connector.SegmentCount(); ++i) {
        CZTConnectorSegment *segment = connector.SegmentAt(i);
        segment->StartCap(0);
        segment->EndCap(0);
        segment->Segment(5, 5, 5.005, 5);
    }
    connector.SegmentAt(0)->Segment(0, 0, 0, 1);
    connector.SegmentAt(1)->Segment(0, 1, 2, 1);
    connector.SegmentAt(1)->StartCap(CZTConnectorSegment::longCap);
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CViewInfo view(1.0);
    connector.RenderSegments(&canvas, &view);
    QStringList expected = {
        "drawLine pen(#ff808080 w=0.0277778) (0.05,0.05)-(0.05,1.05)",
        "drawLine pen(#ff808080 w=0.0277778) (0.0361111,1.05)-(2.05,1.05)",
        "drawLine pen(#ffff0000 w=0.0277778) (0,0)-(0,1)",
        "drawLine pen(#ffff0000 w=0.0277778) (-0.0138889,1)-(2,1)",
    };
    EXPECT_EQ(drawsOf(canvas), expected) << canvas.text().toStdString();

    // A segment hidden by the engine leaves both passes; the others keep their order.
    connector.SegmentAt(0)->AutoHide(true);
    canvas.clearLog();
    connector.RenderSegments(&canvas, &view);
    EXPECT_EQ(drawsOf(canvas), QStringList({expected[1], expected[3]}));
}

TEST_F(ConnectorSegments, AutomaticHidingWritesThroughWhereTheConnectorAllowsIt)
{
    setSolid(2.0 / 72, 0x0000FF);
    CZTConnectorSegment *segment = segments.front();
    segment->Segment(0, 0, 1, 0);
    XChConnector *connector = segment->GetConnector();
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);

    segment->AutoHide(true);
    EXPECT_TRUE(segment->AutoHide());
    EXPECT_NE(connector->IsHidden(), 0);
    EXPECT_TRUE(segment->IsHidden());
    segment->Render(&canvas, nullptr, erShadowAndLine, nullptr);
    EXPECT_TRUE(drawsOf(canvas).isEmpty()) << "a hidden line is not drawn";
    segment->AutoHide(false);
    EXPECT_EQ(connector->IsHidden(), 0);
    segment->Render(&canvas, nullptr, erShadowAndLine, nullptr);
    EXPECT_EQ(drawsOf(canvas).size(), 1);

    // Line kind 1 is a line hidden for good: the connector cannot hide or show itself, and
    // the segment's own flag follows the engine alone.
    CZTConnectorSegment *fixed = segments.back();
    {
        XPropAuto<CLineStyleProp> kind(CLineStyle::mConnectorCode);
        kind.m_connectorCode = 1;
        CDoingScope step(org.project.Get());
        fixed->GetConnector()->AsDataUnknown()->SetProp(&kind);
    }
    ASSERT_TRUE(fixed->IsHidden());
    fixed->AutoHide(false);
    EXPECT_FALSE(fixed->AutoHide());
    EXPECT_TRUE(fixed->IsHidden()) << "the connector keeps its state";
}

TEST_F(ConnectorSegments, ArrowsTheConnectorShowsAndTheSegmentTakesAway)
{
    CLineStyle arrows(CLineStyle::mPattern | CLineStyle::mWidth | CLineStyle::mColor |
                      CLineStyle::mStartArrow | CLineStyle::mEndArrow);
    arrows.m_pattern = lsSolid;
    arrows.m_width = 2.0 / 72;
    arrows.m_startArrow.m_kind = CArrowSpec::akArrow;
    arrows.m_endArrow.m_kind = CArrowSpec::akArrow;
    setLine(arrows);
    CZTConnectorSegment *segment = segments.front();
    segment->Segment(0, 0, 1, 0);
    const struct
    {
        bool start, end;
        int flags;
        int startKind, endKind;
        const char *why;
    } rows[] = {
        {false, false, 0, 0, 0, "the connector shows no arrows"},
        {true, true, 0, CArrowSpec::akArrow, CArrowSpec::akArrow, "both shown"},
        {true, true, CZTConnectorSegment::sfNoStartArrow, 0, CArrowSpec::akArrow,
         "the segment takes the start away"},
        {true, true, CZTConnectorSegment::sfNoEndArrow, CArrowSpec::akArrow, 0,
         "the segment takes the end away"},
        {true, false, 0, CArrowSpec::akArrow, 0, "the start only"},
    };
    for (const auto &row : rows) {
        segment->AutoSArw(row.start);
        segment->AutoEArw(row.end);
        segment->SetFlags(CZTConnectorSegment::sfNoStartArrow | CZTConnectorSegment::sfNoEndArrow,
                          false);
        segment->SetFlags(row.flags, true);
        CLineStyle style(0);
        segment->GetLineStyle(style);
        EXPECT_EQ(style.m_startArrow.m_kind, row.startKind) << row.why;
        EXPECT_EQ(style.m_endArrow.m_kind, row.endKind) << row.why;
    }
    // Drawn: the start arrow of the last row is the only cap.
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    segment->StartCap(0);
    segment->EndCap(0);
    segment->Render(&canvas, nullptr, erLineOnly, nullptr);
    ASSERT_EQ(drawsOf(canvas).size(), 1);
    EXPECT_TRUE(drawsOf(canvas).front().contains("ends=arrow"))
        << drawsOf(canvas).front().toStdString();
    EXPECT_TRUE(drawsOf(canvas).front().contains("/none")) << drawsOf(canvas).front().toStdString();

    // A segment without a connector has none, draws nothing and is one point wide.
    CZTConnectorSegment bare(CDPoint(0, 0), CDPoint(1, 0));
    CLineStyle none(0);
    bare.GetLineStyle(none);
    EXPECT_EQ(none.m_startArrow.m_kind, 0);
    EXPECT_EQ(none.m_endArrow.m_kind, 0);
    canvas.clearLog();
    bare.Render(&canvas, nullptr, erShadowAndLine, nullptr);
    EXPECT_TRUE(drawsOf(canvas).isEmpty());
}

} // namespace kvx::test::ConnectorSegmentsTest
