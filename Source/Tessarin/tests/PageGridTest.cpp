// Page setup and the page grid of a print run: margins against the printer and the paper,
// the hand-over into a print run's description, and the grids of fit and scale modes with and
// without overlap, in landscape, and for charts or pages without room; the page setup written
// to a sub-chart style and read back.

#include "Corvalin/Styles/SubChartStyles.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::PageGridTest {

/// Letter paper with half an inch of margin all round: 7.5 × 10 inches to print on.
CPageSettings letterSettings()
{
    CPageSettings settings;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    settings.m_paperId = 1;
    return settings;
}

struct Grid
{
    int across;
    int down;
};

Grid gridOf(const CPageSettings &settings, const CDSize &chart)
{
    CZTPrintInfo info;
    settings.FillZTPrintInfo(info);
    info.SplitIntoPages(chart);
    return {info.m_pagesAcross, info.m_pagesDown};
}

TEST(PageGrid, UpdateMarginsRaisesToThePrinterAndCapsAtAThirdOfThePaper)
{
    CPageSettings settings = letterSettings();
    settings.m_margins = CDRect(4, 0.1, 0.3, 5);
    settings.m_minMargins = CDRect(0.25, 0.25, 0.25, 0.25);
    settings.UpdateMargins();
    EXPECT_DOUBLE_EQ(settings.m_margins.left, 8.5 / 3);
    EXPECT_DOUBLE_EQ(settings.m_margins.top, 0.25);
    EXPECT_DOUBLE_EQ(settings.m_margins.right, 0.3);
    EXPECT_DOUBLE_EQ(settings.m_margins.bottom, 11.0 / 3);
}

TEST(PageGrid, FillHandsOverEveryChoice)
{
    CPageSettings settings = letterSettings();
    settings.m_landscape = true;
    settings.m_pageOverlap = true;
    settings.m_scalePercent = 80;
    settings.m_overThenDown = false;
    settings.m_centerVertically = false;
    settings.m_pagesAcross = 3;
    settings.m_minMargins = CDRect(0.1, 0.2, 0.3, 0.4);

    CZTPrintInfo info;
    settings.FillZTPrintInfo(info);
    EXPECT_TRUE(info.m_landscape);
    EXPECT_EQ(info.m_splitMode, CZTPrintInfo::smScaled);
    EXPECT_DOUBLE_EQ(info.m_scale, 0.8);
    EXPECT_DOUBLE_EQ(info.m_overlap, 1.0 / 6);
    EXPECT_FALSE(info.m_overThenDown);
    EXPECT_TRUE(info.m_centerHorizontally);
    EXPECT_FALSE(info.m_centerVertically);
    EXPECT_EQ(info.m_pagesAcross, 3);
    EXPECT_EQ(info.m_printerResolution, (zt::platform::Size{600, 600})) << "no printer told";
    EXPECT_EQ(info.GetRealPrintSize(), CDSize(7.5, 10));
    EXPECT_EQ(info.GetMaxPrintSize(), CDSize(8.1, 10.4));

    settings.m_fitToPages = true;
    settings.m_printerResolution = {300, 300};
    settings.FillZTPrintInfo(info);
    EXPECT_EQ(info.m_splitMode, CZTPrintInfo::smFitToPages);
    EXPECT_DOUBLE_EQ(info.m_scale, 1.0) << "fit mode ignores the percentage";
    EXPECT_EQ(info.m_printerResolution, (zt::platform::Size{300, 300}));
}

TEST(PageGrid, FitModeShrinksTheDirectionThatNeedsFewerPages)
{
    struct Row
    {
        int across, down;
        CDSize chart;
        bool overlap;
        Grid grid;
    };
    // Worked by hand on 7.5 × 10 inches of room.
    for (const Row &row : {
             Row{2, 1, {20, 10}, false, {2, 1}},   // sx 0.75 < sy 1: down ceil(0.75) = 1
             Row{3, 3, {20, 10}, false, {3, 2}},   // sx 1.125, sy 3: down ceil(1.125) = 2
             Row{1, 3, {10, 10}, false, {1, 1}},   // sx 0.75, sy 3: down ceil(0.75) = 1
             Row{4, 1, {10, 40}, false, {1, 1}},   // sy 0.25 < sx 3: across ceil(0.333) = 1
             Row{4, 2, {10, 40}, false, {1, 2}},   // sy 0.5 < sx 3: across ceil(0.667) = 1
             Row{2, 2, {15, 20}, false, {2, 2}},   // sx = sy = 1: the grid stays
             Row{3, 1, {20, 10}, true, {3, 1}},    // sy 1 < sx 1.108: across ceil(2.70) = 3
             Row{1, 3, {7.5, 29.6}, true, {1, 3}}, // sx 1 < sy 1.002: down ceil(2.993) = 3
         }) {
        CPageSettings settings = letterSettings();
        settings.m_fitToPages = true;
        settings.m_pageOverlap = row.overlap;
        settings.m_pagesAcross = row.across;
        settings.m_pagesDown = row.down;
        const Grid grid = gridOf(settings, row.chart);
        EXPECT_EQ(grid.across, row.grid.across) << row.across << 'x' << row.down;
        EXPECT_EQ(grid.down, row.grid.down) << row.across << 'x' << row.down;
    }
}

TEST(PageGrid, ScaleModeCutsTheScaledChart)
{
    struct Row
    {
        short percent;
        CDSize chart;
        bool overlap;
        Grid grid;
    };
    for (const Row &row : {
             Row{100, {7.5, 10}, false, {1, 1}}, // an exact fit stays on one page
             Row{100, {7.6, 10.01}, false, {2, 2}},
             Row{100, {15, 30}, false, {2, 3}},
             Row{100, {15, 30}, true, {3, 4}}, // each further page adds room less 1/6
             Row{100, {7.5 * 2 - 1.0 / 6, 10}, true, {2, 1}},
             Row{50, {15, 20}, false, {1, 1}},
             Row{200, {7.5, 10}, false, {2, 2}},
             Row{25, {100, 1}, false, {4, 1}},
         }) {
        CPageSettings settings = letterSettings();
        settings.m_scalePercent = row.percent;
        settings.m_pageOverlap = row.overlap;
        const Grid grid = gridOf(settings, row.chart);
        EXPECT_EQ(grid.across, row.grid.across) << row.percent << "% " << row.chart.cx;
        EXPECT_EQ(grid.down, row.grid.down) << row.percent << "% " << row.chart.cy;
    }
}

TEST(PageGrid, LandscapePaperGivesItsOwnGrid)
{
    CPageSettings settings = letterSettings();
    settings.m_landscape = true;
    settings.m_paperSize = CDSize(11, 8.5); // as the printer reports landscape paper
    CZTPrintInfo info;
    settings.FillZTPrintInfo(info);
    info.SplitIntoPages(CDSize(20, 7.5));
    EXPECT_TRUE(info.m_landscape);
    EXPECT_EQ(info.m_pagesAcross, 2);
    EXPECT_EQ(info.m_pagesDown, 1);
    EXPECT_EQ(info.GetPageCount(), 2);
    EXPECT_EQ(info.m_chartSize, CDSize(20, 7.5));
}

TEST(PageGrid, ChartsAndPagesWithoutRoomGiveOnePage)
{
    struct Row
    {
        const char *what;
        bool fit;
        int across, down;
        CDSize paper;
        CDSize chart;
        short percent;
    };
    for (const Row &row : {
             Row{"empty chart, fit", true, 3, 2, {8.5, 11}, {0, 0}, 100},
             Row{"empty chart, scaled", false, 1, 1, {8.5, 11}, {0, 5}, 100},
             Row{"no pages asked for", true, 0, 0, {8.5, 11}, {20, 20}, 100},
             Row{"negative pages asked for", true, -4, 1, {8.5, 11}, {20, 20}, 100},
             Row{"margins fill the paper", false, 1, 1, {1, 1}, {20, 20}, 100},
             Row{"margins fill the paper, fit", true, 2, 2, {1, 11}, {20, 20}, 100},
             Row{"no scale", false, 1, 1, {8.5, 11}, {20, 20}, 0},
         }) {
        CPageSettings settings = letterSettings();
        settings.m_fitToPages = row.fit;
        settings.m_pagesAcross = row.across;
        settings.m_pagesDown = row.down;
        settings.m_paperSize = row.paper;
        settings.m_scalePercent = row.percent;
        const Grid grid = gridOf(settings, row.chart);
        EXPECT_EQ(grid.across, 1) << row.what;
        EXPECT_EQ(grid.down, 1) << row.what;
    }
}

TEST(PageGrid, OverlapBeyondTheRoomAndHugeChartsStayBounded)
{
    CPageSettings settings = letterSettings();
    settings.m_pageOverlap = true;
    settings.m_paperSize = CDSize(1.1, 1.1); // less room than the overlap
    EXPECT_EQ(gridOf(settings, CDSize(50, 50)).across, 1);

    CPageSettings huge = letterSettings();
    const Grid grid = gridOf(huge, CDSize(1e12, 1e12));
    EXPECT_EQ(grid.across, CZTPrintInfo::MaxPagesPerSide);
    EXPECT_EQ(grid.down, CZTPrintInfo::MaxPagesPerSide);
    CZTPrintInfo info;
    huge.FillZTPrintInfo(info);
    info.SplitIntoPages(CDSize(1e12, 1e12));
    EXPECT_GT(info.GetPageCount(), 0) << "the page count stays an int";
}

TEST(PageGrid, OnePageModeKeepsOnePage)
{
    CZTPrintInfo info;
    info.m_splitMode = CZTPrintInfo::smOnePage;
    info.m_paperSize = CDSize(8.5, 11);
    info.m_pagesAcross = 4;
    info.SplitIntoPages(CDSize(40, 40));
    EXPECT_EQ(info.GetPageCount(), 1);
    EXPECT_EQ(info.m_splitMode, CZTPrintInfo::smOnePage);
}

TEST(PageStyle, WrittenToTheSubChartStyleAndReadBackFieldByField)
{
    CPageSettings settings;
    settings.m_landscape = true;
    settings.m_fitToPages = true;
    settings.m_overThenDown = false;
    settings.m_centerHorizontally = false;
    settings.m_additionalPageFlag = true;
    settings.m_pageOverlap = true;
    settings.m_uniformScaling = false;
    settings.m_printCommentsAsDisplayed = true;
    settings.m_paperSize = CDSize(11, 8.5);
    settings.m_margins = CDRect(0.25, 0.5, 0.75, 1);
    settings.m_pagesAcross = 3;
    settings.m_pagesDown = 2;
    settings.m_paperId = 1;
    settings.m_scalePercent = 80;
    settings.m_mpScalePercent = 60;

    CSubChartStyle style(0);
    style.m_pageFlags = CSubChartStyle::pfCentreHorz; // not the page setup's: written as 0
    settings.WriteToSubChartStyle(style);
    EXPECT_EQ(style.m_members & CPageSettings::StyleMembers, CPageSettings::StyleMembers);
    EXPECT_EQ(style.m_pageFlags,
              CSubChartStyle::pfDownThenOver | CSubChartStyle::pfPrintCentredVert |
                  CSubChartStyle::pfMinimumMargins | CSubChartStyle::pfUniformMasterScale |
                  CSubChartStyle::pfCommentsAsDisplayed)
        << "fit mode clears the scaled flag";
    EXPECT_DOUBLE_EQ(style.m_overlap, 1.0 / 6);
    EXPECT_EQ(style.m_orientation, CSubChartStyle::orientLandscape);
    EXPECT_EQ(style.m_paperCode, 1);
    EXPECT_EQ(style.m_pageMargins, (std::array<double, 4>{0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(style.m_paperSize, (std::array<double, 2>{11, 8.5}));
    EXPECT_EQ(style.m_printScale, 80);
    EXPECT_EQ(style.m_masterScale, 60);

    CPageSettings back;
    back.ReadFromSubChartStyle(style);
    EXPECT_EQ(back.m_landscape, settings.m_landscape);
    EXPECT_EQ(back.m_fitToPages, settings.m_fitToPages);
    EXPECT_EQ(back.m_overThenDown, settings.m_overThenDown);
    EXPECT_EQ(back.m_centerHorizontally, settings.m_centerHorizontally);
    EXPECT_EQ(back.m_centerVertically, settings.m_centerVertically);
    EXPECT_EQ(back.m_additionalPageFlag, settings.m_additionalPageFlag);
    EXPECT_EQ(back.m_pageOverlap, settings.m_pageOverlap);
    EXPECT_EQ(back.m_uniformScaling, settings.m_uniformScaling);
    EXPECT_EQ(back.m_uniformMPScaling, settings.m_uniformMPScaling);
    EXPECT_EQ(back.m_printCommentsAsDisplayed, settings.m_printCommentsAsDisplayed);
    EXPECT_EQ(back.m_paperSize, settings.m_paperSize);
    EXPECT_EQ(back.m_margins, settings.m_margins);
    EXPECT_EQ(back.m_pagesAcross, settings.m_pagesAcross);
    EXPECT_EQ(back.m_pagesDown, settings.m_pagesDown);
    EXPECT_EQ(back.m_paperId, settings.m_paperId);
    EXPECT_EQ(back.m_scalePercent, settings.m_scalePercent);
    EXPECT_EQ(back.m_mpScalePercent, settings.m_mpScalePercent);
}

TEST(PageStyle, PortraitScaleModeAndTheEdgesOfTheMapping)
{
    CPageSettings settings;
    settings.m_paperId = 300;
    settings.m_uniformMPScaling = false;
    settings.m_mpScalePercent = 40;
    CSubChartStyle style(0);
    settings.WriteToSubChartStyle(style);
    EXPECT_EQ(style.m_paperCode, 0) << "paper ids of 256 and more are not stored";
    EXPECT_EQ(style.m_orientation, CSubChartStyle::orientPortrait);
    EXPECT_DOUBLE_EQ(style.m_overlap, 0.0);
    EXPECT_NE(style.m_pageFlags & CSubChartStyle::pfScaled, 0);

    CPageSettings back;
    back.m_mpScalePercent = 100;
    back.ReadFromSubChartStyle(style);
    EXPECT_FALSE(back.m_fitToPages);
    EXPECT_FALSE(back.m_landscape);
    EXPECT_EQ(back.m_paperId, 0);
    EXPECT_EQ(back.m_mpScalePercent, 100) << "read only with uniform master-page scaling";

    style.m_overlap = 0.01;
    style.m_orientation = 0;
    back.ReadFromSubChartStyle(style);
    EXPECT_TRUE(back.m_pageOverlap) << "any overlap counts";
    EXPECT_FALSE(back.m_landscape) << "only orientation 2 is landscape";
}

} // namespace kvx::test::PageGridTest
