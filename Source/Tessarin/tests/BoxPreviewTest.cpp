// A box drawn as a preview of its design: the fit of its drawing into an area (proportions
// kept, centred where the area is wider or taller, in the device's logical pixels), no fit
// for a drawing or an area of no size, and the device context's state left as it was.

#include "ChartTestSupport.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxPreview.h"
#include "Tessarin/Boxes/ZTBoxPreviewFit.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxPreviewTest {

using zt::platform::Point;
using zt::platform::Rect;
using zt::platform::Size;

TEST(BoxPreview, TheDrawingFitsTheAreaCentredWithItsProportionsKept)
{
    struct Case
    {
        const char *name;
        CDRect drawing;
        double dpiX, dpiY;
        Rect area;
        Size window, viewport;
        Point origin;
    };
    const Case cases[] = {
        // 192 x 96 pixels into a wide area: as high as the area, equal margins left and right.
        {"wider area", {0.0, 0.0, 2.0, 1.0}, 96, 96, {10, 20, 410, 120}, {192, 96}, {200, 100},
         {110, 20}},
        // Into a tall area: as wide as the area, equal margins above and below.
        {"taller area", {0.0, 0.0, 2.0, 1.0}, 96, 96, {0, 0, 100, 400}, {192, 96}, {100, 50},
         {0, 175}},
        // The same proportions: the whole area, no margins.
        {"same proportions", {0.5, 0.5, 2.5, 1.5}, 96, 96, {0, 0, 384, 192}, {192, 96},
         {384, 192}, {0, 0}},
        // Each direction in its own resolution.
        {"own resolutions", {0.0, 0.0, 1.01, 1.0}, 100, 50, {0, 0, 202, 100}, {101, 50},
         {202, 100}, {0, 0}},
        // The extents are truncated: 1.5 pixels high is one.
        {"truncated", {0.0, 0.0, 1.0, 1.5 / 96.0}, 96, 96, {0, 0, 96, 10}, {96, 1}, {96, 1},
         {0, 4}},
        // A drawing starting left of its place keeps its size.
        {"negative left", {-0.25, 0.0, 1.75, 1.0}, 96, 96, {0, 0, 192, 96}, {192, 96},
         {192, 96}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CZTBoxPreviewFit fit(c.drawing, c.dpiX, c.dpiY, c.area);
        ASSERT_EQ(fit.GetFit(), CZTBoxPreviewFit::EFit::Fitted);
        EXPECT_EQ(fit.GetWindowExt(), c.window);
        EXPECT_EQ(fit.GetViewportExt(), c.viewport);
        EXPECT_EQ(fit.GetViewportOrg(), c.origin);
        // The viewport never leaves the area.
        EXPECT_LE(fit.GetViewportOrg().x + fit.GetViewportExt().cx, c.area.right);
        EXPECT_LE(fit.GetViewportOrg().y + fit.GetViewportExt().cy, c.area.bottom);
    }
}

TEST(BoxPreview, ADrawingOrAreaOfNoSizeHasNoFit)
{
    struct Case
    {
        const char *name;
        CDRect drawing;
        Rect area;
    };
    const Case cases[] = {
        {"empty drawing", {}, {0, 0, 100, 100}},
        {"drawing of no width", {1.0, 0.0, 1.0, 1.0}, {0, 0, 100, 100}},
        {"drawing under a pixel high", {0.0, 0.0, 1.0, 0.005}, {0, 0, 100, 100}},
        {"area of no width", {0.0, 0.0, 1.0, 1.0}, {50, 0, 50, 100}},
        {"area of no height", {0.0, 0.0, 1.0, 1.0}, {0, 30, 100, 30}},
        {"area turned inside out", {0.0, 0.0, 1.0, 1.0}, {100, 100, 0, 0}},
        {"viewport scaled to nothing", {0.0, 0.0, 10.0, 0.05}, {0, 0, 10, 100}},
    };
    for (const Case &c : cases) {
        const CZTBoxPreviewFit fit(c.drawing, 96, 96, c.area);
        EXPECT_EQ(fit.GetFit(), CZTBoxPreviewFit::EFit::NothingToDraw) << c.name;
    }
}

TEST(BoxPreview, NothingToDrawLeavesTheContextAndTheBoxAsTheyWere)
{
    CGeneratedChart org(8, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetHead();

    zt::gfx::RecordingCanvas canvas(96, 96, 400, 300);
    zt::gfx::GdiDc dc(canvas);
    dc.setMapMode(zt::gfx::GdiDc::MmIsotropic);
    ASSERT_TRUE(dc.setWindowExt({3, 4}));
    ASSERT_TRUE(dc.setViewportExt({6, 8}));
    dc.setViewportOrg({5, 7});
    const CDPoint place = box->GetPosition();
    const int saveDepth = canvas.saveDepth();

    const Rect areas[] = {{0, 0, 0, 0}, {0, 0, 200, 0}, {10, 10, 200, 100}};
    for (const Rect &area : areas) {
        const CDRect drawing = box->GetDrawRect();
        const CZTBoxPreviewFit fit(drawing, 96, 96, area);
        const CZTBoxPreview::EPreview expected = fit.GetFit() == CZTBoxPreviewFit::EFit::Fitted
                                                     ? CZTBoxPreview::EPreview::Drawn
                                                     : CZTBoxPreview::EPreview::NothingToDraw;
        EXPECT_EQ(CZTBoxPreview::DrawPreview(dc, area, *box), expected);
        EXPECT_EQ(dc.mapMode(), zt::gfx::GdiDc::MmIsotropic);
        EXPECT_EQ(dc.windowExt(), (Size{3, 4}));
        EXPECT_EQ(dc.viewportExt(), (Size{6, 8}));
        Point origin{0, 0};
        dc.lpToDp(&origin, 1);
        EXPECT_EQ(origin, (Point{5, 7}));
        EXPECT_EQ(canvas.saveDepth(), saveDepth);
        if (expected == CZTBoxPreview::EPreview::NothingToDraw) {
            EXPECT_EQ(box->GetPosition(), place) << "the box is not moved for nothing";
        }
    }
    EXPECT_EQ(CZTBoxPreview::DrawPreview(dc, {0, 0, 0, 0}, *box),
              CZTBoxPreview::EPreview::NothingToDraw);
}

} // namespace kvx::test::BoxPreviewTest
