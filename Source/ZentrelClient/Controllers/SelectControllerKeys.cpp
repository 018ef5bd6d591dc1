// The select tool's keys: travel between boxes, Enter to edit, the arrows moving floating
// objects.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <algorithm>
#include <vector>

namespace kvx {
namespace {

/// The move of `offset` cut so that `rect` stays inside (0, 0) to `size` along each axis where
/// it lies inside now (an object already beyond an edge is not moved further out).
double selectKeepInside(double offset, double low, double high, double size)
{
    if (offset < 0)
        return low + offset < 0 ? std::min(0.0, -low) : offset;
    if (offset > 0)
        return high + offset > size ? std::max(0.0, size - high) : offset;
    return 0;
}

} // namespace

bool CSelectController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    CZTElement *active = GetActiveElement();
    if (active && !IsSelectionHidden()) {
        if (active->GetType() == zteBox) {
            if (BoxKey(active, key, modifiers))
                return true;
        } else if ((active->GetType() == zteFreeObject || active->GetType() == zteLineLabel) &&
                   FloatingKey(active, key, modifiers)) {
            return true;
        }
    }
    return CSelController::OnKeyDown(key, modifiers);
}

bool CSelectController::BoxKey(CZTElement *box, int key, Qt::KeyboardModifiers modifiers)
{
    using EStep = CSelectControllerBoxes::EStep;
    CZentrelViewBase *view = GetView();
    if (!view)
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    EStep step = EStep::Next;
    if (CSelectControllerBoxes::StepOfKey(key, modifiers & Qt::ShiftModifier, step)) {
        CZTElement *next = CSelectControllerBoxes::Travel(box, step);
        if (next && next != box)
            view->SetActiveElement(next, !ctrl, true, true, true);
        return true;
    }
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || ctrl)
        return false;
    EditElementText(box, nullptr, 0, 0, 0);
    return true;
}

bool CSelectController::FloatingKey(CZTElement *element, int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int repeat = m_keyRepeat;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            return false;
        EditElementText(element, nullptr, 0, 0, 0);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (shift || ctrl)
            return false;
        if (key == Qt::Key_Left)
            MoveFloating(-repeat, 0);
        else if (key == Qt::Key_Right)
            MoveFloating(repeat, 0);
        else if (key == Qt::Key_Up)
            MoveFloating(0, -repeat);
        else
            MoveFloating(0, repeat);
        return true;
    default:
        return false;
    }
}

bool CSelectController::MoveFloating(int dx, int dy)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    CZTSelection *selection = GetSelection();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    IElementHost *elements = GetChart();
    if (!view || !model || !selection || !chart || !elements || IsReadOnly() || (dx == 0 && dy == 0))
        return false;
    std::vector<CZTFreeObj *> objects;
    for (CZTElement *element : selection->GetSelectionList())
        if (element && element->GetType() == zteFreeObject)
            if (auto *object = dynamic_cast<CZTFreeObj *>(element); object && object->GetXDrawing())
                objects.push_back(object);
    if (objects.empty())
        return false;
    // The pixels of the move in chart units.
    CDPoint origin(0, 0), moved(double(dx) * kArrowStep, double(dy) * kArrowStep);
    view->DPtoABS(origin);
    view->DPtoABS(moved);
    CDPoint offset(moved.x - origin.x, moved.y - origin.y);
    const CDSize size = elements->Geometry().GetSize();
    struct SPlace
    {
        CZTFreeObj *object;
        CDRect rect;
    };
    std::vector<SPlace> places;
    for (CZTFreeObj *object : objects) {
        CDRect rect = object->GetXDrawing()->Rect();
        const CDPoint at = object->GetObjOffset(chart);
        rect.OffsetRect(at.x, at.y);
        const double left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
        const double top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
        offset.x = selectKeepInside(offset.x, left, right, size.cx);
        offset.y = selectKeepInside(offset.y, top, bottom, size.cy);
        places.push_back({object, rect});
    }
    if (offset.x == 0 && offset.y == 0)
        return false;
    // Every object in one step; the chart is built anew only when it closes.
    CZTTransaction step(model, chartStepName(nmChartStep::kObjectPlacement), this);
    bool placed = false;
    for (SPlace &place : places) {
        place.rect.OffsetRect(offset.x, offset.y);
        if (auto *line = dynamic_cast<CZTFreeObjLine *>(place.object)) {
            CLineStyle style(CLineStyle::mDirection);
            const int direction =
                line->GetXDrawing()->GetLineStyle(style) ? int(style.m_direction) : 0;
            placed |= model->SetObjectPlacement(line, place.rect, direction, 0, this);
        } else {
            placed |= model->PlaceObject(place.object, place.rect, 0, this);
        }
    }
    if (!placed) {
        step.Cancel();
        return false;
    }
    step.End();
    return true;
}

} // namespace kvx
