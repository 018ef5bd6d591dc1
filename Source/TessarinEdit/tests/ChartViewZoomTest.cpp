// The chart view's zoom commands: steps through the table of zoom levels with a tolerance of
// 1e-6, zoom to fit and what the commands do from it, zoom to a rectangle within the maximum,
// the limits that keep a large chart within 32000 device pixels, and the scales a zoom dialog
// reads.

#include "ChartViewTestSupport.h"
#include "TessarinEdit/View/ZTViewCommandStates.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kvx::test::ChartViewZoomTest {

TEST(ChartViewZoom, StepsLandOnTheTable)
{
    CShownChartView shown(20);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.SetZoomMinMax(0.0002f, 20.0f);

    struct Case
    {
        float zoom;
        double up, down;
    };
    const Case cases[] = {
        {1.0f, 1.25, 0.75},   {1.0000005f, 1.25, 0.75}, {0.37f, 0.5, 0.25},
        {20.0f, 20.0, 16.0},  {0.1f, 0.25, 0.1},        {0.05f, 0.1, 0.1},
        {25.0f, 20.0, 20.0},
    };
    for (const Case &c : cases) {
        view.SetZoomMinMax(-1.0f, -1.0f);
        view.SetZoomLevel(c.zoom);
        EXPECT_DOUBLE_EQ(view.ZoomCommands().GetNextZoom(true), c.up) << c.zoom;
        EXPECT_DOUBLE_EQ(view.ZoomCommands().GetNextZoom(false), c.down) << c.zoom;
    }
}

TEST(ChartViewZoom, CommandsStepFromWhereTheyAreAndFitStaysUntilLeft)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmNormal);

    view.ZoomCommands().DoZoomIn();
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.25f);
    view.ZoomCommands().DoZoomOut();
    view.ZoomCommands().DoZoomOut();
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 0.75f);

    // Fitting: the whole chart in the window, the aspect kept.
    view.ZoomCommands().DoZoomToFit();
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmFit);
    const float fit = view.GetZoomLevel();
    const zt::platform::Size device = view.GetTotalDeviceSize();
    const zt::platform::Rect client = view.GetClientRect();
    EXPECT_LE(device.cx, client.right + 1);
    EXPECT_LE(device.cy, client.bottom + 1);
    EXPECT_TRUE(device.cx >= client.right - 1 || device.cy >= client.bottom - 1)
        << "one side fills the window";
    EXPECT_NEAR(view.ZoomCommands().GetFitToPageZoom(), fit, 1e-6);
    EXPECT_FLOAT_EQ(view.GetFitPageScale(), fit);
    EXPECT_FALSE(view.ZoomCommands().CanZoomOut()) << "no zooming out below the fit";

    // Commands in the fit mode do nothing but the Do-commands, which leave it.
    view.ZoomIn(nullptr);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), fit);
    const double next = view.ZoomCommands().GetNextZoom(true);
    view.ZoomCommands().DoZoomIn();
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmNormal);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), float(next)) << "the step above the fit zoom";
    EXPECT_GT(view.GetZoomLevel(), fit);
    EXPECT_TRUE(view.ZoomCommands().CanZoomOut());
    EXPECT_FLOAT_EQ(view.GetCurrentScale(), view.GetZoomLevel());

    // Resizing the window in the fit mode fits again.
    view.ZoomCommands().DoZoomToFit();
    view.resize(900, 700);
    EXPECT_GT(view.GetZoomLevel(), fit);
    EXPECT_NEAR(view.GetZoomLevel(), view.ZoomCommands().GetFitToPageZoom(), 1e-6);
}

TEST(ChartViewZoom, ARectangleFillsTheWindowWithinTheMaximum)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const zt::platform::Rect client = view.GetClientRect();
    // A rectangle half the window's width (and less than half its height) doubles the zoom.
    const int width = int(client.right + 1) / 2;
    const zt::platform::Size total = view.GetTotalSize();
    const int left = total.cx / 2 - width / 2, top = total.cy / 2;
    view.ZoomIn(zt::platform::Rect{left + width, top, left, top + 4}); // given right to left
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), float(client.right + 1) / float(width));
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmNormal);
    // Its centre is the centre of the window now.
    const zt::platform::Point centre = view.GetLogicalCenterPoint();
    EXPECT_NEAR(centre.x, left + width / 2, 1);
    EXPECT_NEAR(centre.y, top + 2, 1);

    // A tiny rectangle asks for more than the maximum: the maximum it is.
    view.ZoomIn(zt::platform::Rect{10, 10, 11, 11});
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), view.GetMaxScale());

    // The width command fits the chart's width.
    view.ZoomCommands().DoZoomToWidth();
    CTessarin *chart = view.GetTessarin();
    const CDSize logical = chart->ABStoLP(chart->Geometry().GetSizeWithMargins());
    EXPECT_NEAR(view.GetZoomLevel(), std::min(view.GetMaxScale(),
                                              float(client.right + 1) / float(logical.cx)),
                0.01);
    EXPECT_NEAR(view.GetFitWidthScale(), float(client.right + 1) / float(logical.cx), 0.01);

    // The chart command shows the boxes with 3 % around them.
    view.ZoomCommands().DoZoomToChart();
    const CDRect boxes = chart->ABStoLP(chart->GetBoxSizes(true, true, nullptr));
    EXPECT_LE(view.GetZoomLevel(), float(client.right + 1) / float(boxes.Width() * 1.06) + 1e-3);
}

TEST(ChartViewZoom, ScalesOutsideTheLimitsAreRefused)
{
    CShownChartView shown(15);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const float maximum = view.GetMaxScale();
    EXPECT_FLOAT_EQ(view.GetMinScale(), 0.0002f);
    view.ZoomCommands().DoZoomToScale(maximum * 2.0f, nullptr);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f);
    view.ZoomCommands().DoZoomToScale(0.5f, nullptr);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 0.5f);
    view.ZoomCommands().DoSetZoomLevel(1.5);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.5f);
    EXPECT_EQ(view.ZoomCommands().CanZoomIn(), view.ZoomCommands().IsCorrectZoomLevel(1.5f * 1.25f));
}

} // namespace kvx::test::ChartViewZoomTest

namespace kvx::test::ChartViewZoomTest {

TEST(ChartViewZoom, AViewShowsItsChartFittedOnceItIsActive)
{
    CGeneratedChart org(40, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    struct Case
    {
        bool lock;
        bool fittedAtInit;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        CZTView view;
        view.resize(420, 320);
        view.show();
        view.OnInitialUpdate();
        view.SetLockNavigate(c.lock);
        view.Init(org.subChart.Get());
        EXPECT_EQ(view.GetZoomMode() == CZTZoomView::zmFit, c.fittedAtInit) << c.lock;
        EXPECT_EQ(view.IsNavigatePending(), c.lock);
        view.Activate(nullptr);
        EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmFit) << "fitted once active";
        EXPECT_NEAR(view.GetZoomLevel(), view.ZoomCommands().GetFitToPageZoom(), 1e-6);
        EXPECT_FALSE(view.IsNavigatePending());
        EXPECT_EQ(view.GetSelection()->GetCount(), 0);
    }
    // The main program's view selects the first box of the root's branch instead.
    CZTView main;
    main.SetFitOnNavigate(false);
    main.OnInitialUpdate();
    main.Init(org.subChart.Get());
    EXPECT_EQ(main.GetZoomMode(), CZTZoomView::zmNormal);
    ASSERT_EQ(main.GetSelection()->GetCount(), 1);
    EXPECT_EQ((*main.GetSelection()->GetSelectionList().begin())->GetType(), zteBox);
}

TEST(ChartViewZoom, AnEmptyRectangleChangesNothing)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ZoomCommands().DoSetZoomLevel(0.75);
    view.Scrolling().ScrollToPosition({30, 20});
    const zt::platform::Point scroll = view.GetDeviceScrollPosition();
    const zt::platform::Rect rects[] = {
        {100, 100, 100, 100}, {100, 100, 300, 100}, {100, 100, 100, 300}, {300, 40, 300, 10}};
    for (const zt::platform::Rect &rect : rects) {
        view.ZoomIn(rect);
        EXPECT_FLOAT_EQ(view.GetZoomLevel(), 0.75f) << rect.left << "," << rect.top << " "
                                                    << rect.right << "," << rect.bottom;
        EXPECT_EQ(view.GetDeviceScrollPosition(), scroll);
    }
}

TEST(ChartViewZoom, TheCommandsEnableAsTheLimitsAndTheFitAllow)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QAction in, out, fit;
    float minimum = 0.0f, maximum = 0.0f;
    view.GetZoomMinMax(minimum, maximum);
    struct Case
    {
        bool fit;
        double zoom;
        bool in, out;
    };
    const Case cases[] = {
        {false, 1.0, true, true},
        {false, maximum, false, true},
        {false, maximum / 1.2, false, true},
        {true, 0.0, true, false},
    };
    for (const Case &c : cases) {
        if (c.fit)
            view.ZoomCommands().DoZoomToFit();
        else
            view.ZoomCommands().DoSetZoomLevel(c.zoom);
        view.CommandStates().ZoomIn(&in);
        view.CommandStates().ZoomOut(&out);
        view.CommandStates().ZoomToFit(&fit);
        EXPECT_EQ(in.isEnabled(), c.in) << c.zoom;
        EXPECT_EQ(out.isEnabled(), c.out) << c.zoom;
        EXPECT_TRUE(fit.isEnabled());
        EXPECT_EQ(fit.isChecked(), c.fit);
    }
    // Below the fit zoom, zooming out stays disabled.
    view.ZoomCommands().DoSetZoomLevel(view.ZoomCommands().GetFitToPageZoom() * 0.8);
    view.CommandStates().ZoomOut(&out);
    EXPECT_FALSE(out.isEnabled());
}

TEST(ChartViewZoom, ScrollSizesWithoutAnExtentCountOne)
{
    CShownChartView shown(0);
    CZTView &view = *shown.view;
    struct Case
    {
        zt::platform::Size asked, kept;
    };
    const Case cases[] = {{{0, 0}, {1, 1}}, {{0, 50}, {1, 50}}, {{70, 0}, {70, 1}}};
    for (const Case &c : cases) {
        view.SetScrollSizes(c.asked);
        EXPECT_EQ(view.GetTotalSize(), c.kept);
        EXPECT_GE(view.GetPageDeviceSize().cx, 1);
        EXPECT_GE(view.GetLineDeviceSize().cy, 1);
    }
}

TEST(ChartViewZoom, TheMaximumKeepsTheChartWithin32000PixelsButNeverForbids100Percent)
{
    // About 100 inches wide (3.3 at 96 pixels an inch), and about 500 (1.0, not 0.67): boxes
    // that show their texts are about two inches wide.
    struct Case
    {
        int boxes;
        bool belowOne;
    };
    const Case cases[] = {{60, false}, {200, true}};
    for (const Case &c : cases) {
        CShownChartView shown(c.boxes);
        ASSERT_TRUE(shown.org.built);
        CZTView &view = *shown.view;
        const CDSize size = view.GetTessarin()->Geometry().GetSizeWithMargins();
        const double dpi = CChartUnits::GetDCResolution().cx;
        const double fits = 32000.0 / (std::max(size.cx, size.cy) * dpi);
        EXPECT_EQ(fits < 1.0, c.belowOne) << c.boxes << ": " << size.cx << " inches";
        float minimum = 0.0f, maximum = 0.0f;
        view.GetZoomMinMax(minimum, maximum);
        if (c.belowOne) {
            EXPECT_FLOAT_EQ(maximum, 1.0f);
        } else {
            ASSERT_LT(fits, 4.0);
            EXPECT_FLOAT_EQ(maximum, float(fits));
        }
        // Zooming in stops there: a step beyond it does nothing.
        view.ZoomCommands().DoSetZoomLevel(maximum);
        view.ZoomCommands().DoZoomIn();
        EXPECT_FLOAT_EQ(view.GetZoomLevel(), maximum);
        QAction in;
        view.CommandStates().ZoomIn(&in);
        EXPECT_FALSE(in.isEnabled());
    }
}

} // namespace kvx::test::ChartViewZoomTest
