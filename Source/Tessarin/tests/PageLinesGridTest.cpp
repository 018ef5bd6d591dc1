// Page lines and the grid of the view on a chart of a generated organisation: the page
// lines of the print run's page grid (one page, 2 x 3 fitted pages, overlapping pages, a page
// of no size), the grid at several zooms and units, too dense, off and cut to the window;
// neither in metafiles or when printing.

#include "ViewOverlaysFixture.h"

namespace kvx::test::PageLinesGridTest {

using zt::gfx::RecordingCanvas;
/// The view-overlay fixture, for the page lines and the grid.
using PageLinesGrid = ViewOverlays;

/// Letter paper with half an inch of margin: 7.5 × 10 inches a page.
CPageSettings letter()
{
    CPageSettings settings;
    settings.m_paperId = 1;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    return settings;
}

TEST_F(PageLinesGrid, PageLinesShowOnlyOnTheScreenWhenAskedFor)
{
    showPageLines(false);
    ChartCanvas off(chart);
    CViewInfo screen(1.0);
    chart.DrawPageLines(&off.canvas, &screen);
    EXPECT_TRUE(off.canvas.log().isEmpty());

    CViewInfo master(1.0);
    master.m_masterPageOnly = true;
    ChartCanvas masterPage(chart);
    chart.DrawPageLines(&masterPage.canvas, &master);
    EXPECT_FALSE(GdiDrawing(masterPage.canvas).rectangles.empty())
        << "the master page shows its areas whatever the setting";
    masterPage.expectStateKept();

    showPageLines(true);
    CViewInfo metafile(1.0), printing(1.0);
    metafile.m_dcMetafile = true;
    printing.m_printing = true;
    for (CViewInfo *view : {&metafile, &printing}) {
        ChartCanvas out(chart);
        chart.DrawPageLines(&out.canvas, view);
        EXPECT_TRUE(out.canvas.log().isEmpty());
        ChartCanvas grid(chart);
        showGrid(true);
        chart.DrawGrid(&grid.canvas, view);
        EXPECT_TRUE(grid.canvas.log().isEmpty());
    }
}

TEST_F(PageLinesGrid, PageLinesDivideTheChartAsThePrintedPages)
{
    showPageLines(true);
    struct Case
    {
        const char *what;
        bool fit;
        int across, down;
        int scalePercent;
        bool overlap;
        int verticals, horizontals;
    } cases[] = {
        {"one page at half size", false, 1, 1, 50, false, 0, 0},
        {"fitted to 2 x 3 landscape pages", true, 2, 3, 100, false, 1, 2},
        {"3 x 2 scaled, overlapping", false, 1, 1, 200, true, 4, 2},
        {"3 x 2 scaled", false, 1, 1, 200, false, 2, 1},
    };
    const CDSize chartSize = chart.Geometry().GetSizeWithoutPrintMargins();
    ASSERT_GT(chartSize.cx, 7.5 * 2 / 2) << "200 % makes three pages across";
    ASSERT_LT(chartSize.cx, 7.5 * 3 / 2 - 1);
    ASSERT_GT(chartSize.cy, 10 / 2.0) << "and two down";
    ASSERT_LT(chartSize.cy, 10 * 2 / 2.0 - 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CPageSettings settings = letter();
        settings.m_fitToPages = c.fit;
        settings.m_pagesAcross = c.across;
        settings.m_pagesDown = c.down;
        settings.m_scalePercent = c.scalePercent;
        settings.m_pageOverlap = c.overlap;
        settings.m_landscape = c.fit;
        CZTPrintInfo *info = pageSetup(settings);
        ASSERT_NE(info, nullptr);
        ChartCanvas out(chart);
        chart.DrawPageLines(&out.canvas, nullptr);
        out.expectStateKept();
        const GdiDrawing drawn(out.canvas);
        EXPECT_EQ(info->GetPageCount(), (c.verticals / (c.overlap ? 2 : 1) + 1) *
                                            (c.horizontals / (c.overlap ? 2 : 1) + 1));
        // The footer area and the printable area (the empty title area draws nothing).
        ASSERT_EQ(drawn.rectangles.size(), 2u);
        const CDRect area = chart.GetPrintArea();
        const CDRect areaPixels(
            std::trunc((area.left - chart.Geometry().GetOrigin().x) * 96 + 0.5),
            std::trunc((area.top - chart.Geometry().GetOrigin().y) * 96 + 0.5),
            std::trunc((area.right - chart.Geometry().GetOrigin().x) * 96 + 0.5),
            std::trunc((area.bottom - chart.Geometry().GetOrigin().y) * 96 + 0.5));
        EXPECT_EQ(drawn.rectangles[1], QStringLiteral("(%1,%2)-(%3,%4)")
                                           .arg(areaPixels.left)
                                           .arg(areaPixels.top)
                                           .arg(areaPixels.right)
                                           .arg(areaPixels.bottom));
        // The header and footer separators are vertical lines of no length here (the titles
        // are empty); the page divisions run across the whole area.
        std::vector<GdiLine> verticals, horizontals;
        for (const GdiLine &line : drawn.verticals())
            if (line.y1 == int(areaPixels.top) && line.y2 == int(areaPixels.bottom))
                verticals.push_back(line);
        for (const GdiLine &line : drawn.horizontals())
            if (line.x1 == int(areaPixels.left) && line.x2 == int(areaPixels.right))
                horizontals.push_back(line);
        ASSERT_EQ(int(verticals.size()), c.verticals);
        ASSERT_EQ(int(horizontals.size()), c.horizontals);
        const double scale = info->m_scale > 0 && !c.fit ? info->m_scale : 1.0;
        if (c.overlap) {
            const double overlapPixels = info->m_overlap / scale * 96;
            ASSERT_GT(overlapPixels, 1);
            for (std::size_t i = 0; i + 1 < verticals.size(); i += 2) {
                EXPECT_NEAR(verticals[i].x1 - verticals[i + 1].x1, overlapPixels, 1)
                    << "the end of one page, then the start of the next";
            }
            EXPECT_NEAR(verticals[2].x1 - verticals[1].x1, 7.5 / scale * 96, 1)
                << "the next page's end, a whole page on";
            ASSERT_EQ(horizontals.size(), 2u);
            EXPECT_NEAR(horizontals[0].y1 - horizontals[1].y1, overlapPixels, 1);
        } else if (c.verticals == 2) {
            EXPECT_NEAR(verticals[1].x1 - verticals[0].x1, 7.5 / scale * 96, 1);
        }
        if (c.fit) {
            EXPECT_EQ(info->m_pagesDown, 3);
            EXPECT_GT(horizontals[1].y1, horizontals[0].y1);
        }
        for (const GdiLine &line : verticals) {
            EXPECT_GT(line.x1, areaPixels.left - 0.5 * 96);
            EXPECT_LT(line.x1, areaPixels.right + 0.5 * 96);
        }
    }
}

TEST_F(PageLinesGrid, APageOfNoSizeDividesNothing)
{
    showPageLines(true);
    CPageSettings settings = letter();
    // The margins take the whole paper.
    settings.m_margins = CDRect(4.25, 5.5, 4.25, 5.5);
    settings.m_fitToPages = true;
    settings.m_pagesAcross = 2;
    settings.m_pagesDown = 3;
    CZTPrintInfo *info = pageSetup(settings);
    ASSERT_NE(info, nullptr);
    const CDSize real = info->GetRealPrintSize();
    ASSERT_FALSE(real.cx > 0 && real.cy > 0) << real.cx << " x " << real.cy;
    ChartCanvas out(chart);
    chart.DrawPageLines(&out.canvas, nullptr);
    out.expectStateKept();
    EXPECT_EQ(out.canvas.droppedCount(), 0);
    const GdiDrawing drawn(out.canvas);
    EXPECT_EQ(drawn.rectangles.size(), 1u) << "the footer area only (the title area is empty)";
    EXPECT_EQ(drawn.lines.size(), 5u) << "the title line and the four item separators";
}

TEST_F(PageLinesGrid, LargeChartsDrawTheirPageLinesWithTheCanvasSmallOnesClippedToTheWindow)
{
    showPageLines(true);
    CPageSettings settings = letter();
    settings.m_scalePercent = 200;
    pageSetup(settings);
    {
        ChartCanvas out(chart);
        CViewInfo view(1.0);
        view.SetClientRect({10, 10, 60, 60});
        chart.DrawPageLines(&out.canvas, &view);
        const GdiDrawing drawn(out.canvas);
        ASSERT_FALSE(drawn.lines.empty());
        for (const GdiLine &line : drawn.lines)
            for (int v : {line.x1, line.y1, line.x2, line.y2}) {
                EXPECT_GE(v, 8);
                EXPECT_LE(v, 62);
            }
        EXPECT_EQ(countLines(out.canvas, "drawRectangle"), int(drawn.rectangles.size()))
            << "every frame through the context";
    }
    chart.Geometry().SetSize(CDSize(150, 8));
    chart.GetZTPrintInfo(true); // as a layout run remakes it
    ChartCanvas out(chart);
    chart.DrawPageLines(&out.canvas, nullptr);
    out.expectStateKept();
    EXPECT_TRUE(GdiDrawing(out.canvas).lines.empty()) << "no device-context lines";
    EXPECT_EQ(countLines(out.canvas, "note gdi"), 0);
    EXPECT_GT(countLines(out.canvas, "drawLine pen(#ff000000 w=0 dash=2)"), 20)
        << "150 inches at 200 % on 7.5-inch pages: 40 across";
    EXPECT_EQ(countLines(out.canvas, "drawRectangle pen(#ff000000 w=0 dash=2)"), 3);
}

TEST_F(PageLinesGrid, TheGridKeepsItsSolidLinesAnInchOrACentimetreApart)
{
    showGrid(true);
    const CDRect background = chart.Geometry().GetBackgroundRect(false);
    const double dpi = chart.GetABStoLPFactor().cx;
    ASSERT_GT(dpi, 1) << "the chart draws at the screen's resolution";
    struct Case
    {
        const char *what;
        bool inches;
        double zoom;
        double spacing; ///< inches between lines
        int major;      ///< every how many lines one is solid
    } cases[] = {
        {"inches at 1", true, 1, 0.125, 8},
        {"inches at 2.5", true, 2.5, 0.0625, 16},
        {"inches at 4", true, 4, 0.03125, 32},
        {"inches at 0.5", true, 0.5, 0.25, 4},
        {"metric at 1", false, 1, 0.19685039, 2},
        {"metric at 2", false, 2, 0.19685039 / 2, 4},
        {"metric at 0.5: every line solid", false, 0.5, 0.19685039 * 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CViewInfo view(c.zoom);
        view.SetInchUnit(c.inches);
        ChartCanvas out(chart);
        chart.DrawGrid(&out.canvas, &view);
        out.expectStateKept();
        const GdiDrawing drawn(out.canvas);
        const std::vector<GdiLine> verticals = drawn.verticals();
        const std::vector<GdiLine> horizontals = drawn.horizontals();
        ASSERT_EQ(int(verticals.size()), int(std::ceil(background.Width() / c.spacing - 1e-6)));
        ASSERT_EQ(int(horizontals.size()), int(std::ceil(background.Height() / c.spacing - 1e-6)));
        for (std::size_t i = 0; i < verticals.size(); ++i) {
            const double x =
                (i * c.spacing + background.left - chart.Geometry().GetOrigin().x) * dpi * c.zoom;
            EXPECT_EQ(verticals[i].x1, int(std::trunc(x + 0.5))) << i;
            EXPECT_EQ(verticals[i].dotted, i % c.major != 0) << i;
        }
        for (std::size_t j = 0; j < horizontals.size(); ++j)
            EXPECT_EQ(horizontals[j].dotted, j % c.major != 0) << j;
        const int top =
            int(std::trunc((background.top - chart.Geometry().GetOrigin().y) * dpi * c.zoom + 0.5));
        const int bottom = int(
            std::trunc((background.bottom - chart.Geometry().GetOrigin().y) * dpi * c.zoom + 0.5));
        EXPECT_EQ(verticals.front().y1, top);
        EXPECT_EQ(verticals.front().y2, bottom);
    }
}

TEST_F(PageLinesGrid, AGridDenserThanAPixelIsNotDrawnNorOneSwitchedOff)
{
    showGrid(true);
    for (double zoom : {0.01, 0.0, -1.0}) {
        SCOPED_TRACE(zoom);
        CViewInfo view(zoom);
        ChartCanvas out(chart);
        chart.DrawGrid(&out.canvas, &view);
        EXPECT_TRUE(out.canvas.log().isEmpty());
    }
    CViewInfo sparse(0.05); // lines 0.25 inch apart: 1.2 pixels at 96 per inch
    ChartCanvas drawn(chart);
    chart.DrawGrid(&drawn.canvas, &sparse);
    EXPECT_FALSE(GdiDrawing(drawn.canvas).lines.empty());

    showGrid(false);
    ChartCanvas off(chart);
    CViewInfo view(1.0);
    chart.DrawGrid(&off.canvas, &view);
    EXPECT_TRUE(off.canvas.log().isEmpty());
}

TEST_F(PageLinesGrid, TheGridIsCutToTheWindow)
{
    showGrid(true);
    CViewInfo view(1.0);
    // 100 pixels square from (50, 40): lines in [48, 152] across and [38, 142] down.
    view.SetClientRect({50, 40, 150, 140});
    ChartCanvas out(chart);
    chart.DrawGrid(&out.canvas, &view);
    const GdiDrawing drawn(out.canvas);
    ASSERT_FALSE(drawn.verticals().empty());
    ASSERT_FALSE(drawn.horizontals().empty());
    for (const GdiLine &line : drawn.verticals()) {
        EXPECT_GE(line.x1, 48 - 12);
        EXPECT_LE(line.x1, 152);
        EXPECT_GE(line.y1, 38 - 1);
        EXPECT_LE(line.y2, 142 + 1);
    }
    EXPECT_LE(drawn.verticals().size(), 10u) << "about 104 pixels of 12-pixel spacing";
    // The lines keep the places they have in the whole grid.
    for (const GdiLine &line : drawn.verticals()) {
        const double x = (line.x1 / chart.GetABStoLPFactor().cx + chart.Geometry().GetOrigin().x -
                          chart.Geometry().GetBackgroundRect(false).left) /
                         0.125;
        EXPECT_NEAR(x, std::round(x), 0.05);
    }
}

} // namespace kvx::test::PageLinesGridTest
