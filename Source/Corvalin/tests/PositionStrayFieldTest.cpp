// A box given fields shorter than their values, as a damaged or newer file may hold: a field
// it does not know is not read as a number, and a pair with one number changes nothing.

#include "CopyChartProject.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test::PositionStrayFieldTest {

TEST(PositionStrayField, AnUnknownOneByteFieldIsNotReadAsANumber)
{
    copy_chart_project::ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    CPosition *box = chart.Box(chart.root, 10);
    const std::uint8_t oneByte = 4;
    CDoingScope step(chart.project.Get());
    box->ExchAttr(9984, &oneByte, 0); // a one-byte field no box knows
    EXPECT_EQ(chart.Tree(), "T(10)");
}

TEST(PositionStrayField, APairWithOneNumberChangesNothing)
{
    copy_chart_project::ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    CPosition *box = chart.Box(chart.root, 10);
    const double one = 12.5;
    CDoingScope step(chart.project.Get());
    for (int tag : {CPositionFields::tagMinSize, CPositionFields::tagOffsetA,
                    CPositionFields::tagBranchOffset})
        box->ExchAttr(tag, &one, 1);
    EXPECT_EQ(box->MinSize()[0], 0.0);
}

} // namespace kvx::test::PositionStrayFieldTest
