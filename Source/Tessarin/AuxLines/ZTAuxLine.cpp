#include "Tessarin/AuxLines/ZTAuxLine.h"

#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/AuxLines/ZTAuxLineLabel.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Elements/ZTElementLists.h"

namespace kvx {

namespace {
/// The position the end `reference` of an aux line names in `chart`'s sub-chart.
XChPosition *auxLineEndPosition(IElementHost &chart, XObj *reference)
{
    if (auto *aux = dynamic_cast<XChAuxBox *>(reference))
        return chart.GetXSubChart() ? aux->GetBoxInSubChart(chart.GetXSubChart()) : nullptr;
    return dynamic_cast<XChPosition *>(reference);
}
} // namespace

std::vector<XObj *> CZTAuxLine::ModelsOf(CZTAuxLineList &lines)
{
    std::vector<XObj *> models;
    models.reserve(static_cast<std::size_t>(lines.GetCount()));
    for (auto at = lines.GetHeadPosition(); at;) {
        CZTAuxLine *line = lines.GetNext(at);
        models.push_back(line ? line->GetXObj() : nullptr);
    }
    return models;
}

CZTAuxLine::CZTAuxLine(XObj *line, IElementHost *chart)
    : CZTElement(chart)
    , m_line(line)
    , m_start(nullptr)
    , m_end(nullptr)
    , m_startEdge(0)
    , m_endEdge(0)
{
    auto *model = line ? dynamic_cast<CAuxLine *>(line->AsDataUnknown()) : nullptr;
    CDrawing *drawing = model ? model->FirstBoundOfType(CDrawing::typeLineLabel) : nullptr;
    if (!drawing)
        return;
    m_label = new CZTAuxLineLabel(drawing, chart, this);
    m_ownLabel = true;
    if (!chart)
        return;
    chart->LineLabelAnswers().SetAuxLineLabelsFlag();
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mSecondPosition);
    if (!model->GetProp(&style, true) || !(style.m_members & CAuxLineStyle::mSecondPosition))
        return;
    XChPosition *end = auxLineEndPosition(*chart, style.m_secondPosition.Get());
    if (!end)
        return;
    m_label->Layout();
    const CDRect outer = m_label->GetDrawRect();
    XPtr<XChPosition> above;
    const long aboveId = end->GetParent(&above) && above ? above->GetID() : -1;
    chart->LineLabelAnswers().NoteAuxLineLabelSize(end->GetID(), aboveId,
                                                   CDSize(outer.Width(), outer.Height()));
}

CZTAuxLine::~CZTAuxLine()
{
    if (m_ownLabel)
        delete m_label;
}

CDRect CZTAuxLine::GetDrawRect()
{
    return m_drawRect;
}

void CZTAuxLine::noteDrawRect()
{
    m_drawRect = CDRect();
    if (m_points.empty())
        return;
    CDRect bound(m_points.front().x, m_points.front().y, m_points.front().x, m_points.front().y);
    for (const CDPoint &point : m_points)
        bound.UnionRect(CDRect(point.x, point.y, point.x, point.y));
    bound.InflateRect(drawRectMargin, drawRectMargin);
    m_drawRect = bound;
}

} // namespace kvx
