#include "ZentrelClient/Model/LineLabelEdits.h"

#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx::nmLineLabels {
namespace {

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

/// The line-label property that gives a line a label: the mode member alone, so that the
/// engine makes the label and nothing else.
bool applyLabelMode(XObj *line, CZTModel *model)
{
    XPropAuto<CLineLabelStyleProp> style(CLineLabelStyle::mLabelMode);
    style.m_labelMode = CLineLabelStyle::labelShown;
    return model->ApplyObject(line, &style, 0, nullptr);
}

} // namespace

bool IsLabelledConnectorKind(int kind)
{
    return kind == 1 || kind == 4;
}

int ConnectorKind(XChConnector *connector)
{
    return connector ? connector->GetConnectorId() : -1;
}

XChPosition *ConnectorLineObject(XChConnector *connector)
{
    return connector ? CConnectorRef(connector).Position() : nullptr;
}

CDrawing *GetDrawingLabel(XObj *object)
{
    return drawing_labels::FirstLabelOf(dataOf(object));
}

CDrawing *GetConnectorLineLabel(XChConnector *connector)
{
    XChPosition *line = ConnectorLineObject(connector);
    return line ? GetDrawingLabel(static_cast<XObj *>(line)) : nullptr;
}

CDrawing *GetAuxLineLabel(XObj *auxLine)
{
    return GetDrawingLabel(auxLine);
}

CDrawing *CreateLabelForDrawing(XObj *drawing, CZTModel *model)
{
    CDrawing *line = CDrawing::Of(drawing);
    if (!line || !model || line->Type() != CDrawing::typeLine)
        return nullptr;
    if (CDrawing *label = GetDrawingLabel(drawing))
        return label;
    XChart *chart = line->GetChart();
    if (!chart || !CChartEditStep::Editable(*model) || !CChartEditStep::Owns(*model, drawing))
        return nullptr;
    CChartEditStep step(*model, 0);
    CDrawing *made = kvxutils::CreateLabel(drawing, CDrawing::bindDrawing, chart);
    if (!step.Conclude())
        return nullptr;
    return made ? GetDrawingLabel(drawing) : nullptr;
}

CDrawing *CreateLabelForConnector(XChConnector *connector, CZTModel *model)
{
    if (!connector || !model || !IsLabelledConnectorKind(ConnectorKind(connector)))
        return nullptr;
    if (CDrawing *label = GetConnectorLineLabel(connector))
        return label;
    if (!applyLabelMode(static_cast<XObj *>(connector), model))
        return nullptr;
    return GetConnectorLineLabel(connector);
}

CDrawing *CreateLabelForAuxLine(XObj *auxLine, CZTModel *model, XChart *owner)
{
    if (!auxLine || !model || !owner || !CChartEditStep::Editable(*model) ||
        !CChartEditStep::Owns(*model, auxLine))
        return nullptr;
    if (CDrawing *label = GetAuxLineLabel(auxLine))
        return label;
    // The line has no line-label property: the label is made as the engine makes the labels
    // of the lines it builds, inside the step the caller keeps open.
    CChartEditStep step(*model, 0);
    CDrawing *made = kvxutils::CreateLabel(auxLine, CDrawing::bindAuxLine, owner);
    if (!step.Conclude())
        return nullptr;
    return made ? GetAuxLineLabel(auxLine) : nullptr;
}

bool DeleteLabel(CDrawing *label, CZTModel *model)
{
    if (!label || !model || label->Type() != CDrawing::typeLineLabel)
        return false;
    nmZTUI::View::CXObjList list;
    list.AddTail(static_cast<XObj *>(label));
    return model->DeleteObjects(&list, nullptr, nullptr);
}

} // namespace kvx::nmLineLabels
