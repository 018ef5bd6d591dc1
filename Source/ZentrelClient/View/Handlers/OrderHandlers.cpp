#include "ZentrelClient/View/Handlers/OrderHandlers.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ChartPageState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <vector>

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

namespace {

CZTController *toolOf(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    return main ? main->Viewport().GetController() : nullptr;
}

/// The list whose order is the stacking order of what the view shows.
CZTFreeObjList &stackOf(IElementHost &chart, CZentrelView &view)
{
    return view.GetMasterPageMode() ? chart.PageState().GetFreeMPObjList()
                                    : chart.Items().GetFreeObjList();
}

/// The drawing next to `drawing` in `stack` (after it with `forward`); none at the end.
XObj *neighbourOf(CZTFreeObjList &stack, XObj *drawing, bool forward)
{
    CZTFreeObj *previous = nullptr;
    bool found = false;
    for (auto at = stack.GetHeadPosition(); at;) {
        CZTFreeObj *object = stack.GetNext(at);
        XObj *own = object ? static_cast<XObj *>(object->GetXDrawing()) : nullptr;
        if (found)
            return own;
        if (own == drawing) {
            if (!forward)
                return previous ? static_cast<XObj *>(previous->GetXDrawing()) : nullptr;
            found = true;
        }
        previous = object;
    }
    return nullptr;
}

} // namespace

bool CanMoveFreeObjects(CZTController *controller)
{
    CZTSelection *selection = controller ? controller->GetSelection() : nullptr;
    if (!selection || controller->IsReadOnly())
        return false;
    return selection->IsDrawing() && !selection->IsLineLabelsOnly();
}

void MoveFreeObjects(CZTController *controller, bool forward, bool oneStep)
{
    CZTSelection *selection = controller ? controller->GetSelection() : nullptr;
    CZTModel *model = controller ? controller->GetModel() : nullptr;
    auto *view = controller ? dynamic_cast<CZentrelView *>(controller->GetView()) : nullptr;
    CZTElementList objects;
    if (!selection || !model || !view || !CControllerChart::Elements(view) ||
        !selection->GetFreeObjects(objects) || objects.IsEmpty())
        return;
    // The drawings first: a change builds the chart's floating objects again.
    std::vector<XObj *> drawings;
    for (auto at = objects.GetHeadPosition(); at;) {
        CZTElement *element = objects.GetNext(at);
        auto *object = element && element->GetType() == zteFreeObject
                           ? dynamic_cast<CZTFreeObj *>(element)
                           : nullptr;
        if (object && object->GetXDrawing())
            drawings.push_back(static_cast<XObj *>(object->GetXDrawing()));
    }
    if (drawings.empty())
        return;
    CZTViewUpdator updator(view);
    CZTTransaction step(model, chartStepName(nmChartStep::kChangeOrder));
    for (XObj *drawing : drawings) {
        IElementHost *chart = CControllerChart::Elements(view);
        XObj *reference = oneStep && chart
                              ? neighbourOf(stackOf(*chart, *view), drawing, forward)
                              : nullptr;
        // Past the neighbour: after the successor, before the predecessor.
        const bool before = reference ? !forward : forward;
        model->ChangeOrder(drawing, before, reference);
    }
}

template <bool Forward, bool OneStep>
void CMoveFreeObjectHandler<Forward, OneStep>::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(CanMoveFreeObjects(toolOf(view)));
}

template <bool Forward, bool OneStep>
void CMoveFreeObjectHandler<Forward, OneStep>::Execute(CZentrelViewBase *view)
{
    CZTController *tool = toolOf(view);
    if (CanMoveFreeObjects(tool))
        MoveFreeObjects(tool, Forward, OneStep);
}

template class CMoveFreeObjectHandler<false, true>;
template class CMoveFreeObjectHandler<true, true>;
template class CMoveFreeObjectHandler<true, false>;
template class CMoveFreeObjectHandler<false, false>;

} // namespace kvx::nmHandler
