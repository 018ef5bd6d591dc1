// Free boxes and free lines painted on the canvas. A master-page object drawn at the chart's
// uniform scale is moved by its bound offset for the paint and moved back afterwards; nothing
// is built or measured for an object outside the canvas's visible region. A box paints its
// shadow in layer 0 and itself in layer 3 (a picture: background, picture, border), then its
// text as rich text; the page number and page count of a published or paginated chart stand
// in for the page tags of this paint only. The view information's render layer is put back.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTFreeText.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/RenderLayerScope.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTBookView.h"

#include <QtGui/QImage>

#include <cstdint>
#include <memory>

namespace kvx {

namespace {

constexpr double freeRenderEps = 1e-6;

zt::gfx::RectF freeRenderRect(const CDRect &r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

/// The offset a paint that scales master-page objects moves `object` by (none when the pass
/// does not scale them or the scale counts as 1); the object is moved.
CDPoint freeRenderScaleOffset(CZTFreeObj &object, CViewInfo *viewInfo, bool &moved)
{
    moved = false;
    IElementHost *chart = object.GetChart();
    if (!viewInfo || !viewInfo->IsScaleMPO() || !chart)
        return {};
    const double scale = chart->PageState().GetUniformMPOScale();
    if (!(scale > freeRenderEps))
        return {}; // a scale not above 1e-6 counts as 1
    const CDPoint offset = object.GetUniformedMPOffset(scale);
    object.Offset(offset);
    moved = true;
    return offset;
}

} // namespace

void CZTFreeObjBox::paintText(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost *chart = GetChart();
    XChDrawing *drawing = GetXDrawing();
    CHFExpansion expansion;
    if (chart && viewInfo && chart->GetXSubChart() &&
        (chart->FreeObjectHost().GetPublishingData() || chart->Flags().IsRecalcPageFlags())) {
        // The page of the chart's sub-chart in the book the view shows (counted for the
        // printer when the publication goes to it), else the chart's published page.
        int page = chart->FreeObjectHost().GetAttributes().m_publishPageNumber;
        int count = chart->FreeObjectHost().GetAttributes().m_publishPageCount;
        if (IZTBookView *book = viewInfo->GetBookView()) {
            IZTPubAdvancedDataInterface *data = chart->FreeObjectHost().GetPublishingData();
            const bool notPrinter = !(data && data->GetTarget() == iptPrinter);
            std::int64_t id = -1;
            chart->FreeObjectHost().GetSubchartId(&id);
            page = book->GetPageNumberBySubChartID(id, notPrinter);
            count = book->GetPageCount();
        }
        if (page >= 0 && count >= 0) {
            expansion.SetDefaultValue(attPageNumber, QString::asprintf("%d", page));
            expansion.SetDefaultValue(attPages, QString::asprintf("%d", count));
        }
    }
    const QString text = CFreeTextSupport::ViewString(drawing, chart, &expansion);
    if (text.isEmpty())
        return;
    const CTextStyle style = CFreeTextSupport::MeasuringStyle(drawing);
    CDRect rect = GetTextRect();
    const int vertical = style.m_alignment & 0x18;
    if (vertical == 0x18 || vertical == 0x8)
        rect.top += m_value;
    CShadowStyle shadow(0);
    const bool shadowed = drawing->GetTextShadowStyle(shadow);
    const bool exact = viewInfo && (viewInfo->IsPreviewMode() || viewInfo->IsPrinting() ||
                                    viewInfo->IsDCMetafile() || viewInfo->IsScaleMPO());
    CRichHelper::DrawRTFText(graphics, style, text, rect, viewInfo ? viewInfo->GetViewZoom() : 1.0,
                             exact, shadowed ? &shadow : nullptr, false);
}

void CZTFreeObjBox::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    bool moved = false;
    const CDPoint offset = freeRenderScaleOffset(*this, viewInfo, moved);
    if (IsVisible() && graphics->isVisible(freeRenderRect(GetDrawRect()))) {
        CRenderLayerScope layer(viewInfo);
        const CDRect outline = GetExtRect();
        CZTBoxStyle style(GetXDrawing(), GetChart());
        if (IsPicture()) {
            if (viewInfo) {
                layer.Set(zrlShadows);
                style.SetSolidShadow(true);
                style.Draw(*graphics, viewInfo, outline, true, true);
                style.SetSolidShadow(false);
                layer.Set(zrlBoxes);
            }
            style.SetDrawMode(zbdmBackgroundOnly);
            style.Draw(*graphics, viewInfo, outline, true, false);
            XPtr<kvxpu::IPUPicture> picture;
            zt::IZtImage *image = GetXDrawing()->GetPicture(picture) && picture
                                      ? picture->GetImage()
                                      : nullptr;
            QImage pixels = image ? image->getGdiImage() : QImage();
            if (!pixels.isNull())
                graphics->drawImage(std::make_shared<const QImage>(std::move(pixels)),
                                    freeRenderRect(GetInnerRect()));
            style.SetDrawMode(zbdmBorderOnly);
            style.Draw(*graphics, viewInfo, outline, true, false);
        } else {
            if (viewInfo) {
                layer.Set(zrlShadows);
                style.Draw(*graphics, viewInfo, outline, true, false);
                layer.Set(zrlBoxes);
            }
            style.Draw(*graphics, viewInfo, outline, true, false);
            if (CFreeTextSupport::CarriesText(GetXDrawing()) && !GetEditMode())
                paintText(graphics, viewInfo);
        }
    }
    if (moved)
        Offset(CDPoint(-offset.x, -offset.y));
}

void CZTFreeObjLine::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    const int layer = viewInfo ? viewInfo->GetRenderLayer() : zrlBoxes;
    if (layer == zrlLabels && !m_label)
        return;
    bool moved = false;
    const CDPoint offset =
        layer == zrlLabels ? CDPoint() : freeRenderScaleOffset(*this, viewInfo, moved);
    if (IsVisible() && graphics->isVisible(freeRenderRect(GetDrawRect()))) {
        if (layer == zrlLabels) {
            m_label->Render(graphics, viewInfo);
        } else if (XChDrawing *drawing = GetXDrawing()) {
            CLineStyle style(0);
            drawing->GetLineStyle(style);
            CShadowStyle shadow(0);
            const bool shadowed = drawing->GetLineShadowStyle(shadow);
            CLineDrawing::DrawLine(graphics, viewInfo, m_start, m_end, style,
                                   shadowed ? &shadow : nullptr, erShadowAndLine, false, false);
        }
    }
    if (moved)
        Offset(CDPoint(-offset.x, -offset.y));
}

} // namespace kvx
