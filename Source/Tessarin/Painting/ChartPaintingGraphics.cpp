// A chart's graphics set-up: a canvas prepared in inches for the screen, a printed page or a
// published page.

#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Painting/ChartPainting.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTBookView.h"

#include <algorithm>
#include <cmath>

namespace kvx {

using zt::gfx::Canvas;
using zt::gfx::CombineMode;
using zt::gfx::RectF;
using zt::gfx::SmoothingMode;

namespace {

/// Scales at or below this place the page at scale 1: nothing can be drawn that small.
constexpr double kSmallestPlacementScale = 1e-6;

/// A scale usable for placing a page: finite and above the smallest; else 1.
double placementScale(double scale)
{
    return std::isfinite(scale) && scale > kSmallestPlacementScale ? scale : 1.0;
}

/// Whether the publishing run places pages on paper (it does not for viewer documents, HTML,
/// online services, or PDF pages without background).
bool publishPlacesPages(IZTPubAdvancedDataInterface *data)
{
    if (!data)
        return false;
    const EIPTarget target = data->GetTarget();
    if (target == iptViewerDocument || target == iptHtml || target == iptOnlineService)
        return false;
    return !(target == iptPdf && data->IsNoPageBackground());
}

} // namespace

zt::gfx::Canvas *CChartPainting::PrepareBufferBitmap(Canvas &graphics, zt::gfx::GdiDc *dc,
                                                     CViewInfo *viewInfo)
{
    InitGraphics(graphics, dc, viewInfo);
    return &graphics;
}

void CChartPainting::InitGraphics(Canvas &graphics, zt::gfx::GdiDc *dc, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    const CDPoint origin = self.FreeObjectHost().Geometry().GetOrigin();
    graphics.setPageUnit(zt::gfx::PageUnit::Inch);
    graphics.setWorldTransform(zt::gfx::Matrix::translation(-origin.x, -origin.y));
    graphics.setSmoothing(m_defaultSmoothingMode);

    CPrintInfo *printInfo = viewInfo ? viewInfo->GetPrintInfo() : nullptr;
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    const bool placement = (dc && printInfo) || publishPlacesPages(data);
    const CDSize chart = painted().Geometry().GetSizeWithoutViewMargins(false);

    if (!placement) {
        // PDF pages without placement: keep the drawing within 32000 device pixels.
        if (data && data->GetTarget() == iptPdf) {
            const double limit = 32000.0 / std::max(graphics.dpiX(), graphics.dpiY());
            if ((limit < chart.cx || limit < chart.cy) && chart.cx > 0 && chart.cy > 0)
                graphics.setPageScale(std::min(limit / chart.cx, limit / chart.cy));
        }
        return;
    }

    // The page of this source the book draws now, else the print job's page.
    int index = 0;
    if (IZTBookView *book = viewInfo ? viewInfo->GetBookView() : nullptr)
        index = book->GetElementPage();
    else if (viewInfo && printInfo && printInfo->m_nCurPage > 0)
        index = int(printInfo->m_nCurPage) - 1;

    CZTPrintInfo *info = GetZTPrintInfo(false);
    if (!info)
        return;
    const CDSize real = info->GetRealPrintSize();
    // A page grid counts at least one page each way, whatever the record says.
    const int across = std::max(1, info->m_pagesAcross);
    const int down = std::max(1, info->m_pagesDown);
    const int row = info->m_overThenDown ? index / across : index % down;
    const int column = info->m_overThenDown ? index % across : index / down;

    float leftOffset = float(std::max(0.0, info->m_margins.left - info->m_minMargins.left));
    float topOffset = float(std::max(0.0, info->m_margins.top - info->m_minMargins.top));

    if (info->m_splitMode == CZTPrintInfo::smOnePage) {
        CDSize available = real;
        available.cy -= (GetPbTitleHeight() + GetPbTitleGap()) +
                        (GetPbHeaderHeight() + GetHeaderHeightAbove()) +
                        (GetPbFooterHeight() + GetFooterHeightBelow());
        const double top =
            GetPbTitleHeight() + GetPbTitleGap() + GetPbHeaderHeight() + GetHeaderHeightAbove();
        double scale = 1.0;
        if (data) {
            std::int64_t id = 0;
            self.FreeObjectHost().GetSubchartId(&id);
            scale = placementScale(data->GetSubChartScale(id, available));
        }
        const double pageScale = graphics.pageScale();
        const double dy = (available.cy - chart.cy * scale) * 0.5;
        const double dx = (available.cx - chart.cx * scale) * 0.5;
        if (dx < 0 || dy < 0) {
            graphics.setClip(
                RectF{0, top, available.cx + 2 * origin.x, available.cy + 2 * origin.y},
                CombineMode::Intersect);
            if (viewInfo)
                viewInfo->m_clipped = true;
        }
        if (dy > 0)
            topOffset += float(dy);
        leftOffset += float(dx); // also when negative: a wide chart is cut on both sides
        graphics.prependTranslation(leftOffset / scale, (topOffset + top) / scale);
        graphics.setPageScale(scale * pageScale);
        return;
    }
    if (info->m_splitMode != CZTPrintInfo::smScaled &&
        info->m_splitMode != CZTPrintInfo::smFitToPages)
        return;

    const CDSize total(across * real.cx, down * real.cy);
    const double overlap = info->m_overlap;
    bool centreH = info->m_centerHorizontally;
    bool centreV = info->m_centerVertically;
    float scale = 1.0f;
    if (info->m_splitMode == CZTPrintInfo::smFitToPages) {
        if (chart.cx > kSmallestPlacementScale && chart.cy > kSmallestPlacementScale) {
            const double sx = (total.cx - (across - 1) * overlap) / chart.cx;
            const double sy = (total.cy - (down - 1) * overlap) / chart.cy;
            scale = float(placementScale(std::min(sx, sy)));
            if (sy <= sx)
                centreV = false;
            else
                centreH = false;
        }
    } else {
        scale = float(placementScale(info->m_scale));
    }
    const CDSize pagePart(real.cx / scale, real.cy / scale);
    const CDSize step((real.cx - overlap) / scale, (real.cy - overlap) / scale);
    double offsetX =
        centreH ? std::max(0.0, (total.cx - scale * chart.cx - (across - 1) * overlap) * 0.5) : 0.0;
    double offsetY =
        centreV ? std::max(0.0, (total.cy - scale * chart.cy - (down - 1) * overlap) * 0.5) : 0.0;
    offsetX += leftOffset;
    offsetY += topOffset;
    if (printInfo && printInfo->m_bPreview) {
        const double r = std::min(info->m_printerResolution.cx / graphics.dpiX(),
                                  info->m_printerResolution.cy / graphics.dpiY());
        if (std::isfinite(r) && r > 0) {
            scale = float(scale * r);
            offsetX *= r;
            offsetY *= r;
            leftOffset = float(leftOffset * r);
            topOffset = float(topOffset * r);
        }
    }
    graphics.setClip(RectF{origin.x + leftOffset, origin.y + topOffset, scale * pagePart.cx,
                           scale * pagePart.cy},
                     CombineMode::Intersect);
    graphics.prependTranslation(-column * step.cx + offsetX / scale,
                                -row * step.cy + offsetY / scale);
    graphics.setPageScale(scale);
}

} // namespace kvx
