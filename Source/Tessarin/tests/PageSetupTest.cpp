// The chart's stored page setup and the print runs' page description made from it once and
// kept until refreshed. A generated organisation's charts have no sub-chart design, so the
// style holds no page setup: the chart keeps the defaults.

#include "ChartTestSupport.h"
#include "Tessarin/PageSettings.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTPrintInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::PageSetupTest {

CPageSettings landscapeA4()
{
    CPageSettings settings;
    settings.m_landscape = true;
    settings.m_paperSize = CDSize(11.69, 8.27);
    settings.m_scalePercent = 80;
    return settings;
}

TEST(PageSetup, WithoutAStoredSetupTheSettingsStayAsTheyWere)
{
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7};
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    CTessarin bare(nullptr);
    for (CTessarin *each : {&chart, &bare}) {
        CPageSettings read = landscapeA4();
        EXPECT_FALSE(each->GetPageSettings(&read));
        EXPECT_TRUE(read.m_landscape);
        EXPECT_EQ(read.m_paperSize, CDSize(11.69, 8.27));
        EXPECT_EQ(read.m_scalePercent, 80);
        EXPECT_FALSE(each->GetPageSettings(nullptr));
    }
}

TEST(PageSetup, PrintInfoIsMadeOnceFromTheDefaultsAndRemadeOnRefresh)
{
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7};
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    CZTPrintInfo *info = chart.GetZTPrintInfo(false);
    ASSERT_NE(info, nullptr);

    // What InitZTPrintInfo makes of the default settings, for a chart not laid out yet.
    CZTPrintInfo expected;
    chart.InitZTPrintInfo(&expected, nullptr);
    EXPECT_EQ(info->m_landscape, expected.m_landscape);
    EXPECT_EQ(info->m_paperSize, expected.m_paperSize);
    EXPECT_EQ(info->m_margins, expected.m_margins);
    EXPECT_EQ(info->m_splitMode, expected.m_splitMode);
    EXPECT_DOUBLE_EQ(info->m_scale, expected.m_scale);
    EXPECT_EQ(info->GetPageCount(), 1) << "a chart of no size is one page";

    // Kept: a change to the kept description is what the next call answers.
    info->m_pagesAcross = 5;
    EXPECT_EQ(chart.GetZTPrintInfo(false), info);
    EXPECT_EQ(chart.GetZTPrintInfo(false)->m_pagesAcross, 5);

    CZTPrintInfo *fresh = chart.GetZTPrintInfo(true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetPageCount(), 1);
}

} // namespace kvx::test::PageSetupTest
