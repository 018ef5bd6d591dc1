// A connector segment's state as the layouts leave it: its draw rectangle made from its ends
// and the line width they were set with, moved and copied; a segment made again in its place
// for another connector or chart takes all of its new state; the engine's calls that begin a
// segment and show it, each one call for several, leave it as those several do.

#include "ChartTestSupport.h"
#include "ConnectorSegmentsFixture.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ConnectorSegmentRemakeTest {

/// The chart laid out with the boxes' own sizes, and a box's connector of two segments or more
/// over model connectors of their own.
class ConnectorSegmentRemake : public CConnectorSegmentsFixture
{
protected:
    void SetUp() override { LayOutWithLinePieces(false); }
};

/// The rectangles' coordinates compared exactly (CDRect's own comparison has a tolerance).
void expectSameRect(const CDRect &got, const CDRect &want, const char *why)
{
    EXPECT_EQ(got.left, want.left) << why;
    EXPECT_EQ(got.top, want.top) << why;
    EXPECT_EQ(got.right, want.right) << why;
    EXPECT_EQ(got.bottom, want.bottom) << why;
}

/// The draw rectangle of ends and a line width: the ends' rectangle widened by the width.
CDRect drawRectOf(CDPoint start, CDPoint end, double width)
{
    CDRect rect(start.x, start.y, end.x, end.y);
    rect.NormalizeRect();
    rect.InflateRect(width, width);
    return rect;
}

TEST_F(ConnectorSegmentRemake, TheDrawRectangleKeepsTheWidthOfItsEndsAndMovesWithThem)
{
    setSolid(3.0 / 72, 0);
    CZTConnectorSegment *segment = segments.front();
    const double width = segment->GetLineWidth();
    segment->Segment(2.3, 5.7, 0.1, 5.7);
    const CDRect made = drawRectOf({0.1, 5.7}, {2.3, 5.7}, width);
    expectSameRect(segment->GetDrawRect(), made, "made from the ends");
    // A later look of the line leaves the rectangle the ends were set with.
    setSolid(7.0 / 72, 0);
    ASSERT_NE(segment->GetLineWidth(), width);
    expectSameRect(segment->GetDrawRect(), made, "the width of the last Segment");

    // Moves move the rectangle itself, one after the other, as the ends move.
    CDRect moved = made;
    for (const CDPoint delta : {CDPoint(0.1, 0.7), CDPoint(-1.3, 0.35)}) {
        segment->Offset(delta);
        moved.OffsetRect(delta);
        expectSameRect(segment->GetDrawRect(), moved, "moved");
    }
    // Copies and assignments take the moved rectangle; a new Segment makes it from the ends.
    CZTConnectorSegment copy(*segment);
    expectSameRect(copy.GetDrawRect(), moved, "a copy");
    CZTConnectorSegment assigned({0, 0}, {1, 1});
    assigned = *segment;
    expectSameRect(assigned.GetDrawRect(), moved, "an assignment");
    segment->Segment(0.3, 0.1, 0.3, 4.9);
    expectSameRect(segment->GetDrawRect(), drawRectOf({0.3, 0.1}, {0.3, 4.9}, 7.0 / 72),
                   "made again from the ends, with the width now");
    expectSameRect(copy.GetDrawRect(), moved, "the copy keeps its own");
    CZTConnectorSegment unmoved(*segment);
    expectSameRect(unmoved.GetDrawRect(), segment->GetDrawRect(), "a copy of one not moved");
    // A segment of two points has no draw rectangle until its ends are set; a move moves the
    // empty one.
    CZTConnectorSegment points({1, 2}, {3, 4});
    expectSameRect(points.GetDrawRect(), CDRect(), "two points");
    points.Offset(CDPoint(0.5, 0.25));
    expectSameRect(points.GetDrawRect(), CDRect(0.5, 0.25, 0.5, 0.25), "the empty one moved");
}

TEST_F(ConnectorSegmentRemake, ARemakeTakesAllOfItsNewState)
{
    CZTConnectorSegment *segment = segments.front();
    XChConnector *own = segment->GetConnector();
    XChConnector *other = nullptr;
    for (CZTConnectorSegment *each : segments)
        if (each->GetConnector() != own)
            other = each->GetConnector();
    ASSERT_NE(other, nullptr);
    CTessarin second{org.subChart.Get()};
    struct Row
    {
        const char *why;
        XChConnector *connector;
        CTessarin *chart;
        bool selected;
    };
    for (const Row &row :
         {Row{"the same connector and chart", own, &chart, false},
          Row{"the same, selected and in editing", own, &chart, true},
          Row{"another connector", other, &chart, true}, Row{"another chart", own, &second, true},
          Row{"no chart", other, nullptr, false}}) {
        // The segment as the last layout left it, with all the engine sets.
        segment->Remake(own, &chart);
        segment->PrevSegment(segments.back());
        segment->Segment(1.5, 2, 1.5, 3);
        segment->StartCap(0);
        segment->EndCap(0);
        segment->SetFlags(CZTConnectorSegment::sfFreeForm | CZTConnectorSegment::sfNoEndArrow,
                          true);
        segment->SetSelect(row.selected);
        segment->SetEditMode(row.selected);
        if (row.selected)
            segment->Offset(CDPoint(1, 1));

        segment->Remake(row.connector, row.chart);
        EXPECT_FALSE(segment->IsSelect()) << row.why;
        EXPECT_FALSE(segment->GetEditMode()) << row.why;
        EXPECT_EQ(segment->GetTessarin(), row.chart) << row.why;
        EXPECT_EQ(segment->GetConnector(), row.connector) << row.why;
        EXPECT_EQ(segment->GetXObj(), row.connector) << row.why;
        EXPECT_EQ(segment->PrevSegment(), nullptr) << row.why;
        EXPECT_EQ(segment->GetStart(), CDPoint()) << row.why;
        EXPECT_EQ(segment->GetEnd(), CDPoint()) << row.why;
        expectSameRect(segment->GetDrawRect(), CDRect(), row.why);
        EXPECT_EQ(segment->GetStartCap(), CZTConnectorSegment::longCap) << row.why;
        EXPECT_EQ(segment->GetEndCap(), CZTConnectorSegment::longCap) << row.why;
        EXPECT_EQ(segment->GetFlags(), 0) << row.why;
    }
}

/// What the engine's calls leave in a segment and its connector.
struct SBegun
{
    nsLayout::ISegment *previous;
    int startCap;
    int endCap;
    int flags;
    int connectorHidden;
};

SBegun begunOf(CZTConnectorSegment &segment)
{
    return {segment.PrevSegment(), segment.GetStartCap(), segment.GetEndCap(), segment.GetFlags(),
            segment.GetConnector()->IsHidden()};
}

void expectSameBegun(const SBegun &got, const SBegun &want, const char *why)
{
    EXPECT_EQ(got.previous, want.previous) << why;
    EXPECT_EQ(got.startCap, want.startCap) << why;
    EXPECT_EQ(got.endCap, want.endCap) << why;
    EXPECT_EQ(got.flags, want.flags) << why;
    EXPECT_EQ(got.connectorHidden, want.connectorHidden) << why;
}

TEST_F(ConnectorSegmentRemake, BeginAndShowLeaveTheSegmentAsTheCallsTheyStandFor)
{
    CZTConnectorSegment *segment = segments.front();
    CZTConnectorSegment *other = segments.back();
    XChConnector *connector = segment->GetConnector();
    struct Row
    {
        const char *why;
        nsLayout::ISegment *previous;
        int startCap;
        int endCap;
        int flagsBefore;
    };
    for (const Row &row :
         {Row{"both caps, a previous segment", other, 512, 512, 0},
          Row{"the start cap only, none before", nullptr, 512, 0, CZTConnectorSegment::sfFreeForm},
          Row{"the end cap only", other, 0, 512, CZTConnectorSegment::sfNoEndArrow},
          Row{"no caps, hidden already", other, 0, 0, CZTConnectorSegment::sfAutoHide}}) {
        // The single calls, from a remade segment whose connector is shown.
        auto remade = [&] {
            segment->Remake(connector, &chart);
            segment->SetFlags(row.flagsBefore, true);
            connector->SetHidden(false);
        };
        remade();
        if (row.startCap)
            segment->StartCap(row.startCap);
        if (row.endCap)
            segment->EndCap(row.endCap);
        segment->PrevSegment(row.previous);
        segment->AutoHide(true);
        const SBegun calls = begunOf(*segment);
        EXPECT_EQ(calls.connectorHidden, 1) << row.why;
        remade();
        segment->Begin(row.previous, row.startCap, row.endCap);
        expectSameBegun(begunOf(*segment), calls, row.why);

        // Shown: the previous segment answered and the flag and the connector cleared, as
        // AutoHide(false) does; a second show finds it shown and leaves `previous` alone.
        nsLayout::ISegment *before = segment;
        ASSERT_TRUE(segment->Show(before)) << row.why;
        EXPECT_EQ(before, row.previous) << row.why;
        const SBegun shown = begunOf(*segment);
        segment->Begin(row.previous, row.startCap, row.endCap);
        segment->AutoHide(false);
        expectSameBegun(shown, begunOf(*segment), row.why);
        EXPECT_EQ(shown.connectorHidden, 0) << row.why;
        nsLayout::ISegment *untouched = segment;
        EXPECT_FALSE(segment->Show(untouched)) << row.why;
        EXPECT_EQ(untouched, static_cast<nsLayout::ISegment *>(segment)) << row.why;
        expectSameBegun(begunOf(*segment), shown, row.why);
    }
}

} // namespace kvx::test::ConnectorSegmentRemakeTest
