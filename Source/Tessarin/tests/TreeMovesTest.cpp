// Moving a laid-out chart's tree: two moves made in one walk leave every node's place, its
// rectangles and its connector segments' ends exactly where two walks leave them, to the last
// bit (the layout run makes the frame's and the bands' moves so), where one move by the sum
// of both deltas would not. The reach of the connectors and the box shadows taken for a move
// not made yet is, to the last bit, the reach after it (the run's normalisation waits so).

#include "ChartTestSupport.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/ChartLinePasses.h"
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
    CGeneratedChart org{300, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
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

/// The four coordinates, compared exactly (CDRect's own comparison allows a tolerance).
std::vector<double> coordinatesOf(const CDRect &rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST(TreeMoves, TheReachForAMoveNotMadeYetIsTheReachAfterIt)
{
    CGeneratedChart org(200, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Every fifth box casts a shadow: the shadows' reach is taken from the boxes' places.
    const auto &positions = org.generator->Boxes();
    ASSERT_GT(positions.size(), 100u);
    for (std::size_t at = 0; at < positions.size(); at += 5) {
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.07;
        shadow.m_offsetY = 0.11;
        shadow.m_color = 0x808080;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[at], &shadow)), 0);
    }
    CTessarin chart(org.subChart.Get());
    chart.Flags().EnableWaitCursor(false);
    chart.Init();
    CZTGroupBox *root = chart.GetRootGroupBox();
    ASSERT_TRUE(root);
    CChartLinePasses lines = chart.LayoutSteps().LinePasses();
    CChartFreeFormLayout shadows = chart.LayoutSteps().FreeFormLayout();
    ASSERT_FALSE(shadows.GetShadowsRect(false).IsNull()) << "the shadows reach somewhere";

    // Moves whose coordinates round when added to the places.
    const CDPoint moves[] = {{0.1, 0.7}, {-1.0 / 3.0, 0.2}, {12.345, -0.001}, {0.0, 1e-3}};
    for (const CDPoint &move : moves) {
        const std::vector<double> connectorsBefore = coordinatesOf(lines.GetConnectorsRect(false));
        const std::vector<double> connectorsAhead =
            coordinatesOf(lines.GetConnectorsRect(false, &move));
        const std::vector<double> shadowsAhead =
            coordinatesOf(shadows.GetShadowsRect(false, &move));
        root->Offset(move);
        const std::vector<double> connectorsAfter = coordinatesOf(lines.GetConnectorsRect(false));
        EXPECT_NE(connectorsAfter, connectorsBefore) << move.x << ", " << move.y;
        EXPECT_EQ(connectorsAhead, connectorsAfter) << move.x << ", " << move.y;
        EXPECT_EQ(shadowsAhead, coordinatesOf(shadows.GetShadowsRect(false)))
            << move.x << ", " << move.y;
    }
}

} // namespace kvx::test::TreeMovesTest
