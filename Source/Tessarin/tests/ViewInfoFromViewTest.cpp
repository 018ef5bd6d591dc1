// A drawing pass made for a chart view: its zoom by the view's zoom mode, the view's selection
// and master-page mode, and pixel sizes converted by the view once per pixel size.

#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTViewFace.h"

#include <gtest/gtest.h>

namespace kvx::test::ViewInfoFromViewTest {

/// A view at a zoom level and a pan zoom, converting pixels at 100 per inch of the chart
/// (before its zoom), and counting its conversions.
class CCountingView final : public IZTViewFace
{
public:
    CZTView *GetZTView() override { return nullptr; }
    int GetZoomMode() override { return zoomMode; }
    double GetPanViewZoom() override { return panZoom; }
    double GetZoomLevel() override { return zoomLevel; }
    CZTSelection *GetSelection() override { return selection; }
    bool IsMasterPageMode() override { return masterPage; }
    CDSize DPtoABS(int cx, int cy) override
    {
        ++conversions;
        const double zoom = zoomMode == PanZoomMode ? panZoom : zoomLevel;
        return {cx / (100.0 * zoom), cy / (100.0 * zoom)};
    }

    int zoomMode = 0;
    double panZoom = 0.25;
    double zoomLevel = 2.0;
    CZTSelection *selection = nullptr;
    bool masterPage = false;
    int conversions = 0;
};

/// A selection of nothing.
class CNoSelection final : public CZTSelection
{
public:
    using CZTSelection::IsSelect;
    bool IsSelect(const CZTElement *) const override { return false; }
};

TEST(ViewInfoFromView, TheZoomFollowsTheViewsZoomMode)
{
    struct Case
    {
        int zoomMode;
        bool masterPage;
        bool panMode;
        double zoom;
    };
    const Case cases[] = {
        {0, false, false, 2.0},
        {IZTViewFace::PanZoomMode, true, true, 0.25},
        {2, true, false, 2.0},
    };
    CNoSelection selection;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoomMode);
        CCountingView view;
        view.zoomMode = c.zoomMode;
        view.masterPage = c.masterPage;
        view.selection = &selection;
        const CViewInfo info(view);
        EXPECT_EQ(info.IsPanMode(), c.panMode);
        EXPECT_DOUBLE_EQ(info.GetViewZoom(), c.zoom);
        EXPECT_EQ(info.IsMasterPageOnly(), c.masterPage);
        EXPECT_EQ(info.GetSelection(), &selection);
        EXPECT_EQ(info.GetRenderLayer(), zrlBoxes);
        EXPECT_TRUE(info.IsDrawComments());
        // Small at the view's zoom: 0.15 inch is 0.3 on the screen at 2, 0.0375 at a quarter.
        EXPECT_EQ(info.IsSmallBox(CDRect(0, 0, 0.15, 0.15)), c.zoom < 1);
    }
}

TEST(ViewInfoFromView, PixelSizesAreConvertedByTheViewOncePerSize)
{
    CCountingView view;
    const CViewInfo info(view);
    const CDSize first = info.GetABSSize(8, 4);
    EXPECT_DOUBLE_EQ(first.cx, 0.04);
    EXPECT_DOUBLE_EQ(first.cy, 0.02);
    EXPECT_EQ(info.GetABSSize(8, 4), first);
    EXPECT_EQ(view.conversions, 1) << "the same pixels are answered from the last conversion";
    const CDSize other = info.GetABSSize(20, 20);
    EXPECT_DOUBLE_EQ(other.cx, 0.1);
    EXPECT_EQ(view.conversions, 2);
    info.GetABSSize(8, 4);
    EXPECT_EQ(view.conversions, 3) << "only the last size is kept";
}

} // namespace kvx::test::ViewInfoFromViewTest
