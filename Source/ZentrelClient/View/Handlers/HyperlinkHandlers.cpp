#include "ZentrelClient/View/Handlers/HyperlinkHandlers.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

namespace {

constexpr std::int32_t kLinkMembers = CDrawingStyle::mValue1 | CDrawingStyle::mValue2;

CZTController *toolOf(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    return main ? main->Viewport().GetController() : nullptr;
}

/// Whether `drawing` holds a link: its address or its text shown, read together.
bool hasLink(CDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(kLinkMembers);
    if (!drawing || !drawing->GetProp(&style, false) ||
        (style.m_members & kLinkMembers) != kLinkMembers)
        return false;
    return !style.m_value1.GetText().isEmpty() || !style.m_value2.GetText().isEmpty();
}

} // namespace

void CEditHyperLinkHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    CZTController *tool = toolOf(view);
    state.Enable(tool && tool->CanEditHyperlink());
}

void CEditHyperLinkHandler::Execute(CZentrelViewBase *view)
{
    if (CZTController *tool = toolOf(view); tool && tool->CanEditHyperlink())
        tool->EditHyperlink();
}

bool CRemoveHyperLinkHandler::HoldsLink(CDrawing *drawing)
{
    return hasLink(drawing);
}

CZTFreeObj *CRemoveHyperLinkHandler::LinkedObject(CZentrelViewBase *view)
{
    CZTController *tool = toolOf(view);
    CZTSelection *selection = tool ? tool->GetSelection() : nullptr;
    CZTElementList objects;
    if (!selection || tool->IsReadOnly() || !tool->GetModel() ||
        !selection->GetFreeObjects(objects) || objects.IsEmpty())
        return nullptr;
    // The first floating object alone decides, as the link editor shows only its link.
    CZTElement *first = objects.GetHead();
    auto *object = first && first->IsFreeFormElement() ? dynamic_cast<CZTFreeObj *>(first)
                                                       : nullptr;
    if (!object || !object->IsHyperLink())
        return nullptr;
    return hasLink(CDrawing::Of(static_cast<XObj *>(object->GetXDrawing()))) ? object : nullptr;
}

void CRemoveHyperLinkHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(LinkedObject(view) != nullptr);
}

void CRemoveHyperLinkHandler::Execute(CZentrelViewBase *view)
{
    CZTFreeObj *object = LinkedObject(view);
    if (!object)
        return;
    CZTModel *model = toolOf(view)->GetModel();
    XPtr<XObj> drawing(static_cast<XObj *>(object->GetXDrawing()));
    XPropAuto<CDrawingStyleProp> cleared(kLinkMembers);
    cleared.m_value1.SetText(QString());
    cleared.m_value2.SetText(QString());
    CZTViewUpdator updator(static_cast<CZentrelView *>(view));
    CZTTransaction step(model, chartStepName(nmChartStep::kChangeProperties));
    model->ApplyObject(drawing.Get(), &cleared, 6, nullptr);
}

} // namespace kvx::nmHandler
