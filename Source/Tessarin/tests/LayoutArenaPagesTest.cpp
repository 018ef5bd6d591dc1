// The blocks a thread keeps from one maker tree for its next: they keep their pages while a
// chart is laid out again (a tree about the size of one of the two before), and a chart's
// first layout, a tree unlike those before, gives the pages of every block kept back but the
// buffer's first two. A tree whose fresh large pages come dear takes its further fresh blocks
// on small pages, and lays out as on large ones.

#include "ChartLayoutSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Layout/LayoutArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace kvx::test::LayoutArenaPagesTest {

using nsLayout::CLayoutArena;

struct SLayoutStep
{
    const char *what;
    int chart;      ///< the chart laid out (0: the large one, 1: the small one)
    bool heldAfter; ///< whether the kept blocks hold their pages after its layout
};

TEST(LayoutArenaPages, AChartLaidOutAgainKeepsThePagesItsFirstLayoutGaveBack)
{
    // Sizes far enough apart that neither tree is about the size of the other, each taking
    // more than the buffer's first blocks, which always stay.
    CGeneratedChart large(4000);
    CGeneratedChart small(1000);
    ASSERT_TRUE(large.built && small.built);
    const std::vector<SLayoutStep> steps{
        {"the large chart's first layout", 0, false},
        {"the small chart laid out again, between the large one's layouts", 1, true},
        {"the large chart laid out again, the small one just before", 0, true},
        {"the large chart once more", 0, true},
        {"the small chart after the large one twice", 1, false},
        {"the small chart laid out again", 1, true},
    };
    std::unique_ptr<CTessarin> charts[2];
    // The thread's two trees before the steps are the small chart's, whatever ran before.
    {
        CTessarin warm(small.subChart.Get());
        warm.Init();
        CTessarin other(small.subChart.Get());
        other.Init();
    }
    for (const SLayoutStep &step : steps) {
        std::unique_ptr<CTessarin> &chart = charts[step.chart];
        if (!chart)
            chart = std::make_unique<CTessarin>((step.chart == 0 ? large : small).subChart.Get());
        chart->Init();
        if (step.heldAfter)
            EXPECT_GT(CLayoutArena::KeptBytesHeld(), 0u) << step.what;
        else
            EXPECT_EQ(CLayoutArena::KeptBytesHeld(), 0u) << step.what;
    }
}

/// Sets how the arena's fresh large pages are taken while it lives, and the machine's own
/// reading again after.
struct CLargePagesCost
{
    explicit CLargePagesCost(CLayoutArena::ELargePages cost)
    {
        CLayoutArena::SetLargePagesCost(cost);
    }
    ~CLargePagesCost() { CLayoutArena::SetLargePagesCost(CLayoutArena::ELargePages::measured); }
    CLargePagesCost(const CLargePagesCost &) = delete;
    CLargePagesCost &operator=(const CLargePagesCost &) = delete;
};

/// The geometry of a chart made afresh over `org`, its blocks' large pages taken as at hand.
std::vector<double> freshGeometry(CGeneratedChart &org)
{
    const CLargePagesCost atHand(CLayoutArena::ELargePages::atHand);
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    return ChartLayoutSupport::geometry(fresh);
}

/// A chart laid out, a step of the user's on it laid out and undone, and its tree built again,
/// on a thread of its own (whose arena has no blocks kept yet: the chart's first layout takes
/// fresh ones), with the fresh large pages taken as `cost` says; each layout checked against
/// the geometry `start` of the chart before the step, and the step's against a fresh chart's.
void layOutEditAndUndo(const char *what, CGeneratedChart &org, CLayoutArena::ELargePages cost,
                       bool onSmallPages, const std::vector<double> &start)
{
    SCOPED_TRACE(what);
    using ChartLayoutSupport::geometry;
    using ChartLayoutSupport::relayout;
    using ChartLayoutSupport::undoSteps;
    CTessarin chart(org.subChart.Get());
    {
        const CLargePagesCost taken(cost);
        const size_t smallBefore = CLayoutArena::BlocksTakenOnSmallPages();
        chart.Init();
        EXPECT_EQ(CLayoutArena::BlocksTakenOnSmallPages() > smallBefore, onSmallPages);
        EXPECT_EQ(CLayoutArena::KeptBytesHeld(), 0u) << "a first layout keeps no pages";
        EXPECT_EQ(geometry(chart), start) << "the first layout";
        // Its blocks back on large pages; the tree built again keeps them.
        chart.Init();
        EXPECT_GT(CLayoutArena::KeptBytesHeld(), 0u) << "laid out again";
        EXPECT_EQ(geometry(chart), start) << "laid out again";
    }
    // Every fourth box given another size, as one step, then undone.
    const int stepsBefore = undoSteps(org);
    {
        CDoingScope step(org.project.Get());
        const std::vector<CPosition *> &all = org.generator->Boxes();
        for (std::size_t i = 1; i < all.size(); i += 4) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(2.9, 1.4);
            all[i]->AsDataUnknown()->SetProp(&layout);
        }
    }
    const int scope = CLayoutInfo::scExternalOnly | CLayoutInfo::scIncremental;
    relayout(chart, scope);
    const std::vector<double> edited = geometry(chart);
    EXPECT_NE(edited, start) << "the sizes moved nothing";
    EXPECT_EQ(edited, freshGeometry(org)) << "the step";
    const int made = undoSteps(org) - stepsBefore;
    ASSERT_GE(made, 1);
    ASSERT_EQ(org.project->UndoRedo(-made), 0);
    relayout(chart, scope);
    EXPECT_EQ(geometry(chart), start) << "undone";
    chart.Init();
    EXPECT_EQ(geometry(chart), start) << "built again";
}

TEST(LayoutArenaPages, AChartWhoseLargePagesCameDearLaysOutAsAFreshChart)
{
    // Makers enough for the buffer's blocks of large pages (2 MB and more).
    CGeneratedChart org(24000, ChartLayoutSupport::Shape::Organisation, false, 41);
    ASSERT_TRUE(org.built);
    const std::vector<double> start = freshGeometry(org);
    struct SCase
    {
        const char *what;
        CLayoutArena::ELargePages cost;
        bool onSmallPages; ///< whether the chart's first layout takes blocks on small pages
    };
    for (const SCase &c :
         {SCase{"large pages dear", CLayoutArena::ELargePages::dear, true},
          SCase{"large pages at hand", CLayoutArena::ELargePages::atHand, false}}) {
        std::thread([&] { layOutEditAndUndo(c.what, org, c.cost, c.onSmallPages, start); }).join();
    }
    EXPECT_EQ(start, freshGeometry(org)) << "a fresh chart after both";
}

} // namespace kvx::test::LayoutArenaPagesTest
