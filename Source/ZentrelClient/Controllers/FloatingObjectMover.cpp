#include "ZentrelClient/Controllers/FloatingObjectMover.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvx {
namespace {

namespace he = nmHandleEditText;

constexpr double kNoMove = 1e-6;

CDRect moverNormalised(CDRect rect)
{
    rect.NormalizeRect();
    return rect;
}

/// A floating object this class moves: not a comment, not a line label, with a drawing.
CZTFreeObj *moverObject(CZTElement *element)
{
    if (!element || element->GetType() != zteFreeObject)
        return nullptr;
    auto *object = dynamic_cast<CZTFreeObj *>(element);
    CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
    if (!drawing || drawing->Type() == CDrawing::typeLineLabel || drawing->Type() == 0)
        return nullptr;
    return object;
}

/// A free-form box of the selection; none.
CZTContentBox *moverFreeFormBox(CZTElement *element)
{
    auto *box =
        element && element->GetType() == zteBox ? dynamic_cast<CZTContentBox *>(element) : nullptr;
    return box && box->IsFreeForm() && box->GetRecord() ? box : nullptr;
}

/// Where the chart shows the object: a free line from its start to its end (its direction
/// kept), any other object its drawing's rectangle at its anchor point.
CDRect moverPlace(CZTFreeObj *object, IElementHost *chart)
{
    if (auto *line = dynamic_cast<CZTFreeObjLine *>(object)) {
        const CDPoint start = line->GetStartPoint();
        const CDPoint end = line->GetEndPoint();
        return {start.x, start.y, end.x, end.y};
    }
    CDRect rect = object->GetXDrawing()->Rect();
    const CDPoint at = object->GetObjOffset(chart);
    rect.OffsetRect(at.x, at.y);
    return moverNormalised(rect);
}

/// The rectangle an alignment measures: a free line's tight rectangle, a floating box's, a
/// free-form box's own.
CDRect moverAlignRect(CZTElement *element, IElementHost *chart)
{
    if (CZTContentBox *box = moverFreeFormBox(element))
        return moverNormalised(box->GetRect(false));
    CZTFreeObj *object = moverObject(element);
    if (auto *line = dynamic_cast<CZTFreeObjLine *>(object))
        return moverNormalised(line->GetAccurateRect());
    return object ? moverPlace(object, chart) : CDRect{};
}

} // namespace

bool CFloatingObjectMover::MoveFreeObject(CZTFreeObj *object, CDRect rect, const CDSize &offset,
                                          bool keepBinding, double gridStep)
{
    CZTModel *model = m_tool.GetModel();
    CZentrelViewBase *view = m_tool.GetView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!model || !chart || !object || !object->GetXDrawing())
        return false;
    rect.OffsetRect(offset.cx, offset.cy);
    CZTTransaction step(model, handleEditString(he::kMoveFloatingStep), &m_tool);
    bool moved = false;
    if (auto *line = dynamic_cast<CZTFreeObjLine *>(object)) {
        const int kind =
            CSelectController::LineKind(rect, line->IsHorizontal(), line->IsVertical());
        moved = model->SetObjectPlacement(line, rect, kind, gridStep, &m_tool);
    } else {
        moved = model->PlaceObject(object, rect, gridStep, &m_tool);
    }
    if (!moved) {
        step.Cancel();
        return false;
    }
    // An object bound to the page or the sub-chart takes the zone it landed in; one bound to
    // a box keeps it.
    if (!keepBinding)
        model->RebindObject(static_cast<XDataUnknown *>(object->GetXDrawing()), chart);
    return step.End() == 0;
}

bool CFloatingObjectMover::MoveSelectedFreeObjects(CZTSelection *selection, CDSize offset,
                                                   bool keepBinding)
{
    CZTModel *model = m_tool.GetModel();
    IElementHost *chart = m_tool.GetChart();
    if (!model || !chart || !selection || selection->IsEmpty() || m_tool.IsReadOnly())
        return false;
    std::vector<CZTFreeObj *> objects;
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (CZTElement *element : selection->GetSelectionList())
        if (CZTFreeObj *object = moverObject(element)) {
            objects.push_back(object);
            const CDRect at = moverNormalised(moverPlace(object, chart));
            left = std::min(left, at.left);
            top = std::min(top, at.top);
            right = std::max(right, at.right);
            bottom = std::max(bottom, at.bottom);
        }
    if (objects.empty())
        return false;
    // The selection's bounds stay inside the chart.
    const CDSize size = chart->Geometry().GetSize();
    offset.cx = std::clamp(offset.cx, std::min(0.0, -left), std::max(0.0, size.cx - right));
    offset.cy = std::clamp(offset.cy, std::min(0.0, -top), std::max(0.0, size.cy - bottom));
    if (std::fabs(offset.cx) < kNoMove && std::fabs(offset.cy) < kNoMove)
        return false;
    CZentrelViewBase *view = m_tool.GetView();
    const double grid = view && m_tool.IsSnapToGrid() ? view->GetGridNode() : -1;
    CZTTransaction step(model, handleEditString(he::kMoveFloatingStep), &m_tool);
    bool moved = false;
    for (CZTFreeObj *object : objects)
        moved =
            MoveFreeObject(object, moverPlace(object, chart), offset, keepBinding, grid) || moved;
    if (!moved) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

std::vector<CZTElement *> CFloatingObjectMover::AlignCandidates(CZTSelection *selection)
{
    std::vector<CZTElement *> candidates;
    if (!selection)
        return candidates;
    for (CZTElement *element : selection->GetSelectionList())
        if (moverObject(element) || moverFreeFormBox(element))
            candidates.push_back(element);
    return candidates;
}

CDSize CFloatingObjectMover::AlignOffset(int mode, const CDRect &rect,
                                         const std::vector<CDRect> &all)
{
    double minLeft = std::numeric_limits<double>::max(), minTop = minLeft;
    double maxRight = std::numeric_limits<double>::lowest(), maxBottom = maxRight;
    for (const CDRect &one : all) {
        minLeft = std::min(minLeft, one.left);
        minTop = std::min(minTop, one.top);
        maxRight = std::max(maxRight, one.right);
        maxBottom = std::max(maxBottom, one.bottom);
    }
    switch (mode) {
    case alLeft:
        return {minLeft - rect.left, 0};
    case alCentre:
        return {((minLeft + maxRight) - (rect.left + rect.right)) / 2, 0};
    case alRight:
        return {maxRight - rect.right, 0};
    case alTop:
        return {0, minTop - rect.top};
    case alMiddle:
        return {0, ((minTop + maxBottom) - (rect.top + rect.bottom)) / 2};
    case alBottom:
        return {0, maxBottom - rect.bottom};
    default:
        return {0, 0};
    }
}

bool CFloatingObjectMover::AlignFloatingObjects(int mode)
{
    CZTModel *model = m_tool.GetModel();
    IElementHost *chart = m_tool.GetChart();
    CZTSelection *selection = m_tool.GetSelection();
    if (mode < alLeft || mode > alBottom || !model || !chart || !selection || m_tool.IsReadOnly())
        return false;
    const std::vector<CZTElement *> candidates = AlignCandidates(selection);
    if (candidates.size() < 2)
        return false;
    std::vector<CDRect> rects;
    for (CZTElement *element : candidates)
        rects.push_back(moverAlignRect(element, chart));
    CZTTransaction step(model, handleEditString(he::kAlignStep), &m_tool);
    bool moved = false;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const CDSize offset = AlignOffset(mode, rects[index], rects);
        if (std::fabs(offset.cx) < kNoMove && std::fabs(offset.cy) < kNoMove)
            continue;
        if (CZTContentBox *box = moverFreeFormBox(candidates[index])) {
            XPropAuto<CPosLayoutProp> place(CPosLayout::mOffset | CPosLayout::mFreeForm);
            place.m_options = poFreeForm;
            place.m_offset = {rects[index].left + offset.cx, rects[index].top + offset.cy};
            moved = model->ApplyObject(static_cast<XObj *>(box->GetRecord()), &place, 6, &m_tool) ||
                    moved;
            continue;
        }
        // Aligned by its own rectangle, never snapped; an object bound to a box keeps it.
        CZTFreeObj *object = moverObject(candidates[index]);
        moved = MoveFreeObject(object, moverPlace(object, chart), offset, false, -1) || moved;
    }
    if (!moved) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

} // namespace kvx
