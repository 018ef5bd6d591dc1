// The header, footer and page-title bands of a page source and the dot leaders of index and
// contents lines.

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTBookView.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr int kBandPositions = 7; // 0 the page title, 1 to 3 the headers, 4 to 6 the footers

bool isFooterPosition(int position)
{
    return position >= 4;
}

} // namespace

void CZTPrintElem::HeaderFooterLayout()
{
    IZTPubAdvancedDataInterface *data = m_holder.Get();
    if (!data)
        return;
    const CDRect rect = GetPublishRect();
    const double width = rect.right - rect.left;
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    QString texts[kBandPositions];
    for (int position = 1; position < kBandPositions; ++position)
        texts[position] = data->GetHeaderFooterText(position, 100, 100, -1);

    CTextStyle style(CTextStyle::AllMembers);
    data->GetTitleTextStyle(style);
    style.m_wordWrap = 1;
    for (int position = 1; position < kBandPositions; ++position) {
        if (texts[position].isEmpty())
            continue;
        double share = 0.25;
        if (position == 2 || position == 5) {
            const bool alone = texts[position - 1].isEmpty() && texts[position + 1].isEmpty();
            share = alone ? 1.0 : 0.5;
            if (alone && position == 2)
                m_pbFullCenterHeader = true;
            if (alone && position == 5)
                m_pbFullCenterFooter = true;
        }
        const int pixels = int(share * width * dpi.cx);
        zt::platform::Size size;
        int lines = 1;
        CRichHelper::GetRTFSize(style, texts[position], {pixels, 0}, size, &lines);
        const double h = dpi.cy > 0 ? double(size.cy) / dpi.cy : 0.0;
        const double half = lines != 0 ? h * 0.5 / lines : h * 0.5;
        if (isFooterPosition(position)) {
            m_pbFooterHeight = std::max(m_pbFooterHeight, h);
            m_footerHeightBelow = std::max(m_footerHeightBelow, half);
        } else {
            m_pbHeaderHeight = std::max(m_pbHeaderHeight, h);
            m_headerHeightAbove = std::max(m_headerHeightAbove, half);
        }
    }
}

void CZTPrintElem::DrawHeaderFooter(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                    const CDRect &pageRect, const std::int64_t *subChartId)
{
    IZTPubAdvancedDataInterface *data = m_holder.Get();
    if (!data || !graphics)
        return;
    int page = 1, pages = 1;
    if (IZTBookView *view = viewInfo ? viewInfo->GetBookView() : nullptr) {
        page = view->GetPageNumber() + 1;
        pages = view->GetPageCount();
    }
    CTextStyle style(CTextStyle::AllMembers);
    data->GetTitleTextStyle(style);
    style.m_wordWrap = 1;
    const double zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    const bool device = viewInfo && (viewInfo->IsPreviewMode() || viewInfo->IsPrinting() ||
                                     viewInfo->IsDCMetafile());
    const double width = pageRect.right - pageRect.left;
    const bool chartPage = GetType() == zteChart;

    for (int position = chartPage ? 0 : 1; position < kBandPositions; ++position) {
        QString textA, textB;
        if (subChartId) {
            textA = data->GetHeaderFooterText(position, page, pages, *subChartId);
            textB = data->GetSubChartHeaderFooterText(*subChartId, position, page, pages);
        } else {
            textA = data->GetHeaderFooterText(position, page, pages, -1);
        }
        if (textA.isEmpty() && textB.isEmpty())
            continue;

        CDRect rect(pageRect.left + m_leftHFMargin, pageRect.top, pageRect.right - m_rightHFMargin,
                    pageRect.bottom);
        if (position == 0) {
            rect.top = pageRect.top + m_headerHeightAbove + m_pbHeaderHeight + m_pbTitleGap;
            rect.bottom = rect.top + m_pbTitleHeight;
        } else if (!isFooterPosition(position)) {
            rect.top = pageRect.top + m_headerHeightAbove;
            rect.bottom = rect.top + m_pbHeaderHeight;
        } else {
            rect.bottom = pageRect.bottom - m_footerHeightBelow;
            rect.top = rect.bottom - m_pbFooterHeight;
        }
        if (position == 1 || position == 4)
            rect.right = rect.left + 0.25 * width;
        else if (position == 3 || position == 6)
            rect.left = rect.right - 0.25 * width;
        else if ((position == 2 && !m_pbFullCenterHeader) ||
                 (position == 5 && !m_pbFullCenterFooter)) {
            rect.left = pageRect.left + 0.25 * width;
            rect.right = pageRect.right - 0.25 * width;
        }
        for (const QString *text : {&textA, &textB}) {
            if (!text->isEmpty())
                CRichHelper::DrawRTFText(graphics, style, *text, rect, zoom, device, nullptr,
                                         false);
        }
    }
}

void CZTPrintElem::ExtentName(zt::gfx::Canvas *graphics, QString &name, double width,
                              const CTextStyle &style)
{
    (void)graphics;
    CTextStyle line(style);
    line.m_wordWrap = 0;
    ExtentName(name, width, [&line](const QString &text) {
        return CTextDrawing::GetTextSize(text, line, -1.0).cx;
    });
}

void CZTPrintElem::ExtentName(QString &name, double width,
                              const std::function<double(const QString &)> &measure)
{
    const auto withDots = [&name](int count) { return name + QString(count, QLatin1Char('.')); };
    const double w1 = measure(withDots(1));
    if (!(width > w1))
        return;
    const double dot = measure(QStringLiteral("."));
    // A dot that adds no width (or a measure that is not finite) cannot be counted out:
    // any number of dots fits, so one is appended.
    if (!(dot > 0.0) || !std::isfinite(dot) || !(measure(withDots(2)) > w1)) {
        name = withDots(1);
        return;
    }
    // The most dots a name can take: beyond it the leader would be longer than any page.
    constexpr int kMaxDots = 1 << 20;
    const double guess = std::min(double(kMaxDots), std::trunc((width - w1) / dot) + 1.0);
    int n = std::max(1, int(guess));
    int low = 1, high = n;
    if (!(measure(withDots(n)) > width)) {
        low = n;
        while (n < kMaxDots && !(measure(withDots(n)) > width))
            n = std::min(kMaxDots, n * 2);
        high = n;
        if (!(measure(withDots(high)) > width)) {
            name = withDots(high);
            return;
        }
    }
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (measure(withDots(mid)) > width)
            high = mid;
        else
            low = mid;
    }
    name = withDots(low);
}

double CZTPrintElem::MeasurePageTitle(const QString &title, const CTextStyle &style, double width)
{
    CTextStyle wrapped(style);
    wrapped.m_wordWrap = 1;
    int lines = 1;
    const CDSize size = CTextDrawing::GetTextSize(title, wrapped, width, &lines);
    m_pbTitleHeight = size.cy;
    m_pbTitleGap = lines != 0 ? size.cy * 0.5 / lines : size.cy * 0.5;
    return m_pbTitleHeight + 2.0 * m_pbTitleGap;
}

} // namespace kvx
