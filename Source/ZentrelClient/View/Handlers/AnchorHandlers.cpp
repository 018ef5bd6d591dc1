#include "ZentrelClient/View/Handlers/AnchorHandlers.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/FreeObjectBinding.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandlerTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <vector>

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

namespace {

/// The main view while the select tool edits its chart; none otherwise.
CZentrelView *editingView(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    CZTController *controller = main ? main->Viewport().GetController() : nullptr;
    if (!controller || controller->GetType() != CT_SELECT || controller->IsReadOnly() ||
        !main->GetTessarin() || !main->GetModel() || !main->GetSelection())
        return nullptr;
    return main;
}

/// `element` as a box of the chart; none for another element.
CZTGroupBox *asBox(CZTElement *element)
{
    auto *node = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                         : nullptr;
    return node && node->AsBox() ? node : nullptr;
}

std::vector<CZTElement *> selectionElements(CZentrelView &view)
{
    const CZTElementList &list = view.GetSelection()->GetSelectionList();
    std::vector<CZTElement *> elements;
    elements.reserve(std::size_t(list.GetCount()));
    for (CZTElement *element : list)
        if (element)
            elements.push_back(element);
    return elements;
}

/// A bound object that may be freed: bound to a box, shown and anchorable.
bool isFreeable(CZTFreeObj *object)
{
    return object && object->IsAnchorToPosition() && object->IsVisible() && IsAnchorable(object);
}

/// Where `object` lies on the chart: its rectangle from the point it is bound to.
CDRect placeOf(IElementHost &chart, CZTFreeObj &object)
{
    CDRect rect = object.GetXDrawing()->Rect();
    const CDPoint offset = object.GetObjOffset(&chart);
    rect.OffsetRect(offset.x, offset.y);
    return rect;
}

/// Binds each drawing to `holder` (a box; none: the sub-chart) where it stands, found anew in
/// the chart before each change (a change builds the chart's floating objects again).
void bindAll(CZentrelView &view, const std::vector<CDrawing *> &drawings, XObj *holder,
             int kind)
{
    CZTModel *model = view.GetModel();
    for (CDrawing *drawing : drawings) {
        IElementHost *chart = CControllerChart::Elements(&view);
        auto *finder = chart ? dynamic_cast<CChartFinder *>(&chart->Finder()) : nullptr;
        CZTFreeObj *object = finder ? finder->FindFreeObj(drawing) : nullptr;
        CZTElement *box = holder && finder ? finder->Find(holder, false) : nullptr;
        // A free object is bound to the chart by where it stands on the chart itself.
        CZTElement *anchor = holder ? box : dynamic_cast<CZTElement *>(chart);
        if (!object || !anchor)
            continue;
        const int binding = FreeObjectBinding(placeOf(*chart, *object), anchor);
        model->SetObjectBinding(view.GetTessarin(), object, box, kind, binding & 0x0F,
                                binding & 0xF0);
    }
}

} // namespace

bool IsAnchorable(CZTFreeObj *object)
{
    CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
    return drawing && drawing->Type() != CDrawing::typeLineLabel &&
           drawing->Type() != CDrawing::typeComment;
}

bool CanAnchor(CZentrelViewBase *view, bool strict)
{
    CZentrelView *main = editingView(view);
    if (!main)
        return false;
    int boxes = 0;
    CZTGroupBox *box = nullptr;
    int objects = 0;
    CZTFreeObj *object = nullptr;
    for (CZTElement *element : selectionElements(*main)) {
        if (CZTGroupBox *node = asBox(element)) {
            ++boxes;
            box = node;
            continue;
        }
        auto *free = dynamic_cast<CZTFreeObj *>(element);
        if (!IsAnchorable(free))
            continue;
        if (strict && free->IsAnchorToPosition() && free->IsVisible())
            return true;
        ++objects;
        object = free;
    }
    if (boxes != 1 || objects == 0)
        return false;
    if (objects == 1) {
        CDataUnknown *anchor = nullptr;
        const CDrawing::EBinding kind = object->GetXDrawing()->BindingKind(&anchor);
        XObj *position = static_cast<XObj *>(box->GetRecord());
        if (kind == CDrawing::bindBox && position && anchor == position->AsDataUnknown())
            return false;
    }
    return true;
}

void CSetAnchorHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(CanAnchor(view, false));
}

void CSetAnchorHandler::Execute(CZentrelViewBase *view)
{
    CZentrelView *main = editingView(view);
    if (!main)
        return;
    CZTGroupBox *box = nullptr;
    std::vector<CDrawing *> drawings;
    for (CZTElement *element : selectionElements(*main)) {
        if (CZTGroupBox *node = asBox(element); node && !box)
            box = node;
        else if (auto *free = dynamic_cast<CZTFreeObj *>(element); IsAnchorable(free))
            drawings.push_back(free->GetXDrawing());
    }
    if (!box || drawings.empty())
        return;
    CZTViewUpdator updator(main);
    CZTTransaction step(main->GetModel(), handlerString(nmHandlerText::kAnchor));
    bindAll(*main, drawings, static_cast<XObj *>(box->GetRecord()), CDrawing::bindBox);
}

void CSetAnchorHandler1::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(CanAnchor(view, true));
}

void CSetUnanchorHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    CZentrelView *main = editingView(view);
    CZTElementList objects;
    bool enabled = false;
    if (main && main->GetSelection()->GetFreeObjects(objects))
        for (auto at = objects.GetHeadPosition(); at && !enabled;)
            enabled = isFreeable(dynamic_cast<CZTFreeObj *>(objects.GetNext(at)));
    state.Enable(enabled);
}

void CSetUnanchorHandler::Execute(CZentrelViewBase *view)
{
    CZentrelView *main = editingView(view);
    CZTElementList objects;
    if (!main || !main->GetSelection()->GetFreeObjects(objects))
        return;
    std::vector<CDrawing *> drawings;
    for (auto at = objects.GetHeadPosition(); at;)
        if (auto *free = dynamic_cast<CZTFreeObj *>(objects.GetNext(at)); isFreeable(free))
            drawings.push_back(free->GetXDrawing());
    if (drawings.empty())
        return;
    CZTViewUpdator updator(main);
    CZTTransaction step(main->GetModel(), handlerString(nmHandlerText::kUnanchor));
    bindAll(*main, drawings, nullptr, CDrawing::bindSubChart);
}

} // namespace kvx::nmHandler
