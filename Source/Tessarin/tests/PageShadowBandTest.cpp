// A view paints the page's shadow, a band along the right and bottom edges outside the page,
// only where its clip can show some of it: for every clip of a table (inside the page, over
// each band, over the corner, beside the page above the band) a clip over a band shows the
// shadow's grey as a paint of everything does there, and one where the band cannot show holds
// that paint's pixels.

#include "BoxSizingSupport.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kvx::test::PageShadowBandTest {

/// Pixels an inch of the rasters.
constexpr double perInch = 48.0;

/// The chart painted with a clip over `clip` (in inches), and where the clip lies in the
/// raster's pixels.
QImage paintClipped(CTessarin &chart, const CDRect &clip, const QSize &pixels,
                    zt::gfx::RectF *clipPixels = nullptr)
{
    QImage raster(pixels, QImage::Format_ARGB32_Premultiplied);
    raster.setDotsPerMeterX(1890);
    raster.setDotsPerMeterY(1890);
    raster.fill(Qt::white);
    zt::gfx::QtCanvas canvas(raster);
    chart.InitGraphics(canvas, nullptr, nullptr);
    if (clipPixels)
        *clipPixels = canvas.deviceTransform().mapRect(
            {clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top});
    CViewInfo view(1.0);
    view.SetClipRect(clip);
    chart.Render(&canvas, &view);
    return raster;
}

TEST(PageShadowBand, AClipPaintsTheShadowBandWhereItShowsAndNowhereElse)
{
    boxsizing::CSizedOrganisation sized(40);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(1.2, 0.6)));
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_TRUE(chart.GetAttributes().m_needShadow);
    const CDRect page = chart.Geometry().GetBackgroundRect(false);
    ASSERT_GT(page.left, -1e-9);
    ASSERT_GT(page.top, -1e-9);
    const double depth = std::min(page.Width(), page.Height()) / 100.0;
    ASSERT_GT(depth * perInch, 2.0) << "the band is a few pixels deep";
    // The raster holds the page, its bands and the view's margin before the page.
    const QSize pixels(int(std::ceil((page.right + 3 * depth) * perInch)) + 256,
                       int(std::ceil((page.bottom + 3 * depth) * perInch)) + 256);
    const CDRect everything(page.left - 10, page.top - 10, page.right + 10, page.bottom + 10);
    const QImage reference = paintClipped(chart, everything, pixels);
    struct SRow
    {
        const char *what;
        CDRect clip;
        bool showsBand;
    };
    const double inset = std::min(page.Width(), page.Height()) / 4;
    const SRow rows[] = {
        {"inside the page",
         CDRect(page.left + inset, page.top + inset, page.right - inset, page.bottom - inset),
         false},
        {"over the right band",
         CDRect(page.right - inset, page.top + inset, page.right + 3 * depth, page.bottom - inset),
         true},
        {"over the bottom band",
         CDRect(page.left + inset, page.bottom - inset, page.right - inset, page.bottom + 3 * depth),
         true},
        {"over the corner",
         CDRect(page.right - inset, page.bottom - inset, page.right + 3 * depth,
                page.bottom + 3 * depth),
         true},
        {"beside the page, above the band",
         CDRect(page.right + depth / 4, page.top - 2 * depth, page.right + 3 * depth,
                page.top + depth / 4),
         false},
    };
    const QRgb grey = qRgb(64, 64, 64);
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        zt::gfx::RectF at;
        const QImage clipped = paintClipped(chart, row.clip, pixels, &at);
        // The clip's pixels, less two at each edge (the clip's own smoothing).
        const int x0 = std::max(0, int(std::ceil(at.x)) + 2);
        const int y0 = std::max(0, int(std::ceil(at.y)) + 2);
        const int x1 = std::min(pixels.width(), int(std::floor(at.right())) - 2);
        const int y1 = std::min(pixels.height(), int(std::floor(at.bottom())) - 2);
        ASSERT_TRUE(x1 > x0 && y1 > y0);
        int differing = 0;
        bool greySeen = false, greyPainted = false;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                differing += clipped.pixel(x, y) != reference.pixel(x, y);
                greySeen = greySeen || reference.pixel(x, y) == grey;
                greyPainted = greyPainted || clipped.pixel(x, y) == grey;
            }
        EXPECT_EQ(greySeen, row.showsBand) << "the whole paint's band inside the clip";
        EXPECT_EQ(greyPainted, row.showsBand) << "the clipped paint's band";
        // Where the band cannot show the clip holds the whole paint's pixels (over a band the
        // page's smoothed edge takes the clip's shapes into its coverage).
        if (!row.showsBand) {
            EXPECT_EQ(differing, 0) << "pixels inside the clip differ from the whole paint's";
        }
    }
}

} // namespace kvx::test::PageShadowBandTest
