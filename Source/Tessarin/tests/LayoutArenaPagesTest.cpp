// The blocks a thread keeps from one maker tree for its next: they keep their pages while a
// chart is laid out again (a tree about the size of one of the two before), and a chart's
// first layout, a tree unlike those before, gives the pages of every block kept back but the
// buffer's first two.

#include "ChartTestSupport.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Layout/LayoutArena.h"

#include <gtest/gtest.h>

#include <memory>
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
    CGeneratedChart large(4000, COrgGenerator::EShape::Organisation, false,
                          COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    CGeneratedChart small(1000, COrgGenerator::EShape::Organisation, false,
                          COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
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

} // namespace kvx::test::LayoutArenaPagesTest
