// Whole charts of generated organisations with parts the user places: a branch whose boxes
// are placed by hand (free form) and drawings anchored to boxes and to the page. Each is made
// through the model's own edits; the chart's layout run must keep every box and drawing inside
// the chart's size, give the same geometry again, store the root's place at most once, and a
// chart made afresh over the same sub-chart must agree.

#include "BoxSizesSupport.h"
#include "ChartDrawingSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::ChartPlacedPartsTest {

using BoxSizesSupport::giveBoxSizes;

constexpr double tolerance = 1e-6;

int undoSteps(CGeneratedChart &org)
{
    XPtr<XIterator> steps;
    return org.project->GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize())
                                                       : 0;
}

/// The user's placing of a box by hand at `place`: one undoable command.
void placeByHand(CGeneratedChart &org, CPosition *position, const CDPoint &place)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm | CPosLayout::mOffset);
    layout.m_options = poFreeForm;
    layout.m_offset = place;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &layout)), 0);
}

bool inside(const CDRect &rect, const CDSize &size)
{
    return rect.left >= -tolerance && rect.top >= -tolerance &&
           rect.right <= size.cx + tolerance && rect.bottom <= size.cy + tolerance;
}

std::string describe(const char *what, const CDRect &rect, const CDSize &size)
{
    std::ostringstream text;
    text << what << " outside the chart: (" << rect.left << "," << rect.top << "," << rect.right
         << "," << rect.bottom << ") in " << size.cx << " x " << size.cy;
    return text.str();
}

/// The first broken rule of a laid-out chart; empty when none is broken.
std::string check(CTessarin &chart)
{
    struct SWalk
    {
        CDSize size;
        std::string broken;
    } walk{chart.Geometry().GetSize(), {}};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &w = *static_cast<SWalk *>(data);
            CZTBox *box = node->AsBox();
            if (w.broken.empty() && box && node->IsVisible() && !inside(box->GetRect(false), w.size))
                w.broken = describe("a box", box->GetRect(false), w.size);
        },
        wfHidden, &walk);
    for (CZTFreeObj *object : chart.Items().GetFreeObjList())
        if (walk.broken.empty() && !inside(object->GetDrawRect(), walk.size))
            walk.broken = describe("a drawing", object->GetDrawRect(), walk.size);
    return walk.broken;
}

/// The chart's size and every box's and drawing's place.
std::vector<double> geometry(CTessarin &chart)
{
    std::vector<double> values{chart.Geometry().GetSize().cx, chart.Geometry().GetSize().cy};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            const CDPoint at = node->GetPosition();
            static_cast<std::vector<double> *>(data)->insert(
                static_cast<std::vector<double> *>(data)->end(), {at.x, at.y});
        },
        wfHidden, &values);
    for (CZTFreeObj *object : chart.Items().GetFreeObjList()) {
        const CDRect rect = object->GetDrawRect();
        values.insert(values.end(), {rect.left, rect.top, rect.right, rect.bottom});
    }
    return values;
}

void relayout(CTessarin &chart)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(update);
}

/// What the organisation gets before it is laid out.
struct SCase
{
    const char *what;
    bool freeFormBranch;
    bool anchoredDrawings;
    bool pageDrawings;
};

TEST(ChartPlacedParts, WholeChartsWithPlacedPartsFitTheirSizeAndRepeat)
{
    const SCase cases[] = {
        {"a free-form branch", true, false, false},
        {"drawings anchored to boxes", false, true, false},
        {"drawings on the page", false, false, true},
        {"all together", true, true, true},
    };
    std::uint32_t seed = 40;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CGeneratedChart org(80, COrgGenerator::EShape::Organisation, false, ++seed,
                            COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, seed);
        const std::vector<CPosition *> &boxes = org.generator->Boxes();
        if (c.freeFormBranch) {
            // A box and its first subordinates placed by hand, some far to the left and above
            // the tree (the chart must grow over them).
            CPosition *head = boxes[1];
            placeByHand(org, head, CDPoint(-3.0, -2.0));
            int placed = 0;
            for (CPosition *each : boxes)
                if (each->ParentBoxSkippingGroup() == head && placed < 3)
                    placeByHand(org, each, CDPoint(-3.0 + 2.5 * placed++, 4.0));
        }
        if (c.anchoredDrawings)
            for (std::size_t i = 2; i < boxes.size(); i += 17)
                addDrawing(org, CDRect(0.2, -0.8, 1.4, -0.1), boxes[i]);
        if (c.pageDrawings) {
            addDrawing(org, CDRect(0.5, 0.5, 2.5, 1.5), nullptr);
            addDrawing(org, CDRect(-1.0, 30.0, 1.0, 31.0), nullptr);
        }

        const int stepsBefore = undoSteps(org);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        EXPECT_EQ(chart.Flags().HasFreeFormBoxes(), c.freeFormBranch);
        EXPECT_EQ(chart.Items().GetFreeObjList().IsEmpty(), !c.anchoredDrawings && !c.pageDrawings);
        EXPECT_EQ(check(chart), "");
        EXPECT_LE(chart.LayoutSteps().GetStoredRootPositionCount(), 1);
        EXPECT_EQ(undoSteps(org) - stepsBefore, chart.LayoutSteps().GetStoredRootPositionCount());

        if (c.freeFormBranch && c.anchoredDrawings) {
            // One drawing's box lies in the branch placed by hand but is not placed itself: the
            // chart does not show it, nor the drawing.
            int hidden = 0;
            for (CZTFreeObj *object : chart.Items().GetFreeObjList())
                hidden += object->IsAnchorToPosition() && !object->IsVisible();
            EXPECT_GE(hidden, 1);
        }
        const std::vector<double> first = geometry(chart);
        relayout(chart);
        EXPECT_EQ(geometry(chart), first) << "a second run moved something";
        EXPECT_EQ(undoSteps(org) - stepsBefore, chart.LayoutSteps().GetStoredRootPositionCount());

        CTessarin fresh(org.subChart.Get());
        fresh.Init();
        EXPECT_EQ(geometry(fresh), first) << "a chart made afresh";
        EXPECT_EQ(fresh.LayoutSteps().GetStoredRootPositionCount(), 0);
    }
}

} // namespace kvx::test::ChartPlacedPartsTest
