#include "ZentrelClient/View/Handlers/LabelHandlers.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/LineLabelEdits.h"
#include "ZentrelClient/Model/StepContinuation.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/HandlerTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx::nmHandler {

namespace labels = nmLineLabels;

namespace {

/// The chart the view shows and its finder; none without a chart.
IElementHost *chartOf(CZentrelView *view)
{
    return view && view->GetTessarin() ? CControllerChart::Elements(view) : nullptr;
}

CChartFinder *finderOf(IElementHost *chart)
{
    return chart ? dynamic_cast<CChartFinder *>(&chart->Finder()) : nullptr;
}

/// The drawn label of a label drawing; none.
CZTFreeObj *drawnLabel(CChartFinder *finder, CDrawing *label)
{
    XObj *object = label ? static_cast<XObj *>(label) : nullptr;
    return finder && object ? dynamic_cast<CZTFreeObj *>(finder->Find(object, false)) : nullptr;
}

/// Adds the found labels to the view's selection: the first one replaces the selection.
class CSelectFoundLabel
{
public:
    explicit CSelectFoundLabel(CZentrelView &view)
        : m_view(view)
    {}
    void operator()(CZTElement *label)
    {
        if (!label)
            return;
        m_view.SetActiveElement(label, m_first, true, true, true);
        m_first = false;
    }

private:
    CZentrelView &m_view;
    bool m_first = true;
};

} // namespace

// ---- Insert ----

void CAddLabelHandler::CPredInsertLabel::NoteMade(bool hadLabel, CDrawing *label)
{
    if (!hadLabel && label)
        m_made.push_back(static_cast<XObj *>(label));
}

bool CAddLabelHandler::CPredInsertLabel::OnFreeObject(CZTFreeObj *object)
{
    CDrawing *drawing = object ? object->GetXFreeObject() : nullptr;
    const bool had = drawing && labels::GetDrawingLabel(drawing);
    CDrawing *label = drawing ? labels::CreateLabelForDrawing(drawing, m_view->GetModel()) : nullptr;
    if (label) {
        m_drawings.push_back(drawing);
        NoteMade(had, label);
    }
    return false;
}

bool CAddLabelHandler::CPredInsertLabel::OnConnectorSegment(CZTConnectorSegment *segment)
{
    XChConnector *connector = segment ? segment->GetConnector() : nullptr;
    if (!connector || !labels::IsLabelledConnectorKind(labels::ConnectorKind(connector)) ||
        !labels::ConnectorLineObject(connector))
        return false;
    const bool had = labels::GetConnectorLineLabel(connector);
    if (CDrawing *label = labels::CreateLabelForConnector(connector, m_view->GetModel())) {
        m_connectorLabels.push_back(label);
        NoteMade(had, label);
    }
    return false;
}

bool CAddLabelHandler::CPredInsertLabel::OnAuxLine(CZTAuxLine *line)
{
    XObj *model = line ? line->GetXObj() : nullptr;
    IElementHost *chart = chartOf(m_view);
    const bool had = model && labels::GetAuxLineLabel(model);
    CDrawing *label = model && chart ? labels::CreateLabelForAuxLine(model, m_view->GetModel(),
                                                                      chart->GetXChart())
                                     : nullptr;
    if (label) {
        m_auxLines.push_back(model);
        NoteMade(had, label);
    }
    return false;
}

QString CAddLabelHandler::CPredInsertLabel::GetUndoText()
{
    return handlerString(nmHandlerText::kAddLabels);
}

void CAddLabelHandler::CPredInsertLabel::Finish()
{
    // Offered only when this step made labels: it is then the history's newest.
    CZTModel *model = m_view->GetModel();
    if (model && !m_made.empty() && model->LastResult() == 0)
        model->Continuation().Offer(dynamic_cast<XChProject *>(model->GetProject()), m_made);
    // The step rebuilt the chart's elements: each label is found anew.
    IElementHost *chart = chartOf(m_view);
    CChartFinder *finder = finderOf(chart);
    if (!finder)
        return;
    CSelectFoundLabel select(*m_view);
    for (CDrawing *label : m_connectorLabels)
        select(drawnLabel(finder, label));
    for (XObj *line : m_auxLines)
        for (CZTAuxLine *element : chart->Items().GetAuxLineList())
            if (element && element->GetXObj() == line)
                select(element->GetLineLabel());
    for (XObj *drawing : m_drawings)
        if (CZTFreeObj *element = finder->FindFreeObj(CDrawing::Of(drawing)))
            select(element->GetLineLabel());
}

std::shared_ptr<CBaseLabelHandler::IFuncUpdate> CAddLabelHandler::CreateUpdateFunc(
    CZentrelViewBase *view)
{
    (void)view;
    return std::make_shared<CPredEnable>();
}

std::shared_ptr<CBaseLabelHandler::IFuncAction> CAddLabelHandler::CreateActionFunc(
    CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    return main ? std::make_shared<CPredInsertLabel>(main) : nullptr;
}

// ---- Delete ----

bool CDeleteLabelHandler::CPredDeleteLabel::OnFreeObject(CZTFreeObj *object)
{
    CDrawing *drawing = object ? object->GetXFreeObject() : nullptr;
    if (drawing && drawing->Type() != CDrawing::typeLineLabel)
        labels::DeleteLabel(labels::GetDrawingLabel(drawing), m_view->GetModel());
    return false;
}

bool CDeleteLabelHandler::CPredDeleteLabel::OnConnectorSegment(CZTConnectorSegment *segment)
{
    XChConnector *connector = segment ? segment->GetConnector() : nullptr;
    labels::DeleteLabel(labels::GetConnectorLineLabel(connector), m_view->GetModel());
    return false;
}

bool CDeleteLabelHandler::CPredDeleteLabel::OnAuxLine(CZTAuxLine *line)
{
    if (XObj *model = line ? line->GetXObj() : nullptr)
        labels::DeleteLabel(labels::GetAuxLineLabel(model), m_view->GetModel());
    return false;
}

QString CDeleteLabelHandler::CPredDeleteLabel::GetUndoText()
{
    return handlerString(nmHandlerText::kDeleteLabels);
}

std::shared_ptr<CBaseLabelHandler::IFuncUpdate> CDeleteLabelHandler::CreateUpdateFunc(
    CZentrelViewBase *view)
{
    (void)view;
    return std::make_shared<CPredDeleteEnable>();
}

std::shared_ptr<CBaseLabelHandler::IFuncAction> CDeleteLabelHandler::CreateActionFunc(
    CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    return main ? std::make_shared<CPredDeleteLabel>(main) : nullptr;
}

// ---- Edit ----

bool CEditLabelHandler::CPredEditLabel::OnFreeObject(CZTFreeObj *object)
{
    CDrawing *drawing = object ? object->GetXFreeObject() : nullptr;
    if (drawing && labels::GetDrawingLabel(drawing))
        StartEdit(object->GetLineLabel());
    return true;
}

bool CEditLabelHandler::CPredEditLabel::OnConnectorSegment(CZTConnectorSegment *segment)
{
    XChConnector *connector = segment ? segment->GetConnector() : nullptr;
    if (CDrawing *label = labels::GetConnectorLineLabel(connector))
        StartEdit(drawnLabel(finderOf(chartOf(m_view)), label));
    return true;
}

bool CEditLabelHandler::CPredEditLabel::OnAuxLine(CZTAuxLine *line)
{
    XObj *model = line ? line->GetXObj() : nullptr;
    if (model && labels::GetAuxLineLabel(model))
        StartEdit(line->GetLineLabel());
    return true;
}

bool CEditLabelHandler::CPredEditLabel::StartEdit(CZTFreeObj *label)
{
    auto *tool = dynamic_cast<CSelectController *>(m_view->Viewport().GetController());
    if (!tool || !label)
        return true;
    m_view->SetActiveElement(label, true, true, true, true);
    tool->EditElementText(label, nullptr, 0, 0, 0);
    return true;
}

QString CEditLabelHandler::CPredEditLabel::GetUndoText()
{
    return handlerString(nmHandlerText::kEditLabel);
}

std::shared_ptr<CBaseLabelHandler::IFuncUpdate> CEditLabelHandler::CreateUpdateFunc(
    CZentrelViewBase *view)
{
    (void)view;
    return std::make_shared<CPredEditEnable>();
}

std::shared_ptr<CBaseLabelHandler::IFuncAction> CEditLabelHandler::CreateActionFunc(
    CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    return main ? std::make_shared<CPredEditLabel>(main) : nullptr;
}

} // namespace kvx::nmHandler
