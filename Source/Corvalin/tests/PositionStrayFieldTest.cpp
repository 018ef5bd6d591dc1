// A box given a field it does not know, with fewer bytes than a number, as a damaged or newer
// file may hold: the box reads nothing from it and passes it to its base.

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

} // namespace kvx::test::PositionStrayFieldTest
