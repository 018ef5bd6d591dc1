#include "ZentrelClient/View/Handlers/BaseLabelHandler.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/LineLabelEdits.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <vector>

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;
namespace labels = nmLineLabels;

bool CBaseLabelHandler::CPredEnable::OnFreeObject(CZTFreeObj *object)
{
    CDrawing *drawing = object ? object->GetXFreeObject() : nullptr;
    if (!drawing || drawing->Type() != CDrawing::typeLine)
        return false;
    Note(labels::GetDrawingLabel(drawing));
    return IsDone();
}

bool CBaseLabelHandler::CPredEnable::OnConnectorSegment(CZTConnectorSegment *segment)
{
    XChConnector *connector = segment ? segment->GetConnector() : nullptr;
    if (!connector || !labels::IsLabelledConnectorKind(labels::ConnectorKind(connector)))
        return IsDone();
    if (labels::ConnectorLineObject(connector))
        Note(labels::GetConnectorLineLabel(connector));
    return IsDone();
}

bool CBaseLabelHandler::CPredEnable::OnAuxLine(CZTAuxLine *line)
{
    if (XObj *model = line ? line->GetXObj() : nullptr)
        Note(labels::GetAuxLineLabel(model));
    return IsDone();
}

void CBaseLabelHandler::CPredEnable::UpdateUI(CCmdUIState &state)
{
    state.Enable(m_enabled);
}

void CBaseLabelHandler::CPredEnable::Note(CDrawing *label)
{
    if (!label)
        m_enabled = true;
}

bool CBaseLabelHandler::CPredEnable::IsDone()
{
    return m_enabled;
}

void CBaseLabelHandler::CPredDeleteEnable::Note(CDrawing *label)
{
    if (label)
        m_enabled = true;
}

bool CBaseLabelHandler::CPredEditEnable::OnFreeObject(CZTFreeObj *object)
{
    m_previous = m_enabled;
    return CPredDeleteEnable::OnFreeObject(object);
}

bool CBaseLabelHandler::CPredEditEnable::OnConnectorSegment(CZTConnectorSegment *segment)
{
    m_previous = m_enabled;
    return CPredDeleteEnable::OnConnectorSegment(segment);
}

bool CBaseLabelHandler::CPredEditEnable::OnAuxLine(CZTAuxLine *line)
{
    m_previous = m_enabled;
    return CPredDeleteEnable::OnAuxLine(line);
}

void CBaseLabelHandler::CPredEditEnable::UpdateUI(CCmdUIState &state)
{
    state.Enable(m_enabled && !m_previous);
}

bool CBaseLabelHandler::CPredEditEnable::IsDone()
{
    return m_enabled && m_previous;
}

void VisitSelection(CZentrelView *view, CBaseLabelHandler::IFunc &visitor)
{
    CZTSelection *selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return;
    // A copy: an action may rebuild the chart's elements while the walk goes on.
    const CZTElementList &list = selection->GetSelectionList();
    std::vector<CZTElement *> elements;
    elements.reserve(std::size_t(list.GetCount()));
    for (CZTElement *element : list)
        if (element)
            elements.push_back(element);
    for (CZTElement *element : elements) {
        bool stop = false;
        switch (element->GetType6()) {
        case zteFreeObject:
        case zteLineLabel:
            stop = visitor.OnFreeObject(dynamic_cast<CZTFreeObj *>(element));
            break;
        case zteConnectorSegment:
            stop = visitor.OnConnectorSegment(dynamic_cast<CZTConnectorSegment *>(element));
            break;
        case zteAuxLine:
            stop = visitor.OnAuxLine(dynamic_cast<CZTAuxLine *>(element));
            break;
        default:
            break;
        }
        if (stop)
            return;
    }
}

void CBaseLabelHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    std::shared_ptr<IFuncUpdate> visitor = CreateUpdateFunc(view);
    auto *main = dynamic_cast<CZentrelView *>(view);
    // Only the select tool works on the selection's lines, and only on a chart that changes.
    CZTController *tool = main ? main->Viewport().GetController() : nullptr;
    if (!visitor || !tool || tool->GetType() != CT_SELECT || tool->IsReadOnly()) {
        state.Enable(false);
        return;
    }
    VisitSelection(main, *visitor);
    visitor->UpdateUI(state);
}

void CBaseLabelHandler::Execute(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    if (!main)
        return;
    std::shared_ptr<IFuncAction> visitor = CreateActionFunc(view);
    if (!visitor)
        return;
    CZTViewUpdator updator(main);
    {
        CZTTransaction step(main->GetModel(), visitor->GetUndoText());
        VisitSelection(main, *visitor);
    }
    visitor->Finish();
}

} // namespace kvx::nmHandler
