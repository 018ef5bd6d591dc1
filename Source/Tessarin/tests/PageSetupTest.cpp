// The chart's stored page setup and the print runs' page description made from it once and
// kept until refreshed. A new chart's sub-chart design holds its starting page setup; a tree
// without a chart keeps the settings it is given.

#include "ChartTestSupport.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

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
    CTessarin bare(nullptr);
    CPageSettings read = landscapeA4();
    EXPECT_FALSE(bare.GetPageSettings(&read));
    EXPECT_TRUE(read.m_landscape);
    EXPECT_EQ(read.m_paperSize, CDSize(11.69, 8.27));
    EXPECT_EQ(read.m_scalePercent, 80);
    EXPECT_FALSE(bare.GetPageSettings(nullptr));
}

TEST(PageSetup, ANewChartReadsTheStartingSetupOfItsSubChartDesign)
{
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    CPageSettings read = landscapeA4();
    read.m_landscape = false;
    EXPECT_TRUE(chart.GetPageSettings(&read));
    EXPECT_TRUE(read.m_landscape) << "charts start in landscape";
    EXPECT_EQ(read.m_scalePercent, 100);
    EXPECT_EQ(read.m_pagesAcross, 1);
    EXPECT_EQ(read.m_pagesDown, 1);
    EXPECT_FALSE(chart.GetPageSettings(nullptr));
}

TEST(PageSetup, PrintInfoIsMadeOnceFromTheDefaultsAndRemadeOnRefresh)
{
    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7,
                        COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    CZTPrintInfo *info = chart.GetZTPrintInfo(false);
    ASSERT_NE(info, nullptr);

    // What InitZTPrintInfo makes of the chart's stored settings, for a chart not laid out yet.
    CPageSettings stored;
    ASSERT_TRUE(chart.GetPageSettings(&stored));
    CZTPrintInfo expected;
    chart.InitZTPrintInfo(&expected, &stored);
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
