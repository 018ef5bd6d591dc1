// A connector segment's state as the layouts leave it: its draw rectangle made from its ends
// and the line width they were set with, moved and copied; a segment made again in its place
// for another connector or chart takes all of its new state.

#include "ChartTestSupport.h"
#include "ConnectorSegmentsFixture.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTConnectorSegment.h"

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

} // namespace kvx::test::ConnectorSegmentRemakeTest
