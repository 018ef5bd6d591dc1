// The chart view's three coordinate spaces: chart inches, logical units from the chart's
// origin at the screen's resolution, and the window's device pixels at the zoom level less
// the scroll position (content smaller than the window centred), with doubles rounded by
// adding 0.5 and cutting toward zero.

#include "ChartViewTestSupport.h"

#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvx::test::ChartViewCoordinatesTest {

int whole(double value)
{
    return int(value + 0.5);
}

/// Where a logical coordinate lands on the device, as the window maps it: scaled by device
/// extent over logical extent, rounded to the nearest pixel, moved by the viewport origin.
int toDevice(int logical, int deviceExtent, int logicalExtent, int origin)
{
    return int(std::floor(double(logical) * deviceExtent / logicalExtent + 0.5)) + origin;
}

TEST(ChartViewCoordinates, ChartPointsLandWhereTheZoomAndScrollPutThem)
{
    CShownChartView shown(40);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    ASSERT_NE(chart, nullptr);
    CZTBox *box = shown.FirstBox();
    ASSERT_NE(box, nullptr);
    const CDPoint origin = chart->Geometry().GetOrigin();
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    const zt::platform::Size total = view.GetTotalSize();
    const CDSize withMargins = chart->Geometry().GetSizeWithMargins();
    EXPECT_EQ(total.cx, whole(withMargins.cx * dpi.cx));
    EXPECT_EQ(total.cy, whole(withMargins.cy * dpi.cy));

    struct Case
    {
        float zoom;
        zt::platform::Point scroll;
        const char *why;
    };
    const Case cases[] = {
        {1.0f, {0, 0}, "at 100 % a logical unit is a device pixel"},
        {1.0f, {37, 11}, "scrolling moves every point back by the scroll position"},
        {2.0f, {150, 40}, "zooming in scales from the chart's origin"},
        {0.75f, {5, 3}, "a zoom that does not divide evenly rounds to the nearest pixel"},
        {0.05f, {0, 0}, "content smaller than the window is centred in it"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        view.SetZoomLevel(c.zoom);
        view.UpdateZoomBars();
        view.ScrollToDevicePosition(c.scroll);
        const zt::platform::Size device = view.GetTotalDeviceSize();
        const zt::platform::Rect client = view.GetClientRect();
        const zt::platform::Point scroll = view.GetDeviceScrollPosition();
        const int originX = device.cx < client.right ? int((client.right - device.cx) / 2)
                                                     : -scroll.x;
        const int originY = device.cy < client.bottom ? int((client.bottom - device.cy) / 2)
                                                      : -scroll.y;
        if (c.zoom >= 1.0f) {
            EXPECT_EQ(scroll, c.scroll);
        }

        const CDRect rect = box->GetDrawRect();
        CDPoint point(rect.left, rect.top);
        view.ABStoDP(point);
        const int logicalX = whole((rect.left - origin.x) * dpi.cx);
        const int logicalY = whole((rect.top - origin.y) * dpi.cy);
        EXPECT_EQ(point.x, toDevice(logicalX, device.cx, total.cx, originX));
        EXPECT_EQ(point.y, toDevice(logicalY, device.cy, total.cy, originY));

        // Back to inches: within one device pixel of where it started.
        CDPoint back = point;
        view.DPtoABS(back);
        const double pixel = 1.0 / (dpi.cx * c.zoom);
        EXPECT_NEAR(back.x, rect.left, pixel + 1.0 / dpi.cx);
        EXPECT_NEAR(back.y, rect.top, pixel + 1.0 / dpi.cy);

        // Sizes only scale: the box's size in device pixels is its logical size times the
        // device extent over the logical extent, fractions kept.
        CDSize size = rect.Size();
        view.ABStoDP(size);
        EXPECT_NEAR(size.cx, rect.Width() * dpi.cx * device.cx / total.cx, 1e-9);
        CDSize inches = size;
        view.DPtoABS(inches);
        EXPECT_NEAR(inches.cx, rect.Width(), 1e-9);
        EXPECT_NEAR(inches.cy, rect.Height(), 1e-9);

        // The pass made for the view converts pixel sizes through it.
        CViewInfo info(view);
        EXPECT_EQ(info.GetView(), &view);
        EXPECT_DOUBLE_EQ(info.GetViewZoom(), c.zoom);
        const CDSize square = info.GetABSSize(6, 6);
        CDSize expected(6, 6);
        view.DPtoABS(expected);
        EXPECT_DOUBLE_EQ(square.cx, expected.cx);
    }
}

TEST(ChartViewCoordinates, LogicalHalvesRoundUpAndRectanglesConvertByCorners)
{
    CShownChartView shown(12);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    ASSERT_NE(chart, nullptr);
    view.SetZoomLevel(1.0f);
    view.UpdateZoomBars();
    view.ScrollToDevicePosition({0, 0});
    const CDPoint origin = chart->Geometry().GetOrigin();
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    const zt::platform::Rect client = view.GetClientRect();
    const zt::platform::Size device = view.GetTotalDeviceSize();
    ASSERT_GE(device.cx, client.right) << "the chart is wider than the window";
    ASSERT_GE(device.cy, client.bottom);

    struct Case
    {
        double logical; ///< logical units from the chart's origin
        int device;
    };
    // At 100 % without scrolling a whole logical unit is the device pixel itself.
    const Case cases[] = {{10.0, 10}, {10.49, 10}, {10.5, 11}, {11.2, 11}, {0.0, 0}};
    for (const Case &c : cases) {
        CDPoint point(origin.x + c.logical / dpi.cx, origin.y + c.logical / dpi.cy);
        view.ABStoDP(point);
        EXPECT_EQ(point.x, c.device) << c.logical;
        EXPECT_EQ(point.y, c.device) << c.logical;
    }

    CDRect rect(origin.x + 10.0 / dpi.cx, origin.y + 20.0 / dpi.cy, origin.x + 30.6 / dpi.cx,
                origin.y + 40.4 / dpi.cy);
    IZTEditView &edit = view;
    const zt::platform::Rect pixels = edit.ABStoDP(rect);
    EXPECT_EQ(pixels.left, 10);
    EXPECT_EQ(pixels.top, 20);
    EXPECT_EQ(pixels.right, 31);
    EXPECT_EQ(pixels.bottom, 40);
    // Coordinates far beyond any window stay within the range of whole pixels.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (CDPoint far : {CDPoint(1e15, -1e15), CDPoint(-1e300, 1e300), CDPoint(nan, 2.0)}) {
        view.ABStoDP(far);
        EXPECT_GE(far.x, double(std::numeric_limits<int>::min()));
        EXPECT_LE(far.y, double(std::numeric_limits<int>::max()));
        view.DPtoABS(far);
        EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y));
    }

    CDRect logical = rect;
    view.ABStoLP(logical);
    EXPECT_NEAR(logical.left, 10.0, 1e-9);
    view.LPtoABS(logical);
    EXPECT_NEAR(logical.right, rect.right, 1e-12);
}

TEST(ChartViewCoordinates, WithoutAChartInchesStayAsTheyAre)
{
    CZTView view;
    view.resize(200, 100);
    view.show();
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetTessarin(), nullptr);
    EXPECT_EQ(view.GetTotalSize(), (zt::platform::Size{4096, 4096}))
        << "a view without a chart scrolls over 4096 by 4096";
    CDPoint point(3.25, 4.5);
    view.DPtoABS(point);
    EXPECT_EQ(point.x, 3.25);
    EXPECT_EQ(point.y, 4.5);
    CDSize size(3.0, 4.0);
    view.DPtoABS(size);
    EXPECT_EQ(size.cx, 3.0);
    view.ABStoLP(point);
    EXPECT_EQ(point.x, 3.25);
}

TEST(ChartViewCoordinates, TheGridNodeFollowsTheUnit)
{
    struct CMetricView final : CZTView
    {
        bool IsInchUnit() const override { return false; }
    };
    CZTView inches;
    CMetricView metric;
    EXPECT_TRUE(inches.IsInchUnit());
    EXPECT_DOUBLE_EQ(inches.GetGridNode(), 1.0 / 32.0);
    EXPECT_DOUBLE_EQ(metric.GetGridNode(), 1.0 / 25.4);
}

} // namespace kvx::test::ChartViewCoordinatesTest
