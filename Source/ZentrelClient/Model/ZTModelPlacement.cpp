// The chart model's placing and binding of floating objects. A drawing keeps its rectangle
// measured from the point it is bound to (the page, the sub-chart or a box, at the corner or
// middle its bindings name); every change of place or binding writes the rectangle measured
// from the new point, so that the object stays where the user put it.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/FreeObjectBinding.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr std::int32_t placeRectMembers =
    CDrawingStyle::mTop | CDrawingStyle::mLeft | CDrawingStyle::mRight | CDrawingStyle::mBottom;

CDRect ModelPlaceNormalised(const CDRect &rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
            std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

double ModelPlaceSnapped(double value, double step)
{
    return std::round(value / step) * step;
}

bool ModelPlaceFinite(const CDRect &rect)
{
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

/// The drawing a floating element shows, when it belongs to the model's project.
CDrawing *ModelPlaceDrawing(const CZTModel &model, CZTFreeObj *element)
{
    CDrawing *drawing = element ? element->GetXDrawing() : nullptr;
    XObj *object = drawing ? static_cast<XDataUnknown *>(drawing) : nullptr;
    return object && CChartEditStep::Owns(model, object) ? drawing : nullptr;
}

XObj *ModelPlaceObject(CDrawing *drawing)
{
    return static_cast<XDataUnknown *>(drawing);
}

/// The drawing's bindings as stored.
void ModelPlaceBindings(CDrawing &drawing, int &kind, XPtr<XObj> &anchor, int &horizontal,
                        int &vertical)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2 |
                                       CDrawingStyle::mAnchor);
    drawing.GetDrawingStyle(style);
    kind = style.m_anchorMode;
    anchor = style.m_anchor;
    horizontal = style.m_options1;
    vertical = style.m_options2;
}

} // namespace

bool CZTModel::SetObjectPlacement(CZTFreeObj *element, const CDRect &rect, int direction,
                                  double gridStep, void *context)
{
    CDrawing *drawing = ModelPlaceDrawing(*this, element);
    CTessarin *chart = element ? element->GetTessarin() : nullptr;
    if (!drawing || !chart || !ModelPlaceFinite(rect) || !CChartEditStep::Editable(*this))
        return false;
    CDRect place = ModelPlaceNormalised(rect);
    if (gridStep > 0) {
        place = {ModelPlaceSnapped(place.left, gridStep), ModelPlaceSnapped(place.top, gridStep),
                 ModelPlaceSnapped(place.right, gridStep),
                 ModelPlaceSnapped(place.bottom, gridStep)};
    }
    const CDPoint offset = element->GetObjOffset(chart);
    place.OffsetRect(-offset.x, -offset.y);
    XPropAuto<CDrawingStyleProp> where(placeRectMembers);
    where.m_rect = place;
    XPropAuto<CLineStyleProp> line(CLineStyle::mDirection);
    line.m_direction = direction;
    CXPropList both;
    both.AddTail(&where);
    both.AddTail(&line);
    CChartEditStep step(*this, nmChartStep::kObjectPlacement, context);
    step.Apply(both, ModelPlaceObject(drawing), context, 7);
    return step.Conclude();
}

bool CZTModel::PlaceObject(CZTFreeObj *element, const CDRect &rect, double gridStep, void *context)
{
    CDrawing *drawing = ModelPlaceDrawing(*this, element);
    CTessarin *chart = element ? element->GetTessarin() : nullptr;
    if (!drawing || !chart || !ModelPlaceFinite(rect) || !CChartEditStep::Editable(*this))
        return false;
    const CDRect place = ModelPlaceNormalised(rect);
    // What the object draws beyond its rectangle (its outline, shadow and text margin) goes
    // with it: the outer rectangle is what is snapped and kept on the chart.
    const CDPoint offset = element->GetObjOffset(chart);
    CDRect current = drawing->Rect();
    current.OffsetRect(offset.x, offset.y);
    const CDRect drawn = element->GetDrawRect();
    CDRect outer = place;
    if (!drawn.IsEmpty()) {
        outer.left -= std::max(0.0, current.left - drawn.left);
        outer.top -= std::max(0.0, current.top - drawn.top);
        outer.right += std::max(0.0, drawn.right - current.right);
        outer.bottom += std::max(0.0, drawn.bottom - current.bottom);
    }
    CDPoint move;
    if (gridStep > 0) {
        move.x = ModelPlaceSnapped(outer.left, gridStep) - outer.left;
        move.y = ModelPlaceSnapped(outer.top, gridStep) - outer.top;
        outer.OffsetRect(move.x, move.y);
    }
    const CDPoint inside = CZTFreeObj::OnChartMove(outer, chart->Geometry().GetSize());
    move.x += inside.x;
    move.y += inside.y;
    CDRect stored = place;
    stored.OffsetRect(move.x - offset.x, move.y - offset.y);
    XPropAuto<CDrawingStyleProp> where(placeRectMembers);
    where.m_rect = stored;
    CChartEditStep step(*this, nmChartStep::kObjectPlacement, context);
    step.Apply(where, ModelPlaceObject(drawing), context, 7);
    return step.Conclude();
}

bool CZTModel::SetObjectBinding(CTessarin *chart, CZTFreeObj *element, CZTElement *holder,
                                int binding, int horizontal, int vertical)
{
    CDrawing *drawing = ModelPlaceDrawing(*this, element);
    XChSubChart *subChart = chart ? chart->GetXSubChart() : nullptr;
    if (!drawing || !subChart || !CChartEditStep::Editable(*this))
        return false;
    int kind = 0;
    XPtr<XObj> anchor;
    int oldHorizontal = 0;
    int oldVertical = 0;
    ModelPlaceBindings(*drawing, kind, anchor, oldHorizontal, oldVertical);
    XPropAuto<CDrawingStyleProp> style(0);
    std::int32_t members = 0;
    if (binding != -1) {
        XObj *object = nullptr;
        if (binding == CDrawing::bindPage) {
            object = static_cast<XObj *>(chart->GetXChart());
        } else if (binding == CDrawing::bindSubChart) {
            object = static_cast<XObj *>(subChart);
        } else if (binding == CDrawing::bindBox) {
            object = holder ? holder->GetXObj() : nullptr;
            if (!object || !CChartEditStep::Owns(*this, object))
                return false;
        }
        members |= CDrawingStyle::mAnchor;
        style.m_anchorMode = binding;
        style.m_anchor = XPtr<XObj>(object);
        kind = binding;
        anchor = XPtr<XObj>(object);
    }
    // Below the titles is a place on the page, not in a sub-chart.
    if (kind == CDrawing::bindPage && vertical == dbBelowTitles)
        vertical = dbTop;
    if (horizontal != -1) {
        members |= CDrawingStyle::mOptions1;
        style.m_options1 = horizontal;
    } else {
        horizontal = oldHorizontal;
    }
    if (vertical != -1) {
        members |= CDrawingStyle::mOptions2;
        style.m_options2 = vertical;
    } else {
        vertical = oldVertical;
    }
    CDRect rect = drawing->Rect();
    const CDPoint from = element->GetObjOffset(chart);
    const CDPoint to = CZTFreeObj::GetObjOffsetSt(chart, kind, anchor.Get(), horizontal, vertical);
    rect.OffsetRect(from.x - to.x, from.y - to.y);
    style.m_rect = rect;
    style.SetMembers(members | placeRectMembers);
    CChartEditStep step(*this, 0);
    step.Apply(style, ModelPlaceObject(drawing), nullptr, 3);
    return step.Conclude();
}

bool CZTModel::RebindObject(XObj *drawingObject, CTessarin *chart)
{
    CDataUnknown *data = drawingObject ? drawingObject->AsDataUnknown() : nullptr;
    CDrawing *drawing = data ? data->AsDrawing() : nullptr;
    if (!drawing || !chart || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, drawingObject))
        return false;
    int kind = 0;
    XPtr<XObj> anchor;
    int horizontal = 0;
    int vertical = 0;
    ModelPlaceBindings(*drawing, kind, anchor, horizontal, vertical);
    if (kind != CDrawing::bindPage && kind != CDrawing::bindSubChart)
        return true; // bound to an object: it moves with it
    const CDPoint from =
        CZTFreeObj::GetObjOffsetSt(chart, kind, anchor.Get(), horizontal, vertical);
    CDRect rect = drawing->Rect();
    rect.OffsetRect(from.x, from.y);
    const int wanted = FreeObjectBinding(rect, chart);
    const int newHorizontal = wanted & 0x0F;
    int newVertical = wanted & 0xF0;
    if (kind == CDrawing::bindPage && newVertical == dbBelowTitles)
        newVertical = dbTop;
    if (newHorizontal == horizontal && newVertical == vertical)
        return true;
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2);
    style.m_options1 = newHorizontal;
    style.m_options2 = newVertical;
    const CDPoint to =
        CZTFreeObj::GetObjOffsetSt(chart, kind, anchor.Get(), newHorizontal, newVertical);
    if (std::fabs(to.x - from.x) > 1e-9 || std::fabs(to.y - from.y) > 1e-9) {
        rect.OffsetRect(-to.x, -to.y);
        style.m_rect = rect;
        style.SetMembers(style.GetMembers() | placeRectMembers);
    }
    CChartEditStep step(*this, 0);
    step.Apply(style, drawingObject, nullptr, 6);
    return step.Conclude();
}

} // namespace kvx
