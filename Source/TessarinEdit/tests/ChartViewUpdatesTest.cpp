// The chart view's state around edits: the element edited in place with what the painting
// leaves out of it, the update scopes that repaint the view once when the outermost one ends,
// and the zoom level with its limits.

#include "ChartViewTestSupport.h"

#include "Tessarin/Views/ZTViewRepaint.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace kvx::test::ChartViewUpdatesTest {

/// A view that counts the offscreen repaints its update scopes ask for.
class CCountingView final : public CZTView
{
public:
    void UpdateWindowOffscreen() override
    {
        ++repaints;
        CZTView::UpdateWindowOffscreen();
    }
    int repaints = 0;
};

TEST(ChartViewUpdates, TheEditElementCarriesItsExclusionAndGoesWithTheChart)
{
    CShownChartView shown(10);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CZTBox *box = shown.FirstBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(view.GetEditElem(), nullptr);
    EXPECT_EQ(view.GetEditExclude(), zreNone);

    struct Case
    {
        CZTElement *element;
        ZTEditRenderExclude exclude;
        ZTEditRenderExclude expected;
    };
    const Case cases[] = {
        {box, zreAllPainting, zreAllPainting},
        {box, zrePageBackground, zrePageBackground},
        {nullptr, zreAllPainting, zreNone}, // no element, nothing left out
    };
    for (const Case &c : cases) {
        view.SetEditElem(c.element, c.exclude);
        EXPECT_EQ(view.GetEditElem(), c.element);
        EXPECT_EQ(view.GetEditExclude(), c.expected);
    }

    // A new chart destroys the boxes: the edited one is forgotten with them.
    view.SetEditElem(box, zreAllPainting);
    view.Init(shown.org.subChart.Get());
    EXPECT_EQ(view.GetEditElem(), nullptr);
    EXPECT_EQ(view.GetEditExclude(), zreNone);
    EXPECT_NE(view.GetTessarin(), nullptr);
}

TEST(ChartViewUpdates, TheOutermostScopeRepaintsOnce)
{
    auto made = std::make_unique<CCountingView>();
    CCountingView *view = made.get();
    CShownChartView shown(8, std::move(made));
    ASSERT_TRUE(shown.org.built);

    struct Case
    {
        int depth;
        bool lockOuter;
        bool innerUpdates;
        int repaints;
        const char *why;
    };
    const Case cases[] = {
        {1, false, false, 1, "one scope repaints when it ends"},
        {3, false, false, 1, "nested scopes repaint once, when the outermost ends"},
        {3, false, true, 1, "an inner scope's Update repaints nothing"},
        {2, true, false, 0, "a locked outermost scope repaints nothing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        view->repaints = 0;
        {
            std::vector<std::unique_ptr<CZTViewUpdator>> scopes;
            for (int i = 0; i < c.depth; ++i)
                scopes.push_back(std::make_unique<CZTViewUpdator>(view));
            EXPECT_TRUE(scopes.front()->IsOwner());
            EXPECT_TRUE(std::none_of(scopes.begin() + 1, scopes.end(),
                                     [](const auto &scope) { return scope->IsOwner(); }));
            EXPECT_TRUE(view->GetLockOffscreen());
            EXPECT_EQ(view->GetActiveViewUpdator(), scopes.front().get());
            view->Invalidate();
            if (c.lockOuter)
                scopes.front()->Lock();
            while (scopes.size() > 1) {
                if (c.innerUpdates)
                    scopes.back()->Update();
                scopes.pop_back();
            }
            EXPECT_EQ(view->repaints, 0) << "nothing before the outermost scope ends";
        }
        EXPECT_EQ(view->repaints, c.repaints);
        EXPECT_FALSE(view->GetLockOffscreen());
        EXPECT_EQ(view->GetActiveViewUpdator(), nullptr);
        if (!c.lockOuter) {
            EXPECT_FALSE(view->HasUpdateRegion()) << "the repaint took what was waiting";
        }
    }

    // The in-place layout's batches are the same scopes.
    view->repaints = 0;
    IZTEditView &edit = *view;
    edit.BeginUpdateBatch();
    edit.BeginUpdateBatch();
    edit.InvalidateRect({1, 1, 20, 20}, true);
    edit.EndUpdateBatch();
    EXPECT_EQ(view->repaints, 0);
    edit.EndUpdateBatch();
    EXPECT_EQ(view->repaints, 1);
}

TEST(ChartViewUpdates, AnEditedElementsRepaintReachesTheViewOnce)
{
    auto made = std::make_unique<CCountingView>();
    CCountingView *view = made.get();
    CShownChartView shown(8, std::move(made));
    ASSERT_TRUE(shown.org.built);
    CZTBox *box = shown.FirstBox();
    ASSERT_NE(box, nullptr);
    view->repaints = 0;
    // What an element does after an in-place edit moved it: the new rectangle, then the old.
    CDRect before = box->GetDrawRect();
    CDRect after = before;
    after.right += 0.5;
    CZTViewRepaint::Repaint(view, {after, before}, 2);
    EXPECT_EQ(view->repaints, 1) << "both rectangles in one update";
    EXPECT_FALSE(view->HasUpdateRegion());
    // Nothing for no view.
    CZTViewRepaint::Repaint(nullptr, {after}, 2);
    EXPECT_EQ(view->repaints, 1);
}

TEST(ChartViewUpdates, AScopeOutlivingItsViewTouchesItNoMore)
{
    auto view = std::make_unique<CZTView>();
    CZTViewUpdator scope(view.get());
    EXPECT_TRUE(scope.IsOwner());
    view.reset(); // the view aborts its active scope
    EXPECT_TRUE(scope.IsAbort());
    scope.Update(); // the sanitizer sees any use of the view that is gone

    CZTViewUpdator none(nullptr);
    EXPECT_TRUE(none.IsOwner());
    none.Update();
}

TEST(ChartViewUpdates, ZoomRequestsOutsideTheLimitsAreIgnoredOrClampedWhenFitting)
{
    CShownChartView shown(25);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmNormal);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f);

    // The maximum keeps the chart within 32000 device pixels, never below 1.0.
    const CDSize size = chart->Geometry().GetSizeWithMargins();
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    const double largest = std::max(size.cx * dpi.cx, size.cy * dpi.cy);
    const float expectedMax =
        std::max(1.0f, std::min(CChartUnits::IsWindowsNT() ? 20.0f : 4.0f,
                                float(32000.0 / largest)));
    EXPECT_FLOAT_EQ(view.GetZoomMax(), expectedMax);
    EXPECT_FLOAT_EQ(view.GetZoomMin(), 0.0002f);

    struct Case
    {
        unsigned mode;
        float start;
        float requested;
        float expected;
    };
    const float maximum = view.GetZoomMax();
    const Case cases[] = {
        {CZTZoomView::zmNormal, 1.0f, 0.5f, 0.5f},
        {CZTZoomView::zmNormal, 1.0f, maximum * 2.0f, 1.0f},
        {CZTZoomView::zmNormal, 1.0f, 0.0001f, 1.0f},
        {CZTZoomView::zmFit, 1.0f, maximum * 2.0f, maximum},
        {CZTZoomView::zmFit, 1.0f, 0.0001f, 0.0002f},
        // Not a factor at all: nothing changes, with or without limits, in any mode.
        {CZTZoomView::zmFit, 1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {CZTZoomView::zmNormal, 1.0f, std::numeric_limits<float>::infinity(), 1.0f},
        {CZTZoomView::zmNormal, 1.0f, 0.0f, 1.0f},
        {CZTZoomView::zmNormal, 1.0f, -2.0f, 1.0f},
    };
    for (const Case &c : cases) {
        view.SetZoomMode(CZTZoomView::zmNormal);
        view.SetZoomLevel(c.start);
        view.SetZoomMode(c.mode);
        view.SetZoomLevel(c.requested);
        EXPECT_FLOAT_EQ(view.GetZoomLevel(), c.expected) << c.mode << " " << c.requested;
    }
    view.SetZoomMinMax(-1.0f, -1.0f);
    view.SetZoomMode(CZTZoomView::zmNormal);
    view.SetZoomLevel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.0f) << "without limits too";
    EXPECT_GT(view.GetTotalDeviceSize().cx, 0);
}

} // namespace kvx::test::ChartViewUpdatesTest
