// The line width a connector segment takes in a layout run: its rectangle is its ends widened by
// the width its own full line style answers (the rules' width, else its model connector's),
// after the first layout, after the lines of some boxes were given other widths in a step and
// the chart was laid out again, and after those steps were undone. A run asks each box its lines come
// from once and hands that width to the other segments of the box's lines.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kvx::test::SegmentLineWidthsTest {

/// How many of the laid-out chart's segments have a rectangle other than their ends widened by
/// the width of their own full line style; `segments` counts those looked at.
int rectanglesOff(CTessarin &chart, int &segments)
{
    struct SWalk
    {
        int off = 0;
        int seen = 0;
    } walk;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &state = *static_cast<SWalk *>(data);
            const CZTConnector &connector = node->GetConnector();
            for (int index = 0; index < connector.SegmentCount(); ++index) {
                CZTConnectorSegment *segment = connector.SegmentAt(index);
                if (!segment || !segment->GetConnector())
                    continue;
                CLineStyle style(0);
                segment->GetLineStyle(style);
                const double width = (style.m_members & CLineStyle::mWidth)
                                         ? style.m_width
                                         : CZTConnectorSegment::pointWidth;
                const CDPoint from = segment->GetStart(), to = segment->GetEnd();
                const CDRect rect = segment->GetDrawRect();
                // The rectangle moved with the tree after it was made: compared nearly.
                const bool off =
                    std::abs(rect.Width() - (std::abs(to.x - from.x) + 2 * width)) > 1e-9 ||
                    std::abs(rect.Height() - (std::abs(to.y - from.y) + 2 * width)) > 1e-9;
                state.off += off ? 1 : 0;
                ++state.seen;
            }
        },
        wfHidden, &walk);
    segments = walk.seen;
    return walk.off;
}

TEST(SegmentLineWidths, EachSegmentTakesItsOwnLinesWidthInEveryRun)
{
    CGeneratedChart org(150, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const auto &positions = org.generator->Boxes();
    ASSERT_GT(positions.size(), 60u);
    CTessarin chart(org.subChart.Get());
    chart.Flags().EnableWaitCursor(false);
    chart.Init();
    const auto relayout = [&chart] {
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        chart.Reconstruct(update);
    };
    // Every `step`th box from `first` takes a line width of its own (growing box by box), in
    // one step of the project; answers how many boxes then answer about that width.
    const auto widen = [&](std::size_t first, std::size_t step, double base) {
        CDoingScope doing(org.project.Get());
        int taken = 0;
        for (std::size_t at = first; at < positions.size(); at += step) {
            XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
            line.m_pattern = lsSolid;
            line.m_width = base + 0.001 * double(at);
            line.m_color = 0x404040;
            positions[at]->AsDataUnknown()->SetProp(&line);
            XPropAuto<CLineStyleProp> answer(CLineStyle::mWidth);
            taken += positions[at]->AsDataUnknown()->GetProp(&answer, false) &&
                     std::abs(answer.m_width - line.m_width) < 1e-6;
        }
        return taken;
    };
    int segments = 0;
    EXPECT_EQ(rectanglesOff(chart, segments), 0) << "the first layout";
    ASSERT_GT(segments, int(positions.size()));

    const struct
    {
        const char *step;
        std::size_t first, every;
        double base;
    } steps[] = {
        {"every fourth box's lines wider", 0, 4, 0.05},
        {"every third box's from the second", 1, 3, 0.02},
        {"every box's", 0, 1, 0.03},
    };
    for (const auto &step : steps) {
        const int boxes = int((positions.size() - step.first + step.every - 1) / step.every);
        EXPECT_GT(widen(step.first, step.every, step.base), boxes / 2) << step.step;
        relayout();
        EXPECT_EQ(rectanglesOff(chart, segments), 0) << step.step;
    }
    // The widths taken back, the last step first: the runs after read the widths before them.
    for (int undone = 1; undone <= 3; ++undone) {
        ASSERT_EQ(org.project->UndoRedo(-1), 0) << undone;
        relayout();
        EXPECT_EQ(rectanglesOff(chart, segments), 0) << "undone " << undone;
    }
}

} // namespace kvx::test::SegmentLineWidthsTest
