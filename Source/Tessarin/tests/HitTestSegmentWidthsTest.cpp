// The spatial index takes each connector segment by its ends widened by half its line's width.
// Built in a paint after a layout run, it takes the widths that run read of the model
// connectors; once the model changed (line widths set in a step, no layout run since) it
// asks the model again. Either way each segment's rectangle is the one its own answer gives.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"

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

TEST(HitTestSegmentWidths, EverySegmentIsIndexedByItsLinesWidthBeforeAndAfterTheModelChanges)
{
    CGeneratedChart org(120, COrgGenerator::EShape::Organisation, false, 17);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CChartSpatialIndex laidOut;
    buildInAPaint(laidOut, chart);
    ASSERT_GT(laidOut.Count(CChartSpatialIndex::ikSegments), 100u);
    EXPECT_EQ(rectanglesOff(laidOut), 0) << "after the layout run";

    // Every box's line made wider in one step of the project, the chart not laid out
    // again: the widths the run read are stale.
    const double before = laidOut.SegmentAt(0)->GetLineWidth();
    {
        CDoingScope step(org.project.Get());
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
            line.m_pattern = lsSolid;
            line.m_width = 0.125;
            line.m_color = 0x404040;
            position->AsDataUnknown()->SetProp(&line);
        }
    }
    CChartSpatialIndex edited;
    buildInAPaint(edited, chart);
    ASSERT_EQ(edited.Count(CChartSpatialIndex::ikSegments),
              laidOut.Count(CChartSpatialIndex::ikSegments));
    int wider = 0;
    const auto count = std::uint32_t(edited.Count(CChartSpatialIndex::ikSegments));
    for (std::uint32_t rank = 0; rank < count; ++rank)
        wider += edited.SegmentAt(rank)->GetLineWidth() > before ? 1 : 0;
    EXPECT_GT(wider, int(count) / 2) << "the lines are wider";
    EXPECT_EQ(rectanglesOff(edited), 0) << "after the edit, no layout run";

    // Laid out again: the new widths read by the run.
    chart.Init();
    CChartSpatialIndex again;
    buildInAPaint(again, chart);
    EXPECT_EQ(rectanglesOff(again), 0) << "laid out again";
}

} // namespace kvx::test::HitTestSegmentWidthsTest
