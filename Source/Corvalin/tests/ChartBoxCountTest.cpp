// The count of a chart's boxes: linked boxes (the clones heading sub-charts) are not counted,
// and hidden boxes are left out on request while the boxes below them still count.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartBoxCount.h"
#include "Corvalin/Position/Position.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartBoxCountTest {

class ChartBoxCount : public ChartContentFixture
{};

TEST_F(ChartBoxCount, LinkedBoxesAreNotCountedAndHiddenOnesOnlyWhenAsked)
{
    EXPECT_EQ(kvxutils::GetChartBoxCount(nullptr, false), 0);
    const long before = kvxutils::GetChartBoxCount(&Chart(), false);
    EXPECT_EQ(before, static_cast<long>(WalkedRecordBoxes().size()));
    const int manager = Add(Top());
    const int first = Add(manager);
    Add(first);
    Add(manager, EPlace::Assistant);
    ASSERT_EQ(kvxutils::GetChartBoxCount(&Chart(), false), before + 4);

    ASSERT_NE(CreateSubChart(first), nullptr);
    CPosition *clone = Box(first)->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->GetFlags(false) & 0x4);
    EXPECT_EQ(kvxutils::GetChartBoxCount(&Chart(), false), before + 4)
        << "the sub-chart's linked top box is not counted";

    Step([&] { Chart().SetBoxGrouping(Box(manager), 0x10); });
    ASSERT_TRUE(Box(manager)->GetFlags(false) & 0x10);
    EXPECT_EQ(kvxutils::GetChartBoxCount(&Chart(), false), before + 4);
    EXPECT_EQ(kvxutils::GetChartBoxCount(&Chart(), true), before + 3)
        << "the hidden manager goes, the three boxes below it stay";
    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(kvxutils::GetChartBoxCount(&Chart(), true), before + 4);
}

} // namespace kvx::test::ChartBoxCountTest
