// A chart's page lines: the dotted frames of the header, title and footer areas and the
// lines where the print run's pages divide the chart, drawn on the screen only. The page
// division is the one the printed pages are placed by (InitGraphics for the first page),
// without the margin offsets: an overlapping boundary shows as two lines, the end of one
// page and the start of the next.

#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Drawing/GdiLines.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Painting/ChartPainting.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

using zt::gfx::Canvas;
using zt::gfx::Pen;
using zt::gfx::RectF;

namespace {

/// Charts larger than this (inches, either side) are drawn with the canvas's own lines: GDI
/// coordinates of such charts would overflow at high zooms.
constexpr double kLargestGdiChart = 100.0;
/// Scales at or below this place the page at scale 1, as for the printed pages.
constexpr double kSmallestPageScale = 1e-6;

double pageLinesScale(double scale)
{
    return std::isfinite(scale) && scale > kSmallestPageScale ? scale : 1.0;
}

/// How the print run divides the chart: the part of the chart on one page, the overlap,
/// the scale, the centring offsets and the page grid.
struct SPageDivision
{
    CDSize pagePart;
    double overlap = 0.0;
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int across = 1;
    int down = 1;
};

/// The division of `info` for a chart of `chart` (without print margins); false when the
/// run does not divide the chart (one-page mode, or a page without room).
bool pageLinesDivision(const CZTPrintInfo &info, const CDSize &chart, SPageDivision &out)
{
    if (info.m_splitMode != CZTPrintInfo::smScaled &&
        info.m_splitMode != CZTPrintInfo::smFitToPages)
        return false;
    const CDSize real = info.GetRealPrintSize();
    if (!(real.cx > 0) || !(real.cy > 0) || !std::isfinite(real.cx) || !std::isfinite(real.cy))
        return false; // a page of no size divides nothing
    out.across = std::clamp(info.m_pagesAcross, 1, CZTPrintInfo::MaxPagesPerSide);
    out.down = std::clamp(info.m_pagesDown, 1, CZTPrintInfo::MaxPagesPerSide);
    out.overlap = std::isfinite(info.m_overlap) ? info.m_overlap : 0.0;
    const CDSize total(out.across * real.cx, out.down * real.cy);
    bool centreH = info.m_centerHorizontally;
    bool centreV = info.m_centerVertically;
    double scale = 1.0;
    if (info.m_splitMode == CZTPrintInfo::smFitToPages) {
        if (chart.cx > kSmallestPageScale && chart.cy > kSmallestPageScale) {
            const double sx = (total.cx - (out.across - 1) * out.overlap) / chart.cx;
            const double sy = (total.cy - (out.down - 1) * out.overlap) / chart.cy;
            scale = pageLinesScale(std::min(sx, sy));
            if (sy <= sx)
                centreV = false;
            else
                centreH = false;
        }
    } else {
        scale = pageLinesScale(info.m_scale);
    }
    // The printed pages compute in single precision; so do the lines that show them.
    scale = double(float(scale));
    out.scale = scale;
    out.pagePart = CDSize(real.cx / scale, real.cy / scale);
    out.offsetX =
        centreH
            ? std::max(0.0, (total.cx - scale * chart.cx - (out.across - 1) * out.overlap) * 0.5)
            : 0.0;
    out.offsetY =
        centreV ? std::max(0.0, (total.cy - scale * chart.cy - (out.down - 1) * out.overlap) * 0.5)
                : 0.0;
    return true;
}

/// Draws with GDI (clipped to the window) or, for large charts, with the canvas's lines.
class CPageLinePainter
{
public:
    CPageLinePainter(Canvas *graphics, const CViewInfo *viewInfo, bool large)
        : m_graphics(graphics)
        , m_large(large)
    {
        m_pen.width = 0; // one device pixel
        m_pen.color = zt::gfx::Color::fromArgb(255, 0, 0, 0);
        m_pen.dash = zt::gfx::DashStyle::Dot;
        if (const zt::platform::Rect *client = viewInfo ? viewInfo->GetClientRect() : nullptr) {
            m_clip = {client->left - 2, client->top - 2, client->right + 2, client->bottom + 2};
            m_hasClip = true;
        }
    }

    void line(double x1, double y1, double x2, double y2) const
    {
        if (m_large)
            m_graphics->drawLine(m_pen, {x1, y1}, {x2, y2});
        else
            CGdiLines::DrawGDILine(m_graphics, m_pen, CDPoint(x1, y1), CDPoint(x2, y2),
                                   m_hasClip ? &m_clip : nullptr);
    }
    void rectangle(const CDRect &r) const
    {
        if (m_large)
            m_graphics->drawRectangle(m_pen, RectF{r.left, r.top, r.Width(), r.Height()});
        else
            CGdiLines::DrawGDIRectangle(m_graphics, m_pen, r, m_hasClip ? &m_clip : nullptr);
    }

private:
    Canvas *m_graphics;
    bool m_large;
    Pen m_pen;
    zt::platform::Rect m_clip{};
    bool m_hasClip = false;
};

} // namespace

CDRect CChartPainting::GetPrintArea()
{
    IElementHost &self = chart();
    CZTPrintInfo *info = GetZTPrintInfo(false);
    if (!info)
        return {};
    const CDSize viewMargin = self.FreeObjectHost().Geometry().GetViewMargin();
    const CDPoint pageMargin = painted().Geometry().GetLeftTopPageMargin();
    const double left = viewMargin.cx + info->m_margins.left - pageMargin.x;
    const double top = viewMargin.cy + info->m_margins.top - pageMargin.y;
    const CDSize size = self.FreeObjectHost().Geometry().GetSizeWithoutPrintMargins();
    return {left, top, left + size.cx, top + size.cy};
}

void CChartPainting::DrawPageLines(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (!graphics)
        return;
    if (viewInfo && (viewInfo->IsDCMetafile() || viewInfo->IsPrinting()))
        return;
    if (!chart().Settings().IsShowPageLines() && !(viewInfo && viewInfo->IsMasterPageOnly()))
        return;
    CSmoothingModeGuard smoothing(graphics, m_highQualitySmoothingMode);
    const CDRect chart = self.FreeObjectHost().Geometry().GetChartRect(false);
    const CPageLinePainter draw(
        graphics, viewInfo, chart.Width() > kLargestGdiChart || chart.Height() > kLargestGdiChart);

    // The header, title and footer areas.
    const CDRect title = self.Items().GetTitle(sttTitle)->GetRect();
    draw.rectangle(CDRect(chart.left, chart.top, chart.right, title.bottom));
    draw.line(title.left, title.top, title.right, title.top);
    const CDRect headerLeft = painted().Items().GetHeader(0)->GetRect();
    const CDRect headerRight = painted().Items().GetHeader(2)->GetRect();
    draw.line(headerLeft.right, headerLeft.top, headerLeft.right, headerLeft.bottom);
    draw.line(headerRight.left, headerRight.top, headerRight.left, headerRight.bottom);
    const CDRect footerLeft = painted().Items().GetHeader(3)->GetRect();
    const CDRect footerRight = painted().Items().GetHeader(5)->GetRect();
    draw.rectangle(CDRect(chart.left, footerLeft.top, chart.right, chart.bottom));
    draw.line(footerLeft.right, footerLeft.top, footerLeft.right, footerLeft.bottom);
    draw.line(footerRight.left, footerRight.top, footerRight.left, footerRight.bottom);

    // The page divisions.
    CZTPrintInfo *info = GetZTPrintInfo(false);
    SPageDivision division;
    if (!info ||
        !pageLinesDivision(*info, self.FreeObjectHost().Geometry().GetSizeWithoutPrintMargins(),
                           division))
        return;
    const CDRect area = GetPrintArea();
    draw.rectangle(area);
    const double overlap = division.overlap / division.scale;
    double x = area.left - division.offsetX / division.scale;
    for (int i = 1; i < division.across; ++i) {
        x += division.pagePart.cx;
        draw.line(x, area.top, x, area.bottom);
        if (division.overlap != 0) {
            x -= overlap;
            draw.line(x, area.top, x, area.bottom);
        }
    }
    double y = area.top - division.offsetY / division.scale;
    for (int j = 1; j < division.down; ++j) {
        y += division.pagePart.cy;
        draw.line(area.left, y, area.right, y);
        if (division.overlap != 0) {
            y -= overlap;
            draw.line(area.left, y, area.right, y);
        }
    }
}

} // namespace kvx
