// CChartTitleLayout: the title, header and footer steps of a layout.

#include "Tessarin/Chart/ChartTitleLayout.h"

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTTitle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {

namespace {

constexpr double titleScaleEps = 1e-6;
/// A hit-test rectangle is never lower than this.
constexpr double titleMinHitHeight = 0.1;
/// Nor is a left or right item's narrower than this.
constexpr double titleMinSideHitWidth = 0.2;

/// The chart's size, divided by a uniform scale that differs from 1.
CDSize titleAreaSize(const CDSize &size, bool scaled, double scale)
{
    if (scaled && std::fabs(scale - 1.0) > titleScaleEps && scale > titleScaleEps)
        return CDSize(size.cx / scale, size.cy / scale);
    return size;
}

/// Where a right item's hit-test rectangle starts: at the item, or 0.2 inch from the right
/// edge when the item is narrower, never left of the chart.
double rightHitStart(double width, double itemWidth)
{
    const double start = width - itemWidth;
    if (width - start < titleMinSideHitWidth)
        return std::max(width - titleMinSideHitWidth, 0.0);
    return start;
}

} // namespace

double CChartTitleLayout::GetFooterHeight(bool masterPageHeights) const
{
    double height = 0.0;
    for (int item = 3; item < 6; ++item) {
        const CZTHeader &footer = m_chart.m_items.m_headers[static_cast<std::size_t>(item)];
        height = std::max(height, masterPageHeights ? footer.GetMPHeight() : footer.GetHeight());
    }
    return height;
}

double CChartTitleLayout::TitlesLayout(bool masterPageMode, bool singlePass)
{
    // The side items are measured before the centre one, which takes what they leave.
    static constexpr int order[] = {sttTitle,      sttLeftHeader,  sttRightHeader, sttCenterHeader,
                                    sttLeftFooter, sttRightFooter, sttCenterFooter};
    const double before = m_chart.m_geometry.m_size.cx;
    const int passes = masterPageMode || singlePass ? 1 : 2;
    // A single pass outside the master-page mode measures the items again for the master page
    // at its uniform scale: the sizes the chart's own layout measured and placed them by (the
    // title band below which the tree lies) stay.
    struct SOwnSize
    {
        CZTTitle *item;
        double width, height, minWidth;
    };
    std::vector<SOwnSize> own;
    if (singlePass && !masterPageMode) {
        for (int type : order) {
            if (CZTTitle *title = m_chart.Items().GetTitle(type)) {
                const auto *header = dynamic_cast<const CZTHeader *>(title);
                own.push_back({title, header ? header->GetWidth() : 0.0, title->GetHeight(),
                               title->GetMinWidth()});
            }
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        double usedLeft = 0.0;
        double usedRight = 0.0;
        for (int type : order) {
            if (type == sttLeftFooter)
                usedLeft = usedRight = 0.0;
            CZTTitle *title = m_chart.Items().GetTitle(type);
            if (!title)
                continue;
            if (type != sttTitle)
                m_chart.m_items.m_headers[static_cast<std::size_t>(type - 1)].SetSubTitleType(type);
            title->SetChartInfo(&m_chart, usedLeft, usedRight, masterPageMode, pass);
        }
    }
    for (const SOwnSize &size : own) {
        size.item->SetSize(size.width, size.height);
        size.item->SetMinWidth(size.minWidth);
    }
    return m_chart.m_geometry.m_size.cx - before;
}

void CChartTitleLayout::SetTitlesRects(bool masterPageMode)
{
    const CDSize size = titleAreaSize(m_chart.m_geometry.m_size,
                                      m_chart.PageState().IsUniformMPO() && !masterPageMode,
                                      m_chart.PageState().GetUniformMPOScale());
    const double w = size.cx;
    const double h = size.cy;
    const double hh = m_chart.Items().GetHeaderHeight(false);
    const double th = m_chart.m_items.m_title.GetHeight();
    const double fh = GetFooterHeight(false);
    const double hhHit = std::max(hh, titleMinHitHeight);
    const double thHit = std::max(th, titleMinHitHeight);
    const double fhHit = std::max(fh, titleMinHitHeight);
    auto item = [this](int type) -> CZTHeader & {
        return m_chart.m_items.m_headers[static_cast<std::size_t>(type - 1)];
    };
    auto x = [&](int type) {
        return masterPageMode ? item(type).GetMPWidth() : item(type).GetWidth();
    };
    auto m = [&](int type) { return item(type).GetMPWidth(); };

    m_chart.m_items.m_title.SetRect(CDRect(0, hh, w, hh + th));
    m_chart.m_items.m_title.SetHitTestRect(CDRect(0, hhHit, w, hhHit + thHit));
    if (masterPageMode)
        m_chart.m_items.m_title.SetMPRect(m_chart.m_items.m_title.GetRect());

    CZTHeader &left = item(sttLeftHeader);
    left.SetRect(CDRect(0, 0, x(1), hh));
    left.SetMPRect(CDRect(0, 0, m(1), hh));
    left.SetHitTestRect(CDRect(0, 0, std::max(x(1), titleMinSideHitWidth), hhHit));
    CZTHeader &centre = item(sttCenterHeader);
    centre.SetRect(CDRect(x(1), 0, w - x(3), hh));
    centre.SetMPRect(CDRect(m(1), 0, w - m(3), hh));
    centre.SetHitTestRect(CDRect(x(1), 0, w - x(3), hhHit));
    CZTHeader &right = item(sttRightHeader);
    right.SetRect(CDRect(w - x(3), 0, w, hh));
    right.SetMPRect(CDRect(w - m(3), 0, w, hh));
    right.SetHitTestRect(CDRect(rightHitStart(w, x(3)), 0, w, hhHit));

    const double y = h - fh;
    CZTHeader &leftFooter = item(sttLeftFooter);
    leftFooter.SetRect(CDRect(0, y, x(4), h));
    leftFooter.SetMPRect(CDRect(0, y, m(4), h));
    leftFooter.SetHitTestRect(CDRect(0, h - fhHit, std::max(x(4), titleMinSideHitWidth), h));
    CZTHeader &centreFooter = item(sttCenterFooter);
    centreFooter.SetRect(CDRect(x(4), y, w - x(6), h));
    centreFooter.SetMPRect(CDRect(m(4), y, w - m(6), h));
    centreFooter.SetHitTestRect(CDRect(x(4), h - fhHit, w - x(6), h));
    CZTHeader &rightFooter = item(sttRightFooter);
    rightFooter.SetRect(CDRect(w - x(6), y, w, h));
    rightFooter.SetMPRect(CDRect(w - m(6), y, w, h));
    rightFooter.SetHitTestRect(CDRect(rightHitStart(w, x(6)), h - fhHit, w, h));
}

void CChartTitleLayout::SetUniformTitlesRects()
{
    const CDSize size =
        titleAreaSize(m_chart.m_geometry.m_size, true, m_chart.PageState().GetUniformMPOScale());
    const double w = size.cx;
    const double h = size.cy;
    const double hh = m_chart.Items().GetHeaderHeight(true);
    const double tm = m_chart.m_items.m_title.GetMPHeight();
    const double fh = GetFooterHeight(true);
    auto item = [this](int type) -> CZTHeader & {
        return m_chart.m_items.m_headers[static_cast<std::size_t>(type - 1)];
    };
    auto m = [&](int type) { return item(type).GetMPWidth(); };
    m_chart.m_items.m_title.SetMPRect(CDRect(0, hh, w, hh + tm));
    item(sttLeftHeader).SetMPRect(CDRect(0, 0, m(1), hh));
    item(sttCenterHeader).SetMPRect(CDRect(m(1), 0, w - m(3), hh));
    item(sttRightHeader).SetMPRect(CDRect(w - m(3), 0, w, hh));
    item(sttLeftFooter).SetMPRect(CDRect(0, h - fh, m(4), h));
    item(sttCenterFooter).SetMPRect(CDRect(m(4), h - fh, w - m(6), h));
    item(sttRightFooter).SetMPRect(CDRect(w - m(6), h - fh, w, h));
}

} // namespace kvx
