// How a connector answers and applies its line, its shadow and its label: the arrows and the
// line value from its own box and itself, the other line attributes and the shadow from the
// box its line comes from, the label from the line label bound to its own box.

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropStyleCast.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChClamping.h"

#include <iterator>

namespace kvx {

namespace connector_props {

constexpr int connectorKinds[] = {xpLineStyle, xpLineShadow, xpLineLabelStyle};
constexpr std::int32_t ownBoxMembers =
    CLineStyle::mPattern | CLineStyle::mStartArrow | CLineStyle::mEndArrow;
constexpr std::int32_t lineBoxMembers =
    CLineStyle::mDirection | CLineStyle::mColor | CLineStyle::mWidth;
constexpr std::int32_t connectorEnabled = 0x3D;

bool carriesLabel(int id, CPosition *own)
{
    return (id == 1 || id == 4) && own && own->IsRecordBox();
}

/// Lets `box` answer `members` of `property`; answers those it defined.
std::int32_t connectorAskBox(CPosition *box, XProperty *property, std::int32_t members)
{
    if (!box || members == 0)
        return 0;
    property->SetMembers(members);
    return box->GetProp(property, false) ? property->GetMembers() & members : 0;
}

/// The members of a connector's line that a chart's rules may give: the pattern and the arrows.
constexpr std::int32_t conditionalMembers = ownBoxMembers;
/// The one connector whose line the rules may format.
constexpr int conditionalConnectorId = 1;
/// A box flag that keeps rules off the box's own lines.
constexpr std::uint32_t boxWithoutRulesFlag = 0x20;
/// A chart flag that switches its rules off.
constexpr std::uint32_t chartRulesOffFlag = 0x2000;
constexpr int subChartRootKind = 5;
constexpr int groupBoxKind = 6;

/// The rule set of the chart `box` is shown in, when it may format the box's lines and holds
/// any rule; null otherwise.
XPtr<XChClamping> connectorRulesFor(CPosition &box)
{
    if ((box.Flags() & boxWithoutRulesFlag) || box.GetKind() == subChartRootKind ||
        box.GetKind() == groupBoxKind)
        return {};
    XPtr<XChart> chart;
    if (!box.GetChart(&chart) || !chart || (chart->GetChartFlags() & chartRulesOffFlag))
        return {};
    CDataUnknown *chartObject = chart->AsDataUnknown();
    XPtr<XObj> found;
    if (!chartObject || !chartObject->FindChild(ciClamping, chartObject->GetId(), &found) || !found)
        return {};
    XPtr<XChClamping> rules(CachedCast<XChClamping>(found.Get()));
    if (!rules || rules->HoldsNoRules())
        return {};
    return rules;
}

} // namespace connector_props

using namespace connector_props;

int COnnector::GetPropIds(const int **ids)
{
    if (ids)
        *ids = connectorKinds;
    return static_cast<int>(std::size(connectorKinds));
}

bool COnnector::GetProp(XProperty *property, bool mode)
{
    return Answer(OwnBox(), GetId(), m_flags, m_lineValue, property, mode);
}

bool COnnector::Answer(CPosition *own, int id, std::uint32_t flags, std::int32_t lineValue,
                       XProperty *property, bool mode)
{
    if (!property)
        return false;
    switch (property->GetPropId()) {
    case xpLineStyle:
        return fillLine(own, id, flags, lineValue, property, mode);
    case xpLineShadow: {
        CPosition *line = LineBoxOf(own, id);
        if (!line) {
            property->SetMembers(0);
            property->SetApplicableMembers(0);
            return false;
        }
        line->GetProp(property, mode);
        return true;
    }
    case xpLineLabelStyle:
        return fillLabel(own, id, property);
    default:
        property->SetMembers(0);
        property->SetApplicableMembers(0);
        return false;
    }
}

bool COnnector::fillLine(CPosition *own, int id, std::uint32_t flags, std::int32_t lineValue,
                         XProperty *property, bool mode)
{
    auto *line = PropStyleCast<CLineStyleProp>(property);
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CLineStyle::AllMembers;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    CPosition *lineBox = LineBoxOf(own, id);
    if (!line || !lineBox)
        return false;
    std::int32_t answered = connectorAskBox(own, property, requested & ownBoxMembers);
    answered |= connectorAskBox(lineBox, property, requested & lineBoxMembers);
    if (requested & CLineStyle::mPattern) {
        line->m_pattern = lineValue;
        answered |= CLineStyle::mPattern;
    }
    if (mode && id == conditionalConnectorId && (answered & conditionalMembers)) {
        // The pattern and arrows the chart's rules give this box's line stand for its own.
        if (XPtr<XChClamping> rules = own ? connectorRulesFor(*own) : XPtr<XChClamping>()) {
            XPropAuto<CLineStyleProp> conditional(answered & conditionalMembers);
            if (kvxconds::GetConditions(&conditional, own, rules.Get(), -1) != 0)
                line->CopyMemberValues(conditional,
                                       conditional.GetMembers() & answered & conditionalMembers);
        }
    }
    std::int32_t enabled = connectorEnabled;
    // An arrow end the connector does not show cannot be set on it.
    if ((answered & CLineStyle::mStartArrow) && !(flags & flagArrow1)) {
        enabled &= ~CLineStyle::mStartArrow;
        line->m_startArrow = CArrowSpec{};
    }
    if ((answered & CLineStyle::mEndArrow) && !(flags & flagArrow2)) {
        enabled &= ~CLineStyle::mEndArrow;
        line->m_endArrow = CArrowSpec{};
    }
    if (requested & CLineStyle::mConnectorCode) {
        line->m_connectorCode = static_cast<std::int32_t>(flags & flagLineKind);
        answered |= CLineStyle::mConnectorCode;
    }
    property->SetMembers(answered);
    property->SetApplicableMembers(enabled);
    return true;
}

bool COnnector::fillLabel(CPosition *own, int id, XProperty *property)
{
    auto *label = ExactCast<CLineLabelStyle>(property);
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CLineLabelStyle::AllMembers;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    if (!label || !carriesLabel(id, own))
        return false;
    CDrawing *drawing = drawing_labels::FirstLabelOf(own);
    if (requested & 0x1)
        label->m_labelMode = drawing ? CLineLabelStyle::labelShown : 0;
    if (requested & 0x2)
        label->m_labelText = drawing_labels::LabelText(drawing);
    property->SetMembers(requested & CLineLabelStyle::AllMembers);
    property->SetApplicableMembers(CLineLabelStyle::AllMembers);
    return true;
}

void COnnector::SetProp(XProperty *property)
{
    if (!property)
        return;
    switch (property->GetPropId()) {
    case xpLineStyle:
        applyLine(property);
        return;
    case xpLineShadow:
        if (CPosition *line = LineBox(); line && property->GetMembers() != 0)
            line->SetProp(property);
        return;
    case xpLineLabelStyle:
        applyLabel(property);
        return;
    default:
        return;
    }
}

void COnnector::applyLine(XProperty *property)
{
    auto *line = ExactCast<CLineStyle>(property);
    CPosition *lineBox = LineBox();
    CPosition *own = OwnBox();
    if (!line || !lineBox)
        return;
    const std::int32_t members = property->GetMembers();
    auto applyOn = [&](CPosition *box, std::int32_t bits) {
        if (!box || bits == 0)
            return;
        property->SetMembers(bits);
        box->SetProp(property);
    };
    if (m_flags & flagArrow1)
        applyOn(own, members & CLineStyle::mStartArrow);
    if (m_flags & flagArrow2)
        applyOn(own, members & CLineStyle::mEndArrow);
    if (members & CLineStyle::mPattern)
        SetFieldValue(tagLineValue, &line->m_pattern, 0);
    applyOn(lineBox, members & lineBoxMembers);
    if (members & CLineStyle::mConnectorCode)
        SetFieldValue(tagFlags, &line->m_connectorCode, 0);
    property->SetMembers(members);
}

void COnnector::applyLabel(XProperty *property)
{
    auto *style = ExactCast<CLineLabelStyle>(property);
    CPosition *own = OwnBox();
    if (!style || !carriesLabel(GetId(), own))
        return;
    CDrawing *label = drawing_labels::FirstLabelOf(own);
    if (style->m_labelMode == 0) {
        if (label)
            drawing_labels::DeleteLabel(label);
        return;
    }
    if (!label)
        label = drawing_labels::CreateLabel(own, CDrawing::bindBox, own->ChartObject());
    if (label)
        drawing_labels::SetLabelText(label, style->m_labelText);
}

} // namespace kvx
