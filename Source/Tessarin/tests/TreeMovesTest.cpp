// Moving a laid-out chart's tree: two moves made in one walk leave every node's place, its
// rectangles and its connector segments' ends exactly where two walks leave them, to the last
// bit (the layout run makes the frame's and the bands' moves so), where one move by the sum
// of both deltas would not.

#include "ChartTestSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::TreeMovesTest {

/// Every coordinate a move of the tree changes, node by node in the walk's order.
std::vector<double> placesOf(CTessarin &chart)
{
    std::vector<double> places;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &out = *static_cast<std::vector<double> *>(data);
            const auto rect = [&out](const CDRect &r) {
                out.insert(out.end(), {r.left, r.top, r.right, r.bottom});
            };
            const CDPoint at = node->GetPosition();
            out.insert(out.end(), {at.x, at.y});
            rect(node->GetExtents());
            rect(node->GetChildExtents());
            rect(node->GetGroupRect());
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index) {
                CZTConnectorSegment *segment = connector.SegmentAt(index);
                if (!segment)
                    continue;
                out.insert(out.end(), {segment->GetStart().x, segment->GetStart().y,
                                       segment->GetEnd().x, segment->GetEnd().y});
                rect(segment->GetDrawRect());
            }
        },
        wfHidden | wfCollapsed | wfRecordBoxes, &places);
    return places;
}

/// A generated organisation's chart, laid out.
struct SLaidOut
{
    CGeneratedChart org{300};
    std::unique_ptr<CTessarin> chart;

    SLaidOut()
    {
        if (!org.built)
            return;
        chart = std::make_unique<CTessarin>(org.subChart.Get());
        chart->Flags().EnableWaitCursor(false);
        chart->Init();
    }
    CZTGroupBox *Root() const { return chart ? chart->GetRootGroupBox() : nullptr; }
};

TEST(TreeMoves, TwoMovesInOneWalkLeaveWhatTwoWalksLeave)
{
    // Deltas whose sum rounds: a place moved by both in turn differs in its last bits from
    // one moved by their sum.
    const CDPoint first(0.1, 0.7);
    const CDPoint second(0.2, 1.0 / 3.0);
    SLaidOut twoWalks, oneWalk, summed;
    ASSERT_TRUE(twoWalks.Root() && oneWalk.Root() && summed.Root());
    const std::vector<double> laidOut = placesOf(*twoWalks.chart);
    ASSERT_GT(laidOut.size(), 300u * 14u) << "every box with its rectangles and segments";
    ASSERT_EQ(placesOf(*oneWalk.chart), laidOut) << "the same organisation lays out alike";

    twoWalks.Root()->Offset(first);
    twoWalks.Root()->Offset(second);
    oneWalk.Root()->OffsetInTurn(first, second);
    const std::vector<double> moved = placesOf(*twoWalks.chart);
    EXPECT_NE(moved, laidOut);
    EXPECT_EQ(placesOf(*oneWalk.chart), moved);

    summed.Root()->Offset(CDPoint(first.x + second.x, first.y + second.y));
    EXPECT_NE(placesOf(*summed.chart), moved)
        << "the deltas are such that adding them first would round differently";
}

} // namespace kvx::test::TreeMovesTest
