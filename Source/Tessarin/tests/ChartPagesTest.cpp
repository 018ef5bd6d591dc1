// The chart's own page settings: what they take off its printable size, and the print run's
// page grid made from them for the chart's size.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartPagesTest {

/// 10 × 6 inches of content, half an inch of page margin, a quarter inch of view margin.
void giveGeometry(CTessarin &chart)
{
    chart.Geometry().SetSize(CDSize(10, 6));
    chart.Geometry().SetPageMargins(CDRect(0.5, 0.5, 0.5, 0.5));
    chart.Geometry().SetViewMargin(CDSize(0.25, 0.25));
}

CPageSettings letterWithMargins(double margin)
{
    CPageSettings settings;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(margin, margin, margin, margin);
    return settings;
}

TEST(ChartPages, PageMarginsComeOffThePrintableSizeUnlessSpacesAreRemoved)
{
    CTessarin chart(nullptr);
    giveGeometry(chart);
    EXPECT_EQ(chart.GetPageSettingsCache(), nullptr);
    EXPECT_EQ(chart.Geometry().GetSizeWithoutPrintMargins(), CDSize(10.5, 6.5));

    chart.CopyPageSettings(letterWithMargins(0.5));
    ASSERT_NE(chart.GetPageSettingsCache(), nullptr);
    EXPECT_EQ(chart.Geometry().GetSizeWithoutPrintMargins(), CDSize(9.5, 5.5));
    const CPageSettings *cache = chart.GetPageSettingsCache();

    CPageSettings wider = letterWithMargins(1);
    wider.m_margins.right = 2;
    chart.CopyPageSettings(wider);
    EXPECT_EQ(chart.GetPageSettingsCache(), cache) << "the same cache, assigned again";
    EXPECT_EQ(chart.GetPageSettingsCache()->m_margins, wider.m_margins);
    EXPECT_EQ(chart.Geometry().GetSizeWithoutPrintMargins(), CDSize(7.5, 4.5));

    CTessarinAttr trimmed;
    trimmed.m_removeSpaces = true;
    CTessarin trimmedChart(nullptr, &trimmed);
    giveGeometry(trimmedChart);
    trimmedChart.CopyPageSettings(letterWithMargins(0.5));
    EXPECT_EQ(trimmedChart.Geometry().GetSizeWithoutPrintMargins(), CDSize(10.5, 6.5));
}

TEST(ChartPages, PrintInfoGridIsForTheChartWithoutPrintMargins)
{
    CTessarin chart(nullptr);
    giveGeometry(chart);
    chart.CopyPageSettings(letterWithMargins(0.5));

    CPageSettings run = letterWithMargins(0.5);
    CZTPrintInfo info;
    chart.InitZTPrintInfo(&info, &run);
    EXPECT_EQ(info.m_chartSize, CDSize(9.5, 5.5));
    EXPECT_EQ(info.m_pagesAcross, 2) << "9.5 inches on 7.5";
    EXPECT_EQ(info.m_pagesDown, 1);

    run.m_fitToPages = true;
    run.m_pagesAcross = 1;
    run.m_pagesDown = 4;
    chart.InitZTPrintInfo(&info, &run);
    EXPECT_EQ(info.m_splitMode, CZTPrintInfo::smFitToPages);
    EXPECT_EQ(info.GetPageCount(), 1) << "the width decides the scale";

    chart.InitZTPrintInfo(&info, nullptr);
    EXPECT_EQ(info.m_paperSize, CPageSettings().m_paperSize) << "default settings";
    chart.InitZTPrintInfo(nullptr, &run); // nothing to fill, nothing happens
}

TEST(ChartPages, AnEmptyChartPrintsOnOnePage)
{
    CTessarin chart(nullptr);
    CPageSettings run = letterWithMargins(0.5);
    run.m_fitToPages = true;
    run.m_pagesAcross = 3;
    CZTPrintInfo info;
    chart.InitZTPrintInfo(&info, &run);
    EXPECT_EQ(info.GetPageCount(), 1);
}

} // namespace kvx::test::ChartPagesTest
