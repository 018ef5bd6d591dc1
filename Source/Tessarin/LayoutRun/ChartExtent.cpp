// The chart's size rules: frame, minimum margins, root placement, page fitting, band
// removal, view margins and space removal.

#include "Tessarin/LayoutRun/ChartExtent.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// Whether `margin` / `length` is below the minimum ratio; a ratio that is not a number or
/// is infinite is not.
bool extentBelowMinimumRatio(double margin, double length)
{
    const double ratio = margin / length;
    return std::isfinite(ratio) && ratio < CChartExtent::minimumMarginRatio;
}

/// ceil(value - tolerance) as a page count; 0 for a value that is not finite or not positive.
int extentPageCount(double value)
{
    const double pages = std::ceil(value - CChartExtent::tolerance);
    if (!std::isfinite(pages) || pages < 1.0)
        return 0;
    return pages > 1e6 ? 1000000 : static_cast<int>(pages);
}

} // namespace

void CChartExtent::ApplyFrame(SChartGeometry &g, double borderWidth, const CDRect *shadowed)
{
    if (!(borderWidth > tolerance))
        return;
    const double d = frameFactor * borderWidth;
    g.pageMargins.left += d;
    g.pageMargins.top += d;
    g.pageMargins.right += d;
    g.pageMargins.bottom += d;
    if (shadowed) {
        const CDRect &r = *shadowed;
        if (r.left < -tolerance)
            g.pageMargins.left += -r.left;
        if (g.size.cx + tolerance < r.right)
            g.pageMargins.right += r.right - g.size.cx;
        if (r.top < -tolerance)
            g.pageMargins.top += -r.top;
        if (g.size.cy + tolerance < r.bottom)
            g.pageMargins.bottom += r.bottom - g.size.cy;
    }
    g.size.cx += 2 * d;
    g.size.cy += 2 * d;
    g.reservedWidth += d;
    g.reservedHeight += d;
    g.innerMargins = CDRect(d, d, d, d);
    g.pending.x += d;
    g.pending.y += d;
}

void CChartExtent::ApplyMinimumMargins(SChartGeometry &g)
{
    const double w = g.size.cx, h = g.size.cy;
    const CDRect &pm = g.pageMargins;
    // The top margin is left as it is: the title band sits there.
    const double left = extentBelowMinimumRatio(pm.left, w) ? w * minimumMarginRatio - pm.left : 0;
    const double right =
        extentBelowMinimumRatio(pm.right, w) ? w * minimumMarginRatio - pm.right : 0;
    const double bottom =
        extentBelowMinimumRatio(pm.bottom, h) ? h * minimumMarginRatio - pm.bottom : 0;
    g.size.cx += left + right;
    g.size.cy += bottom;
    g.reservedWidth += right;
    g.reservedHeight += bottom;
    g.innerMargins.left += left;
    g.innerMargins.right += right;
    g.innerMargins.bottom += bottom;
    if (left > tolerance)
        g.pending.x += left;
}

void CChartExtent::WidenForComments(CDRect &content, const CDRect &core, bool horizontal,
                                    bool vertical)
{
    const double dw = horizontal ? content.Width() - core.Width() : 0.0;
    const double dh = vertical ? content.Height() - core.Height() : 0.0;
    content.left -= dw;
    content.bottom += dh;
}

CDPoint CChartExtent::StoredOffsetShift(const CDPoint &stored, const CDPoint &root,
                                        bool horizontal, bool vertical)
{
    const double dx = stored.x > tolerance && !horizontal ? std::max(0.0, stored.x - root.x) : 0;
    const double dy = stored.y > tolerance && !vertical ? std::max(0.0, stored.y - root.y) : 0;
    return CDPoint(dx, dy);
}

bool CChartExtent::GrowToContent(SChartGeometry &g, const CDRect &content)
{
    bool grew = false;
    if (g.size.cy - g.reservedHeight < content.bottom) {
        g.size.cy += content.bottom - (g.size.cy - g.reservedHeight);
        grew = true;
    }
    if (g.size.cx - g.reservedWidth < content.right) {
        g.size.cx += content.right - (g.size.cx - g.reservedWidth);
        grew = true;
    }
    return grew;
}

bool CChartExtent::FitToPages(SChartGeometry &g, const SPageFit &page)
{
    const CDSize withMargins = g.SizeWithMargins();
    const CDRect &ps = page.margins;
    const double w = withMargins.cx - (ps.left + ps.right);
    const double h = withMargins.cy - (ps.top + ps.bottom);
    const double pw = page.paper.cx - (ps.left + ps.right);
    const double ph = page.paper.cy - (ps.top + ps.bottom);
    const double ov = page.overlap ? pageOverlap : 0.0;
    // A chart or a printable page without size cannot be divided into pages: it stays on one
    // page as it is.
    if (!(w > tolerance) || !(h > tolerance) || !(pw - ov > tolerance) || !(ph - ov > tolerance))
        return false;
    const CDRect &pm = g.pageMargins;
    const double xm = pm.left + pm.right - ps.left - ps.right;
    const double ym = pm.top + pm.bottom - ps.top - ps.bottom;

    if (!page.fitToPages) {
        const int kx = extentPageCount((w - ov) / (pw - ov));
        const int ky = extentPageCount((h - ov) / (ph - ov));
        if (kx < 1 || ky < 1)
            return false;
        g.size.cx = (pw - ov) * kx + ov - xm;
        g.size.cy = (ph - ov) * ky + ov - ym;
        return true;
    }

    int nx = page.pagesAcross, ny = page.pagesDown;
    if (nx < 1 || ny < 1)
        return false;
    const double r0 = w / h;
    double wp = nx * pw, hp = ny * ph;
    const double fx = wp / w, fy = hp / h;
    double s = 1.0;
    if (fy > fx) {
        s = (wp - (nx - 1) * ov) / w;
        ny = extentPageCount(fx * h / ph);
    } else if (fy < fx) {
        s = (hp - (ny - 1) * ov) / h;
        nx = extentPageCount(fy * w / pw);
    }
    if (nx < 1 || ny < 1 || !(s > tolerance))
        return false;
    wp = nx * pw;
    hp = ny * ph;
    const double r = wp / hp;
    if (r - r0 < -tolerance) {
        g.size.cy = (hp - (ny - 1) * ov) / s - ym;
        return true;
    }
    if (r - r0 > tolerance) {
        g.size.cx = (wp - (nx - 1) * ov) / s - xm;
        return true;
    }
    return false;
}

CDPoint CChartExtent::CentringShift(const CDSize &size, const CDRect &core, double headerBand,
                                    double footerBand, bool horizontal, bool vertical)
{
    const double dx = horizontal ? (size.cx - core.Width()) * 0.5 - core.left : 0.0;
    const double dy =
        vertical ? ((size.cy - headerBand - footerBand) - core.Height()) * 0.5 + headerBand -
                       core.top
                 : 0.0;
    return CDPoint(dx, dy);
}

void CChartExtent::BandCut(double height, double headerBand, double footerBand,
                           const CDRect &anchored, const CDRect &free, double &top,
                           double &bottom)
{
    top = headerBand;
    bottom = footerBand;
    for (const CDRect *rect : {&anchored, &free}) {
        if (rect->IsNull())
            continue;
        top = std::min(top, rect->top);
        bottom = std::min(bottom, height - rect->bottom);
    }
    top = std::max(top, 0.0);
    bottom = std::max(bottom, 0.0);
}

CDSize CChartExtent::ViewMargin(const CDSize &size)
{
    return CDSize(viewMarginRatio * size.cx, viewMarginRatio * size.cy);
}

CDPoint CChartExtent::RemoveSpaces(SChartGeometry &g, CDRect r, double minWidth,
                                   double headerBand, double footerBand, bool &moved)
{
    // The width sets the allowance on all four sides.
    const double allowance = r.Width() * spaceAllowanceRatio;
    r.InflateRect(allowance, allowance);
    if (r.Width() < minWidth) {
        r.left -= minWidth / 2;
        r.right += minWidth / 2;
    }
    CDPoint shift;
    moved = false;
    if (r.left > 0 && r.right < g.size.cx) {
        const double cut = std::min(r.left, g.size.cx - r.right);
        shift.x = -cut;
        g.size.cx -= 2 * cut;
        moved = true;
    }
    if (r.Height() + headerBand + footerBand < g.size.cy) {
        shift.y = headerBand - r.top;
        g.size.cy = r.Height() + headerBand + footerBand;
        moved = true;
    }
    return shift;
}

} // namespace kvx
