// What the printed or published page needs of the chart before and during layout: the kept
// page settings, the chart orientation, book mode of a publishing run and its header and
// footer heights, and the master-page objects with their uniform scale.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/ChartModel_p.h"
#include "Tessarin/PageSettings.h"
#include "Tessarin/PubDataInterface.h"
#include "Tessarin/RichHelper.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTFreeObj.h"
#include "Tessarin/ZTPrintInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvx {

namespace {

constexpr double pageSetupEps = 1e-6;
/// The measured height of a header or footer text gets this much room in addition.
constexpr double hfHeightAllowance = 1.05;
/// The members of the sub-chart style that make up the page setup.
constexpr std::int32_t pageSetupStyleMembers = 0x1ff00;

/// The paper rectangle the page content is placed in: the printable area inside the margins,
/// measured from the printer's minimum margins.
CDRect publishRectOf(const CZTPrintInfo &info)
{
    const double x = std::max(0.0, info.m_margins.left - info.m_minMargins.left);
    const double y = std::max(0.0, info.m_margins.top - info.m_minMargins.top);
    return CDRect(CDPoint(x, y), info.GetRealPrintSize());
}

/// The page setup part of the style of the chart's own sub-chart (else `fallback`'s); false
/// when neither can answer it.
bool pageSetupStyle(XChart *chart, XChSubChart *fallback, CSubChartStyle &style)
{
    XPtr<XChSubChart> top;
    if (chart)
        chart->GetChartSubChart(&top);
    auto *subChart = dynamic_cast<CSubChart *>(top ? top.Get() : fallback);
    return subChart && subChart->GetSubChartStyle(style) &&
           (style.m_members & pageSetupStyleMembers) != 0;
}

} // namespace

CPageSettings *CTessarin::GetPageSettings(bool refresh, CPageSettings *source)
{
    if (refresh)
        m_pageSettings.reset();
    if (!m_pageSettings) {
        m_pageSettings = std::make_unique<CPageSettings>();
        if (source)
            *m_pageSettings = *source;
        else
            GetPageSettings(m_pageSettings.get());
    }
    return m_pageSettings.get();
}

void CTessarin::SetChartOrientation()
{
    CChartStyle style(CChartStyle::mOrientation);
    ChartModelChartStyle(m_subChart, style);
    m_chartOrientation =
        style.m_orientation < 0 || style.m_orientation > 3 ? 0 : style.m_orientation;
}

bool CTessarin::IsBookModeLayout()
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!data)
        return false;
    switch (data->GetTarget()) {
    case iptWordProcessor:
    case iptPresentation:
        return true;
    case iptViewerDocument:
    case iptHtml:
    case iptOnlineService:
        return false;
    default:
        // Printed pages, PDF and the other page targets follow the run's option.
        return data->IsBookLayoutOption();
    }
}

void CTessarin::HeaderFooterLayout()
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!data || !IsBookModeLayout() || !m_subChart)
        return;
    CDRect publish;
    if (CZTPrintInfo *info = GetZTPrintInfo(false))
        publish = publishRectOf(*info);
    const CDSize view = m_viewMargin;
    const CDRect margins(m_pageMargins.left - view.cx, m_pageMargins.top - view.cy,
                         m_pageMargins.right - view.cx, m_pageMargins.bottom - view.cy);
    publish.left += margins.left;
    publish.top += margins.top;
    publish.right -= margins.right;
    publish.bottom -= margins.bottom;
    SetHFMargins(margins.left, margins.right);

    std::int64_t id = 0;
    GetSubchartId(&id);
    std::array<std::array<QString, 2>, 7> texts;
    std::array<bool, 7> present{};
    for (int slot = 0; slot < 7; ++slot) {
        for (int source = 0; source < 2; ++source)
            texts[slot][source] = data->GetHeaderFooterText(id, slot, source);
        present[slot] = !texts[slot][0].isEmpty() || !texts[slot][1].isEmpty();
    }
    CTextStyle style(0);
    data->GetHeaderFooterTextStyle(style);
    const zt::platform::Size dpi = GetDCResolution();
    const int fullWidth = static_cast<int>(publish.Width() * dpi.cx);
    for (int slot = 0; slot < 7; ++slot) {
        if (!present[slot])
            continue;
        int width = fullWidth / 4;
        if (slot == 0) {
            width = fullWidth;
        } else if (slot == 2) {
            const bool alone = !present[1] && !present[3];
            width = alone ? fullWidth : fullWidth / 2;
            if (alone)
                SetPbFullCenterHeader(true);
        } else if (slot == 5) {
            const bool alone = !present[4] && !present[6];
            width = alone ? fullWidth : fullWidth / 2;
            if (alone)
                SetPbFullCenterFooter(true);
        }
        double height = 0.0;
        for (const QString &text : texts[slot]) {
            zt::platform::Size size;
            if (text.isEmpty() || dpi.cy <= 0 ||
                !CRichHelper::GetRTFSize(style, text, zt::platform::Size{width, 0}, size))
                continue;
            height = std::max(height, static_cast<double>(size.cy) / dpi.cy * hfHeightAllowance);
        }
        if (slot == 0) {
            SetPbTitleHeight(height);
            SetPbTitleGap(0.0);
        } else if (slot <= 3) {
            SetPbHeaderHeight(std::max(GetPbHeaderHeight(), height));
            SetHeaderHeightAbove(m_pageMargins.top - view.cy);
        } else {
            SetPbFooterHeight(std::max(GetPbFooterHeight(), height));
            SetFooterHeightBelow(m_pageMargins.bottom - view.cy);
        }
    }
}

void CTessarin::MPOLayout(CDRect *rect)
{
    if (!rect && (GetZTPubAdvancedDataInterface().IsEmpty() || !IsBookModeLayout()))
        return;
    for (auto at = m_masterPageObjects.GetHeadPosition(); at;) {
        CZTFreeObj *object = m_masterPageObjects.GetNext(at);
        if (!object)
            continue;
        object->DisableOffset();
        object->Layout();
        object->EnableOffset();
    }
}

void CTessarin::MPOScale()
{
    if (GetLayoutMPMode() || !GetZTPubAdvancedDataInterface().IsEmpty() || IsRemoveMPO() ||
        !m_printInfo)
        return;
    CSubChartStyle style(pageSetupStyleMembers);
    if (!pageSetupStyle(GetXChart(), m_subChart, style))
        return;
    const bool uniform = (style.m_pageFlags & CSubChartStyle::pfUniformMasterScale) != 0 &&
                         (style.m_pageFlags & CSubChartStyle::pfScaled) == 0;
    m_uniformMPO = uniform;
    if (!uniform)
        return;
    double scale = style.m_masterScale / 100.0;
    // The chart is shrunk by f to fit its pages; the master page keeps its own percentage of
    // the page. A chart of no width or height has no such factor: the percentage stands.
    const CZTPrintInfo &info = *m_printInfo;
    const CDSize print = info.GetRealPrintSize();
    const double chartWidth = info.m_chartSize.cx;
    const double chartHeight = info.m_chartSize.cy;
    if (chartWidth > pageSetupEps && chartHeight > pageSetupEps) {
        const double across = print.cx * info.m_pagesAcross / chartWidth;
        const double down = print.cy * info.m_pagesDown / chartHeight;
        const double f = std::min(across, down);
        if (std::isfinite(f) && f >= pageSetupEps)
            scale /= f;
    }
    m_uniformMPOScale = scale;
    if (std::fabs(scale - 1.0) > pageSetupEps) {
        TitlesLayout(false, true);
        SetUniformTitlesRects();
    }
}

void CTessarin::SetUniformMPO(bool on, double scale)
{
    m_uniformMPO = on;
    m_uniformMPOScale = scale;
}

CDRect CTessarin::GetPublishRect()
{
    if (m_hasPublishRect)
        return m_publishRect;
    if (CZTPrintInfo *info = GetZTPrintInfo(false)) {
        const CDSize room = info->GetRealPrintSize();
        return CDRect(0, 0, room.cx, room.cy);
    }
    return {};
}

} // namespace kvx
