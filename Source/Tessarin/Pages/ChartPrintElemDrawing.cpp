// The printed or published page round a chart: the page background and border, the
// master-page objects placed by their bindings at one common scale, and the title, header
// and footer texts of the page.

#include "Tessarin/Pages/ChartPrintElem.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Platform/Canvas/Canvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvx {

namespace {

constexpr double pageDrawingEps = 0.000001;

/// The page style of `chart`; without a fill of its own, the background of the design's.
CZTBoxStyle pageDrawingStyle(IElementHost &chart)
{
    CZTBoxStyle style(&chart);
    if ((style.m_background.m_type & 0x3F) == bkTransparent && chart.GetXSubChart()) {
        std::optional<sub_chart_support::CDocumentModeScope> scope;
        scope.emplace(chart.GetXSubChart()->AsDataUnknown(), sub_chart_support::designMode);
        const CZTBoxStyle design(&chart);
        scope.reset();
        style.m_background = design.m_background;
    }
    return style;
}

/// The common scale s at which every object of the list fits its binding area of a page `w`
/// by `h` with `band` the height of the header and title; never above 1.
double pageDrawingCommonScale(CZTFreeObjList &objects, double w, double h, double band)
{
    double s = 1.0;
    auto shrink = [&s](double area, double extent) {
        const double candidate = area / extent;
        if (std::isfinite(candidate))
            s = std::min(s, candidate);
    };
    for (CZTFreeObj *object : objects) {
        if (!object || !object->GetXDrawing())
            continue;
        const CDRect r = object->GetDrawRect();
        switch (object->GetHorizBinding()) {
        case dbLeft:
            if (r.right > pageDrawingEps)
                shrink(w, r.right);
            break;
        case dbCenter:
            if (r.left < -pageDrawingEps)
                shrink(-0.5 * w, r.left);
            if (r.right > pageDrawingEps)
                shrink(0.5 * w, r.right);
            break;
        case dbRight:
            if (r.left < -pageDrawingEps)
                shrink(-w, r.left);
            break;
        default:
            break;
        }
        switch (object->GetVertBinding()) {
        case dbTop:
            if (r.bottom > pageDrawingEps)
                shrink(h, r.bottom);
            break;
        case dbBelowTitles:
            if (r.bottom > pageDrawingEps && band < h)
                shrink(h - band, r.bottom);
            break;
        case dbMiddle:
            if (r.top < -pageDrawingEps)
                shrink(-0.5 * h, r.top);
            if (r.bottom > pageDrawingEps)
                shrink(0.5 * h, r.bottom);
            break;
        case dbBottom:
            if (r.top < -pageDrawingEps)
                shrink(-h, r.top);
            break;
        default:
            break;
        }
    }
    return s;
}

/// The anchor point on the page of an object with the drawing rectangle `r`.
CDPoint pageDrawingAnchor(CZTFreeObj &object, const CDRect &r, double w, double h, double band)
{
    CDPoint at;
    switch (object.GetHorizBinding()) {
    case dbCenter:
        at.x = w / 2;
        break;
    case dbRight:
        at.x = r.right > pageDrawingEps ? w - r.right : w;
        break;
    default:
        at.x = r.left < -pageDrawingEps ? -r.left : 0.0;
        break;
    }
    switch (object.GetVertBinding()) {
    case dbBelowTitles:
        at.y = -r.top < band ? band : -r.top;
        break;
    case dbMiddle:
        at.y = h / 2;
        break;
    case dbBottom:
        at.y = r.bottom > pageDrawingEps ? h - r.bottom : h;
        break;
    default:
        at.y = r.top < -pageDrawingEps ? -r.top : 0.0;
        break;
    }
    return at;
}

} // namespace

bool CChartPrintElem::IsChartBkgr()
{
    const CZTBoxStyle style(&chart());
    return (style.m_background.m_type & 0x3F) != bkTransparent;
}

void CChartPrintElem::DrawPage(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    CZTPrintInfo *info = GetZTPrintInfo(false);
    if (!info)
        return;
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!IsBookModeLayout())
        return;
    graphics->setPageUnit(zt::gfx::PageUnit::Inch);
    const CDRect rect = GetPublishRect();

    if (data && data->GetUseSameBackground()) {
        CZTPrintElem::DrawPage(graphics, viewInfo);
    } else {
        CZTBoxStyle style = pageDrawingStyle(chart());
        CDRect area = rect;
        if (data && data->GetTarget() == iptPdf)
            area = CDRect(0.0, 0.0, info->m_paperSize.cx, info->m_paperSize.cy);
        style.SetDrawMode(zbdmBackgroundOnly);
        style.CShadowStyle::m_style = ssNone;
        // The background follows the rectangle it is drawn into, not the chart.
        style.m_background.m_flags =
            (style.m_background.m_flags & ~0xFF) | CZTBoxStyle::refOwnerBox;
        style.Draw(*graphics, viewInfo, area, false);
        if (data && data->GetTarget() == iptPrinter) {
            const double b = chart().FreeObjectHost().Geometry().GetBorderWidth();
            if (b > pageDrawingEps) {
                const double inset = 1.1 * b - b;
                area.DeflateRect(inset, inset);
            }
            style.SetDrawMode(zbdmBorderOnly);
            style.Draw(*graphics, viewInfo, area, true);
        }
    }

    if (chart().GetXSubChart() && data) {
        std::int64_t id = 0;
        chart().FreeObjectHost().GetSubchartId(&id);
        if (chart().FreeObjectHost().GetAttributes().m_removeMPO)
            DrawMPO(graphics, viewInfo, rect);
        DrawHeaderFooter(graphics, viewInfo, rect, &id);
    }
}

void CChartPrintElem::DrawMPO(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                              const CDRect &pageRect)
{
    CZTFreeObjList &objects = GetFreeMPObjList();
    if (!graphics || objects.IsEmpty())
        return;
    const CZTPrintInfo *info = GetZTPrintInfo(false);
    const CDRect pageMargins = chart().FreeObjectHost().Geometry().GetPageMargins();
    const CDSize view = chart().FreeObjectHost().Geometry().GetViewMargin(false);
    CDRect m = pageMargins;
    if (info) {
        m.left -= info->m_margins.left;
        m.top -= info->m_margins.top;
        m.right -= info->m_margins.right;
        m.bottom -= info->m_margins.bottom;
    }
    m.left -= view.cx;
    m.right -= view.cx;
    m.top -= view.cy;
    m.bottom -= view.cy;
    const double w = (pageRect.right - m.right) - (pageRect.left + m.left);
    const double h = (pageRect.bottom - m.bottom) - (pageRect.top + m.top);
    // A page without room has no binding area to fit the objects to.
    if (!(w > 0.0) || !(h > 0.0))
        return;
    const double band =
        chart().Items().GetHeaderHeight(true) + chart().Items().GetTitleHeight(true);
    const double s = pageDrawingCommonScale(objects, w, h, band);
    if (!(s > pageDrawingEps))
        return;

    CDPoint shift(pageMargins.left, pageMargins.top);
    if (info) {
        shift.x -= info->m_minMargins.left;
        shift.y -= info->m_minMargins.top;
    }
    for (CZTFreeObj *object : objects) {
        if (!object || !object->GetXDrawing())
            continue;
        const CDRect r = object->GetDrawRect();
        CDPoint at = pageDrawingAnchor(*object, r, w, h, band);
        at.x += shift.x;
        at.y += shift.y;

        const int state = graphics->save();
        graphics->prependTranslation(at.x / s, at.y / s);
        graphics->setPageScale(s * graphics->pageScale());
        const bool embedded = viewInfo && viewInfo->m_embeddedDrawing;
        if (viewInfo)
            viewInfo->m_embeddedDrawing = true;
        object->Render(graphics, viewInfo);
        if (object->GetLineLabel() && viewInfo) {
            const int layer = viewInfo->GetRenderLayer();
            viewInfo->SetRenderLayer(zrlLabels);
            object->Render(graphics, viewInfo);
            viewInfo->SetRenderLayer(layer);
        }
        if (viewInfo)
            viewInfo->m_embeddedDrawing = embedded;
        graphics->restore(state);
    }
}

} // namespace kvx
