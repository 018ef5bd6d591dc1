// Whole charts of generated organisations through the chart's own layout run, in the new
// chart's design (every box showing its person's fields) where the boxes are measured: every
// box and connector inside the chart's size and no two boxes overlapping, a second run giving the
// same geometry, the root's place stored back at most once as one undoable change, a free-objects
// run that keeps the boxes, the box extents and ratio, a branch shown alone, and a chain
// 100,000 boxes deep laid out on a 256 KB stack. Pages, bands and publishing are
// ChartLayoutPagesTest's.

#include "ChartLayoutSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace kvx::test::ChartLayoutTest {

using namespace ChartLayoutSupport;

constexpr COrgGenerator::EDesign designed = COrgGenerator::EDesign::Default;

/// The boxes of `chart` whose content shows at least one field, and in `all` every box.
int boxesShowingAField(CTessarin &chart, int &all)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    int shown = 0;
    all = 0;
    for (CZTBox *box : list) {
        ++all;
        if (CZTBoxLayoutInfo *info = box->GetMainLayoutInfo())
            shown +=
                std::any_of(info->GetElementList().begin(), info->GetElementList().end(),
                            [](CZTBoxElement *element) { return element->GetType() == zteField; });
    }
    return shown;
}

TEST(ChartLayout, WholeChartsFitTheirSizeAndRepeat)
{
    for (const int boxes : {1, 7, 60, 400}) {
        CGeneratedChart org(boxes, Shape::Organisation, false, std::uint32_t(boxes), designed);
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, std::uint32_t(boxes));
        const int stepsBefore = undoSteps(org);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        // The design gives every box its person's name, title and department.
        int all = 0;
        EXPECT_EQ(boxesShowingAField(chart, all), boxes) << boxes << " boxes";
        EXPECT_EQ(all, boxes);
        const std::vector<std::string> broken = check(chart);
        EXPECT_TRUE(broken.empty()) << boxes << " boxes: " << (broken.empty() ? "" : broken[0]);
        const CDSize most = chart.BoxExtents().GetMaxBoxSize();
        EXPECT_GE(most.cx, 1.2) << "the boxes were measured";
        int deepest = 0;
        for (CPosition *position : org.generator->Boxes())
            deepest = std::max(deepest, position->GetLevel());
        EXPECT_EQ(chart.GetChartLevelCount(), deepest) << boxes << " boxes";
        EXPECT_GT(chart.Geometry().GetSize().cx, most.cx);

        // The root's place is stored once, as one undoable change; the same chart laid out
        // again stores nothing and gives the same geometry.
        EXPECT_LE(chart.LayoutSteps().GetStoredRootPositionCount(), 1);
        EXPECT_EQ(undoSteps(org) - stepsBefore, chart.LayoutSteps().GetStoredRootPositionCount());
        const std::vector<double> first = geometry(chart);
        relayout(chart, 0x3F);
        EXPECT_EQ(geometry(chart), first) << boxes << " boxes: a second run moved something";
        EXPECT_EQ(undoSteps(org) - stepsBefore, chart.LayoutSteps().GetStoredRootPositionCount());
        EXPECT_LE(chart.LayoutSteps().GetStoredRootPositionCount(), 1);

        // A new chart over the same sub-chart starts from the stored place.
        CTessarin second(org.subChart.Get());
        second.Init();
        EXPECT_EQ(geometry(second), first) << boxes << " boxes";
        EXPECT_EQ(second.LayoutSteps().GetStoredRootPositionCount(), 0);
    }
}

TEST(ChartLayout, AFreeObjectsOnlyRunKeepsTheBoxesAsTheyWere)
{
    CGeneratedChart org(25, Shape::Organisation, false, 11, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 11);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const std::vector<double> first = geometry(chart);
    const CDSize most = chart.BoxExtents().GetMaxBoxSize();
    // Every box's least size grows; a run for the free objects only measures nothing.
    {
        CDoingScope step(org.project.Get());
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(3.0, 1.5);
            position->SetProp(&layout);
        }
    }
    relayout(chart, CLayoutInfo::scFreeObjects);
    EXPECT_EQ(chart.BoxExtents().GetMaxBoxSize(), most) << "the boxes kept their sizes";
    const std::vector<double> kept = geometry(chart);
    ASSERT_EQ(kept.size(), first.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_NEAR(kept[i], first[i], 1e-9) << "and their places: value " << i;
    // A run outside the boxes measures nothing either; a run for changed content does, as
    // a new chart over the same organisation would.
    relayout(chart, CLayoutInfo::scExternalOnly);
    EXPECT_EQ(chart.BoxExtents().GetMaxBoxSize(), most) << "the boxes kept their sizes";
    relayout(chart, CLayoutInfo::scIncremental);
    EXPECT_GE(chart.BoxExtents().GetMaxBoxSize().cx, 3.0) << "measured again";
    EXPECT_GE(chart.BoxExtents().GetMaxBoxSize().cy, 1.5);
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    EXPECT_EQ(chart.BoxExtents().GetMaxBoxSize(), fresh.BoxExtents().GetMaxBoxSize());
    EXPECT_TRUE(check(chart).empty());
}

TEST(ChartLayout, BoxExtentsAndRatio)
{
    CGeneratedChart org(1, Shape::Organisation, false, 2);
    ASSERT_TRUE(org.built);
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(2, 1);
        org.generator->Boxes().front()->SetProp(&layout);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::vector<CZTBox *> boxes;
    for (CZTGroupBox *node : nodesOf(chart))
        if (node->AsBox())
            boxes.push_back(node->AsBox());
    ASSERT_EQ(boxes.size(), 1u);
    // The box is its least size inside its frame.
    const CDSize size = boxes[0]->GetAdjustedSize();
    EXPECT_GT(size.cx, 2.0);
    EXPECT_LT(size.cx, 2.1);
    EXPECT_GT(size.cy, 1.0);
    EXPECT_LT(size.cy, 1.1);
    // The only box moved to (1, 1): the extent starts at its corner, not at the origin.
    const CDPoint at = boxes[0]->GetPosition();
    chart.GetRootGroupBox()->Offset(CDPoint(1 - at.x, 1 - at.y));
    // The running rectangle is null until the first contribution: the origin is not in the
    // extent, which is the box with the connector stubs of the nodes.
    CDRect expected = boxes[0]->GetRect(false);
    for (CZTGroupBox *node : nodesOf(chart))
        if (node->SegmentCount() > 0)
            expected.UnionRect(node->GetConnector().GetSegmentsRect(true));
    ASSERT_EQ(boxes[0]->GetRect(false), CDRect(1, 1, 1 + size.cx, 1 + size.cy));
    ASSERT_GT(expected.top, 0.5);
    CDRect core(9, 9, 9, 9);
    EXPECT_EQ(chart.GetBoxSizes(false, true, &core), expected);
    EXPECT_EQ(core, CDRect(9, 9, 9, 9)) << "core is written only with free objects";
    EXPECT_EQ(chart.GetBoxSizes(true, false, &core), expected)
        << "no free objects or aux lines to unite";
    EXPECT_EQ(core, expected);
    EXPECT_EQ(chart.BoxExtents().GetMaxBoxSize(), size);
    EXPECT_NEAR(chart.BoxExtents().GetBoxRatio(false),
                size.cx / chart.Geometry().GetSizeWithMargins().cx, 1e-12);

    CTessarin empty(nullptr);
    EXPECT_EQ(empty.BoxExtents().GetMaxBoxSize(), CDSize(0, 0));
    EXPECT_EQ(empty.BoxExtents().GetBoxRatio(false), 1.0) << "no width to divide by";
    EXPECT_TRUE(empty.GetBoxSizes(true, true, nullptr).IsNull());
    EXPECT_TRUE(CChartBoxExtents::IsExternalDrill(0));
    EXPECT_FALSE(CChartBoxExtents::IsExternalDrill(3));
    EXPECT_FALSE(CChartBoxExtents::IsExternalDrill(4));
}

TEST(ChartLayout, ABranchShownAloneIsCentredAndStoresNoPlace)
{
    CGeneratedChart org(40, Shape::Organisation, false, 8, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 8);
    const int before = undoSteps(org);
    CTessarin chart(org.subChart.Get());
    chart.Init(org.generator->Boxes()[1]);
    ASSERT_TRUE(chart.IsBranchMode());
    EXPECT_EQ(chart.LayoutSteps().GetStoredRootPositionCount(), 0);
    EXPECT_EQ(undoSteps(org), before) << "no change of the model";
    EXPECT_TRUE(check(chart).empty());
    // Centred across: as much room left of the boxes as right of them.
    CDRect core;
    chart.GetBoxSizes(true, false, &core);
    EXPECT_NEAR(core.left, chart.Geometry().GetSize().cx - core.right, 1e-6);
}

/// Runs `work` on a new thread with a stack of `bytes`; answers whether the thread ran.
bool runOnStack(std::size_t bytes, const std::function<void()> &work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto body = [](void *data) -> void * {
        (*static_cast<const std::function<void()> *>(data))();
        return nullptr;
    };
    const bool started =
        pthread_create(&thread, &attributes, body, const_cast<std::function<void()> *>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

void deepChainLaidOut()
{
    constexpr int depth = 100000;
    CGeneratedChart org(depth, Shape::Chain);
    ASSERT_TRUE(org.built);
    CPosition *deepestPosition = org.generator->Boxes().back();
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(1.5, 0.5);
        CDoingScope step(org.project.Get());
        deepestPosition->SetProp(&layout);
    }
    CDSize size, measured;
    CDRect deepest;
    bool inChart = false;
    int levels = 0;
    const bool ran = runOnStack(256 * 1024, [&] {
        CTessarin chart(org.subChart.Get());
        chart.Init();
        size = chart.Geometry().GetSize();
        levels = chart.GetChartLevelCount();
        if (CZTGroupBox *node = chart.Finder().FindBox(deepestPosition, wfHidden | wfCollapsed))
            if (CZTBox *box = node->AsBox()) {
                deepest = box->GetRect(false);
                measured = box->Sizing().GetMeasuredSize();
                inChart = inside(deepest, size);
            }
    });
    ASSERT_TRUE(ran);
    EXPECT_GE(measured.cx, 1.5) << "the deepest box was measured";
    EXPECT_LT(measured.cx, 1.6) << "its least width inside its frame";
    EXPECT_NEAR(deepest.Width(), measured.cx, 0.5 / 144 + 1e-9) << "and placed so";
    EXPECT_TRUE(inChart) << deepest.bottom << " in " << size.cy;
    EXPECT_GT(size.cy, deepest.top) << "the whole chain laid out";
    EXPECT_EQ(levels, deepestPosition->GetLevel()) << "the chart's level count";
}

TEST(ChartLayout, DeepChainIsLaidOutOnASmallStack)
{
    // The model is made and taken apart on a thread with a large stack (its teardown recurses).
    EXPECT_TRUE(runOnStack(std::size_t(1) << 30, deepChainLaidOut));
}

} // namespace kvx::test::ChartLayoutTest
