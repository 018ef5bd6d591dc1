// The chart's size rules one by one: frame and shadow, minimum margins, page fitting (to
// whole pages and to a page grid, and settings without size or pages), centring, the stored
// root offset, band removal, view margins and space removal.

#include "Tessarin/LayoutRun/ChartExtent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kvx::test::ChartExtentTest {

constexpr double near = 1e-9;

SChartGeometry geometryOf(double w, double h, const CDRect &margins = {})
{
    SChartGeometry g;
    g.size = CDSize(w, h);
    g.pageMargins = margins;
    return g;
}

TEST(ChartExtent, TheFrameTakesItsBorderOnEverySide)
{
    SChartGeometry g = geometryOf(10, 5, CDRect(0.5, 0.5, 0.5, 0.5));
    CChartExtent::ApplyFrame(g, 0.1, nullptr);
    EXPECT_NEAR(g.pageMargins.left, 0.61, near);
    EXPECT_NEAR(g.pageMargins.bottom, 0.61, near);
    EXPECT_NEAR(g.size.cx, 10.22, near);
    EXPECT_NEAR(g.size.cy, 5.22, near);
    EXPECT_NEAR(g.innerMargins.top, 0.11, near);
    EXPECT_NEAR(g.pending.x, 0.11, near);
    EXPECT_NEAR(g.pending.y, 0.11, near);
    EXPECT_NEAR(g.reservedWidth, 0.11, near);

    // A shadow beyond the right and bottom widens those margins only; no border, no frame.
    SChartGeometry shadowed = geometryOf(10, 5);
    const CDRect shadow(0.02, 0.02, 10.05, 5.08);
    CChartExtent::ApplyFrame(shadowed, 0.1, &shadow);
    EXPECT_NEAR(shadowed.pageMargins.left, 0.11, near);
    EXPECT_NEAR(shadowed.pageMargins.right, 0.16, near);
    EXPECT_NEAR(shadowed.pageMargins.bottom, 0.19, near);
    SChartGeometry none = geometryOf(10, 5);
    CChartExtent::ApplyFrame(none, 0.0, &shadow);
    EXPECT_EQ(none.size, CDSize(10, 5));
    EXPECT_TRUE(none.pageMargins.IsNull());
}

TEST(ChartExtent, MinimumMarginsAreThreePercentOfTheSize)
{
    SChartGeometry g = geometryOf(10, 5, CDRect(0.2, 0.2, 0.2, 0.2));
    CChartExtent::ApplyMinimumMargins(g);
    EXPECT_NEAR(g.size.cx, 10.2, near);
    EXPECT_NEAR(g.size.cy, 5.0, near) << "0.2 / 5 is not below 3%";
    EXPECT_NEAR(g.pending.x, 0.1, near);
    EXPECT_NEAR(g.innerMargins.left, 0.1, near);
    EXPECT_NEAR(g.innerMargins.right, 0.1, near);
    EXPECT_NEAR(g.reservedWidth, 0.1, near);

    // A chart without size: 0 / 0 is no number and counts as not below.
    SChartGeometry empty = geometryOf(0, 0);
    CChartExtent::ApplyMinimumMargins(empty);
    EXPECT_EQ(empty.size, CDSize(0, 0));
    EXPECT_EQ(empty.pending, CDPoint(0, 0));
}

struct SFitCase
{
    const char *name;
    CDSize chart; ///< size inside the page margins, which equal the paper's
    SPageFit page;
    bool changed;
    CDSize expected;
};

SPageFit pageOf(double pw, double ph, bool fit, int across, int down, bool overlap)
{
    SPageFit page;
    page.margins = CDRect(0.5, 0.5, 0.5, 0.5);
    page.paper = CDSize(pw + 1.0, ph + 1.0);
    page.fitToPages = fit;
    page.pagesAcross = across;
    page.pagesDown = down;
    page.overlap = overlap;
    return page;
}

TEST(ChartExtent, PageFittingTable)
{
    const double ov = 1.0 / 6.0;
    const SFitCase cases[] = {
        {"1.2 page widths become two pages", {9.6, 4}, pageOf(8, 10, false, 1, 1, false), true,
         {16, 10}},
        {"two pages with overlap", {9.6, 4}, pageOf(8, 10, false, 1, 1, true), true,
         {(8 - ov) * 2 + ov, 10}},
        {"exactly one page stays one page", {8, 10}, pageOf(8, 10, false, 1, 1, false), true,
         {8, 10}},
        {"2 x 1 pages of a 2:1 chart on square pages", {16, 8}, pageOf(8, 8, true, 2, 1, false),
         false, {16, 8}},
        {"2 x 2 pages of a 20 x 5 chart", {20, 5}, pageOf(8, 8, true, 2, 2, false), true,
         {20, 10}},
        {"a tall chart on 2 x 2 pages gets wider", {5, 20}, pageOf(8, 8, true, 2, 2, false),
         true, {10, 20}},
        // Settings that leave nothing to divide by: one page, as the chart is.
        {"no pages across", {20, 5}, pageOf(8, 8, true, 0, 2, false), false, {20, 5}},
        {"no pages down", {20, 5}, pageOf(8, 8, true, 2, 0, false), false, {20, 5}},
        {"negative pages", {20, 5}, pageOf(8, 8, true, -1, -3, false), false, {20, 5}},
        {"paper no larger than its margins", {20, 5}, pageOf(0, 8, false, 1, 1, false), false,
         {20, 5}},
        {"no paper height, fitted", {20, 5}, pageOf(8, 0, true, 2, 2, false), false, {20, 5}},
        {"page no larger than the overlap", {20, 5}, pageOf(ov, 8, false, 1, 1, true), false,
         {20, 5}},
        {"chart without height", {20, 0}, pageOf(8, 8, true, 2, 2, false), false, {20, 0}},
        {"chart without width", {0, 5}, pageOf(8, 8, false, 1, 1, false), false, {0, 5}},
        {"chart without size", {0, 0}, pageOf(8, 8, true, 1, 1, false), false, {0, 0}},
    };
    for (const SFitCase &c : cases) {
        SChartGeometry g = geometryOf(c.chart.cx, c.chart.cy, c.page.margins);
        const bool changed = CChartExtent::FitToPages(g, c.page);
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_TRUE(std::isfinite(g.size.cx) && std::isfinite(g.size.cy)) << c.name;
        EXPECT_NEAR(g.size.cx, c.expected.cx, 1e-9) << c.name;
        EXPECT_NEAR(g.size.cy, c.expected.cy, 1e-9) << c.name;
    }
}

TEST(ChartExtent, ChartMarginsBeyondThePapersAreLeftOutOfThePages)
{
    // The chart's margins are 0.25 wider on each side than the paper's: xm = ym = 0.5.
    SChartGeometry g = geometryOf(19.5, 4.5, CDRect(0.75, 0.75, 0.75, 0.75));
    EXPECT_TRUE(CChartExtent::FitToPages(g, pageOf(8, 8, true, 2, 2, false)));
    EXPECT_NEAR(g.size.cy, 10 - 0.5, 1e-9);
}

TEST(ChartExtent, CentringAndTheStoredOffset)
{
    const CDRect core(1, 2, 5, 4); // 4 x 2
    const CDPoint shift =
        CChartExtent::CentringShift(CDSize(10, 8), core, 1.0, 0.5, true, true);
    EXPECT_NEAR(shift.x, (10 - 4) * 0.5 - 1, near);
    EXPECT_NEAR(shift.y, ((8 - 1.5) - 2) * 0.5 + 1 - 2, near);
    EXPECT_EQ(CChartExtent::CentringShift(CDSize(10, 8), core, 1, 0.5, false, false),
              CDPoint(0, 0));

    CDRect content(1, 2, 6, 5);
    CChartExtent::WidenForComments(content, core, true, true);
    EXPECT_EQ(content, CDRect(0, 2, 6, 6)) << "left by 1 (5 - 4), bottom by 1 (3 - 2)";

    EXPECT_EQ(CChartExtent::StoredOffsetShift(CDPoint(3, 2), CDPoint(1, 1), false, false),
              CDPoint(2, 1));
    EXPECT_EQ(CChartExtent::StoredOffsetShift(CDPoint(3, 2), CDPoint(1, 1), true, false),
              CDPoint(0, 1))
        << "centred horizontally";
    EXPECT_EQ(CChartExtent::StoredOffsetShift(CDPoint(0.5, 0), CDPoint(1, 1), false, false),
              CDPoint(0, 0))
        << "never left or up; no stored y";

    SChartGeometry g = geometryOf(5, 5);
    g.reservedWidth = 1;
    g.reservedHeight = 0.5;
    EXPECT_TRUE(CChartExtent::GrowToContent(g, CDRect(0, 0, 6, 4)));
    EXPECT_EQ(g.size, CDSize(7, 5));
    EXPECT_FALSE(CChartExtent::GrowToContent(g, CDRect(0, 0, 6, 4)));
}

TEST(ChartExtent, BandsViewMarginsAndSpaces)
{
    double top = -1, bottom = -1;
    CChartExtent::BandCut(10, 0.8, 0.4, CDRect(1, 0.3, 2, 1), CDRect(), top, bottom);
    EXPECT_NEAR(top, 0.3, near) << "an object anchored 0.3 from the top";
    EXPECT_NEAR(bottom, 0.4, near);
    CChartExtent::BandCut(10, 0.8, 0.4, CDRect(), CDRect(1, 2, 3, 9.9), top, bottom);
    EXPECT_NEAR(top, 0.8, near);
    EXPECT_NEAR(bottom, 0.1, near);
    CChartExtent::BandCut(10, 0.8, 0.4, CDRect(1, -1, 3, 11), CDRect(), top, bottom);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);

    EXPECT_EQ(CChartExtent::ViewMargin(CDSize(10, 5)), CDSize(0.2, 0.1));

    SChartGeometry g = geometryOf(10, 8);
    bool moved = false;
    const CDPoint shift = CChartExtent::RemoveSpaces(g, CDRect(2, 3, 6, 5), 0, 0.5, 0.5, moved);
    EXPECT_TRUE(moved);
    EXPECT_NEAR(g.size.cx, 6.16, near);
    EXPECT_NEAR(shift.x, -1.92, near);
    EXPECT_NEAR(g.size.cy, 2 + 0.16 + 1.0, near);
    EXPECT_NEAR(shift.y, 0.5 - (3 - 0.08), near);
    // A title wider than the content keeps its width.
    SChartGeometry titled = geometryOf(10, 8);
    CChartExtent::RemoveSpaces(titled, CDRect(4, 0, 6, 8), 5, 0, 0, moved);
    EXPECT_NEAR(titled.size.cx, 2.08 + 5, near);
}

} // namespace kvx::test::ChartExtentTest
