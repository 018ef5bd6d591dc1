// What a book page needs of the chart during layout: book mode of a publishing run and the
// heights of its header and footer bands, and the master-page objects with their uniform
// scale.

#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Pages/ChartPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvx {

namespace {

constexpr double pageSetupEps = 1e-6;
/// The measured height of a header or footer text gets this much room in addition.
constexpr double hfHeightAllowance = 1.05;

/// The paper rectangle the page content is placed in: the printable area inside the margins,
/// measured from the printer's minimum margins.
CDRect publishRectOf(const CZTPrintInfo &info)
{
    const double x = std::max(0.0, info.m_margins.left - info.m_minMargins.left);
    const double y = std::max(0.0, info.m_margins.top - info.m_minMargins.top);
    return CDRect(CDPoint(x, y), info.GetRealPrintSize());
}

} // namespace

bool CChartPrintElem::IsBookModeLayout()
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

void CChartPrintElem::HeaderFooterLayout()
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    IElementHost &self = chart();
    if (!data || !IsBookModeLayout() || !self.GetXSubChart())
        return;
    CDRect publish;
    if (CZTPrintInfo *info = GetZTPrintInfo(false))
        publish = publishRectOf(*info);
    const CDSize view = self.FreeObjectHost().Geometry().GetViewMargin(false);
    const CDRect pageMargins = self.FreeObjectHost().Geometry().GetPageMargins();
    const CDRect margins(pageMargins.left - view.cx, pageMargins.top - view.cy,
                         pageMargins.right - view.cx, pageMargins.bottom - view.cy);
    publish.left += margins.left;
    publish.top += margins.top;
    publish.right -= margins.right;
    publish.bottom -= margins.bottom;
    SetHFMargins(margins.left, margins.right);

    std::int64_t id = 0;
    self.FreeObjectHost().GetSubchartId(&id);
    std::array<std::array<QString, 2>, 7> texts;
    std::array<bool, 7> present{};
    for (int slot = 0; slot < 7; ++slot) {
        for (int source = 0; source < 2; ++source)
            texts[slot][source] = data->GetHeaderFooterText(id, slot, source);
        present[slot] = !texts[slot][0].isEmpty() || !texts[slot][1].isEmpty();
    }
    CTextStyle style(0);
    data->GetHeaderFooterTextStyle(style);
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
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
            SetHeaderHeightAbove(pageMargins.top - view.cy);
        } else {
            SetPbFooterHeight(std::max(GetPbFooterHeight(), height));
            SetFooterHeightBelow(pageMargins.bottom - view.cy);
        }
    }
}

void CChartPrintElem::MPOLayout(CDRect *rect)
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

void CChartPrintElem::MPOScale()
{
    IElementHost &self = chart();
    if (GetLayoutMPMode() || !GetZTPubAdvancedDataInterface().IsEmpty() ||
        self.FreeObjectHost().GetAttributes().m_removeMPO || !m_printInfo)
        return;
    CSubChartStyle style(pageSetupMembers);
    if (!readPageSetupStyle(style))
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
        self.LayoutSteps().TitlesLayout(false, true);
        self.LayoutSteps().SetUniformTitlesRects();
    }
}

void CChartPrintElem::SetUniformMPO(bool on, double scale)
{
    m_uniformMPO = on;
    m_uniformMPOScale = scale;
}

} // namespace kvx
