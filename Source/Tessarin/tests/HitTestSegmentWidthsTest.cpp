// The spatial index takes each connector segment by its ends widened by half its line's width.
// Built after a layout run, in a paint or outside one (it reads the chart as a paint does), it
// takes the widths that run read of the model connectors; once the model changed (line widths
// set in a step, no layout run since) it asks the model again. Either way each segment's
// rectangle is the one its own answer gives.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::HitTestSegmentWidthsTest {

/// The index built as a paint builds it (the chart's kept answers open for reading).
void buildInAPaint(CChartSpatialIndex &index, CTessarin &chart)
{
    chart.Outline().OpenPaintReading();
    index.Build(chart, nullptr);
    chart.Outline().ClosePaintReading();
}

/// How many segments' rectangles differ from the ends widened by half the width the
/// segment answers now.
int rectanglesOff(const CChartSpatialIndex &index)
{
    int off = 0;
    const auto count = std::uint32_t(index.Count(CChartSpatialIndex::ikSegments));
    for (std::uint32_t rank = 0; rank < count; ++rank) {
        const CZTConnectorSegment *segment = index.SegmentAt(rank);
        const CDPoint from = segment->GetStart(), to = segment->GetEnd();
        const double half = segment->GetConnector() ? segment->GetLineWidth() / 2
                                                    : CZTConnectorSegment::pointWidth / 2;
        const CDRect expected(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
                              std::max(to.x, from.x) + half, std::max(to.y, from.y) + half);
        const CDRect &rect = index.RectAt(CChartSpatialIndex::ikSegments, rank);
        if (rect.left != expected.left || rect.top != expected.top ||
            rect.right != expected.right || rect.bottom != expected.bottom)
            ++off;
    }
    return off;
}

/// The index built as a paint builds it (the chart's kept answers open for reading), or as a
/// hit test outside a paint builds it.
void build(CChartSpatialIndex &index, CTessarin &chart, bool inAPaint)
{
    if (inAPaint)
        buildInAPaint(index, chart);
    else
        index.Build(chart, nullptr);
}

/// How many of the index's segments have a model connector (the others are a point wide).
std::size_t modelled(const CChartSpatialIndex &index)
{
    std::size_t count = 0;
    for (std::uint32_t rank = 0; rank < index.Count(CChartSpatialIndex::ikSegments); ++rank)
        count += index.SegmentAt(rank)->GetConnector() ? 1 : 0;
    return count;
}

TEST(HitTestSegmentWidths, EverySegmentIsIndexedByItsLinesWidthBeforeAndAfterTheModelChanges)
{
    // Built in a paint or outside one (a hit test's build reads the chart as a paint does),
    // the index takes the widths the layout run noted while the model is as the run found
    // it: every segment with a model connector then takes its noted width, none once the
    // model changed.
    for (const bool inAPaint : {true, false}) {
        SCOPED_TRACE(inAPaint ? "built in a paint" : "built outside a paint");
        CGeneratedChart org(120, COrgGenerator::EShape::Organisation, false, 17,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        // The first run stores what it found in the model (the styles it read are then for
        // the model as it was): the chart laid out again, as its owner does after a step.
        CViewUpdateInfo external;
        external.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
        chart.Reconstruct(external);
        CChartSpatialIndex laidOut;
        build(laidOut, chart, inAPaint);
        ASSERT_GT(laidOut.Count(CChartSpatialIndex::ikSegments), 100u);
        EXPECT_EQ(rectanglesOff(laidOut), 0) << "after the layout run";
        ASSERT_GT(modelled(laidOut), 100u);
        EXPECT_EQ(laidOut.NotedWidthsTaken(), modelled(laidOut)) << "after the layout run";

        // Every box's line made wider in one step of the project, the chart not laid out
        // again: the widths the run read are stale.
        const double before = laidOut.SegmentAt(0)->GetLineWidth();
        {
            CDoingScope step(org.project.Get());
            for (CPosition *position : org.generator->Boxes()) {
                XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers &
                                               ~CLineStyle::mConnectorCode);
                line.m_pattern = lsSolid;
                line.m_width = 0.125;
                line.m_color = 0x404040;
                position->AsDataUnknown()->SetProp(&line);
            }
        }
        CChartSpatialIndex edited;
        build(edited, chart, inAPaint);
        ASSERT_EQ(edited.Count(CChartSpatialIndex::ikSegments),
                  laidOut.Count(CChartSpatialIndex::ikSegments));
        int wider = 0;
        const auto count = std::uint32_t(edited.Count(CChartSpatialIndex::ikSegments));
        for (std::uint32_t rank = 0; rank < count; ++rank)
            wider += edited.SegmentAt(rank)->GetLineWidth() > before ? 1 : 0;
        EXPECT_GT(wider, int(count) / 2) << "the lines are wider";
        EXPECT_EQ(rectanglesOff(edited), 0) << "after the edit, no layout run";
        EXPECT_EQ(edited.NotedWidthsTaken(), 0u) << "after the edit, no layout run";

        // Laid out again: the new widths read by the run.
        chart.Init();
        CChartSpatialIndex again;
        build(again, chart, inAPaint);
        EXPECT_EQ(rectanglesOff(again), 0) << "laid out again";
        EXPECT_EQ(again.NotedWidthsTaken(), modelled(again)) << "laid out again";
    }
}

} // namespace kvx::test::HitTestSegmentWidthsTest
