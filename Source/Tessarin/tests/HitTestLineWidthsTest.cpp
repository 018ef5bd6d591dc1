// The connector segments of the chart's spatial index take their line widths as the segments
// give them: lines formatted with a different width on each manager's box (the lines to one
// manager's subordinates share it), some boxes with a width of their own lines, the chart laid
// out again; points just inside the widened line of every segment, and just outside it, are
// answered with the index as the plain scans answer them, and the corners of every segment's
// widened line are among the index's candidates there.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LaidOutChartSupport.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::HitTestLineWidthsTest {

using laidout::CLaidOutChart;
using laidout::nodesOf;

std::string segmentAnswer(CTessarin &chart, const CDPoint &point, CViewInfo &view)
{
    CHitTestInfo info;
    CHitTestFilter filter(zteConnectorSegment, 2);
    const bool hit = chart.HitTest(point, info, &view, &filter);
    std::ostringstream text;
    text << hit << ' ' << static_cast<const void *>(info.m_element) << ' ' << info.GetHitType();
    return text.str();
}

TEST(HitTestLineWidths, EverySegmentIsFoundAcrossTheWidthItsBoxesGiveItsLine)
{
    CLaidOutChart laid(60, COrgGenerator::EShape::Organisation, 0, false, 11);
    ASSERT_TRUE(laid.org.built);
    CTessarin &chart = laid.chart;
    // Each box's lines a width of their own, from a twentieth of an inch to a fifth: the
    // lines below a manager take the manager's, a box's own line its own.
    std::vector<CPosition *> positions = {
        COrgGenerator::RootOf(laid.org.generator->Charts().front())};
    positions.insert(positions.end(), laid.org.generator->Boxes().begin(),
                     laid.org.generator->Boxes().end());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mWidth |
                                       CLineStyle::mColor);
        line.m_pattern = lsSolid;
        line.m_width = 0.05 * double(1 + k % 4);
        line.m_color = 0x202020;
        CDoingScope step(laid.org.project.Get());
        positions[k]->SetProp(&line);
    }
    chart.Outline().LayOutOutline(nullptr);

    CViewInfo view(1.0);
    int asked = 0, hits = 0;
    std::vector<double> widths;
    for (CZTGroupBox *node : nodesOf(chart, 0)) {
        for (int i = 0; i < node->SegmentCount(); ++i) {
            CZTConnectorSegment *segment = node->SegmentAt(i);
            if (!segment)
                continue;
            const CDPoint from = segment->GetStart(), to = segment->GetEnd();
            const double length = std::hypot(to.x - from.x, to.y - from.y);
            if (!(length > 0.1))
                continue;
            const double half = segment->GetLineWidth() / 2;
            if (std::find(widths.begin(), widths.end(), half) == widths.end())
                widths.push_back(half);
            // Across the line at its middle: well inside, at the edge, just beyond.
            const CDPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
            const double nx = -(to.y - from.y) / length, ny = (to.x - from.x) / length;
            for (const double across : {0.5, 0.95, 1.05, 1.6}) {
                for (const double side : {1.0, -1.0}) {
                    const CDPoint point(middle.x + nx * half * across * side,
                                        middle.y + ny * half * across * side);
                    chart.SetHitTestIndexEnabled(false);
                    const std::string plain = segmentAnswer(chart, point, view);
                    chart.SetHitTestIndexEnabled(true);
                    EXPECT_EQ(segmentAnswer(chart, point, view), plain)
                        << "segment " << i << " of a node, " << across << " of its half width "
                        << half << " across";
                    ++asked;
                    hits += plain[0] == '1' ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GE(widths.size(), 3u) << "the lines were not given their widths";
    EXPECT_GT(asked, 100);
    EXPECT_GT(hits, asked / 4) << "the points missed the lines";

    // Without a view's handle margin: the corners of every segment's widened line are
    // candidates of the index there.
    CChartSpatialIndex index;
    index.Build(chart, nullptr);
    index.MakeSegments();
    ASSERT_GT(index.Count(CChartSpatialIndex::ikSegments), 0u);
    for (std::uint32_t rank = 0; rank < index.Count(CChartSpatialIndex::ikSegments); ++rank) {
        const CZTConnectorSegment *segment = index.SegmentAt(rank);
        ASSERT_NE(segment, nullptr);
        const double half = segment->GetLineWidth() / 2 * 0.999;
        const CDPoint from = segment->GetStart(), to = segment->GetEnd();
        const double left = std::min(from.x, to.x) - half, right = std::max(from.x, to.x) + half;
        const double top = std::min(from.y, to.y) - half, bottom = std::max(from.y, to.y) + half;
        for (const CDPoint &corner : {CDPoint(left, top), CDPoint(right, bottom)}) {
            std::vector<std::uint32_t> candidates;
            index.PointCandidates(CChartSpatialIndex::ikSegments, corner, 0.0, candidates);
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), rank), candidates.end())
                << "segment " << rank << " of half width " << half << " at (" << corner.x
                << ", " << corner.y << ")";
        }
    }
}

} // namespace kvx::test::HitTestLineWidthsTest
