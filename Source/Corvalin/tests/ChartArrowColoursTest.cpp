// A chart whose arrow colours are automatic answers the background and border colours of the
// box look of the sub-chart its view starts in; a background without a colour reads as white.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartArrowColoursTest {

struct Row
{
    const char *why;
    std::uint32_t background;
    std::uint32_t expectedFill;
};

TEST(ChartArrowColours, AutomaticColoursAreThoseOfTheViewsSubChart)
{
    const Row rows[] = {
        {"the sub-chart's background", 0x336699, 0x336699},
        {"a background without a colour reads as white", noColor, 0xFFFFFF},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        sub_chart_test::SubChartProject model;
        CSubChart *subChart = model.MainSubChart();
        ASSERT_TRUE(subChart);
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = row.background;
        look.m_borderColor = 0x445566;
        {
            CDoingScope step(model.project.Get());
            subChart->SetProp(&look);
        }
        XPropAuto<CChartStyleProp> read(CChartStyle::mArrowColors);
        ASSERT_TRUE(model.chart->GetProp(&read, false));
        EXPECT_EQ(read.m_useBoxColors, 1);
        EXPECT_EQ(read.m_arrowFillColor, row.expectedFill);
        EXPECT_EQ(read.m_arrowBorderColor, 0x445566u);
    }
}

} // namespace kvx::test::ChartArrowColoursTest
