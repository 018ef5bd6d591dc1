#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/BoxLinkSetting.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/IProjectDefaults.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Model/ChartModel_p.h"

namespace kvx {

namespace {
bool isRecordMemberNotLeading(CPosition *box)
{
    return box && box->GetMultiRecordGroup() != -1 && !box->IsMultiRecordLeader();
}

/// A box that the chart's grouped view leaves out gets no node: it is not drawn, and its
/// branch with it.
bool isLeftOut(const CPosition *box)
{
    return box && (box->Flags() & CPosition::pfExcluded) != 0;
}

bool isRecordMemberNotLeading(XChPosition *position)
{
    return isRecordMemberNotLeading(ExactCast<CPosition>(position));
}
} // namespace

void ChartModelChildren(XChPosition *position, std::vector<XChPosition *> &out)
{
    out.clear();
    if (!position)
        return;
    // The engine's own boxes hand out their children without an iterator; the references
    // the box holds keep them alive while the chart is built.
    // The order is the box's own: its assistant group, its co-manager box, then the others.
    if (auto *box = ExactCast<CPosition>(position)) {
        XPtr<XChPosition> assistant;
        box->GetAssistant(&assistant);
        XChPosition *coManager = box->CoManagerBox();
        if (assistant)
            out.push_back(assistant.Get());
        if (coManager && !isLeftOut(ExactCast<CPosition>(coManager)))
            out.push_back(coManager);
        for (const XPtr<CPosition> &child : box->Children()) {
            CPosition *each = child.Get();
            if (each && each != assistant.Get() && each != coManager &&
                !isRecordMemberNotLeading(each) && !isLeftOut(each))
                out.push_back(each);
        }
        return;
    }
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position)) {
        if (!isRecordMemberNotLeading(child.Get()))
            out.push_back(child.Get());
    }
}

bool ChartModelBranchGoesOn(XChPosition *position)
{
    auto *box = ExactCast<CPosition>(position);
    CPosition *leader =
        box && (box->Flags() & CPosition::pfMultiRecord) ? box->GetMultiRecordLeader() : box;
    if (!leader || !(leader->Flags() & CPosition::pfOwnSubChart) || box->Children().empty())
        return false;
    // The engine's own answer: a box whose branch its sub-chart shows hands out no subordinates.
    XPtr<XIterator> subordinates;
    box->GetSubordinates(&subordinates);
    return !subordinates || subordinates->Count() == 0;
}

void ChartModelRecords(XChPosition *position, std::vector<XChPosition *> &out)
{
    out.clear();
    auto *box = ExactCast<CPosition>(position);
    if (!box || box->GetMultiRecordGroup() == -1 || !box->IsMultiRecordLeader())
        return;
    XPtr<XIterator> members;
    box->GetMultiRecordMembers(&members);
    XPtr<XObj> member;
    while (members && members->Next(member)) {
        if (auto *record = dynamic_cast<XChPosition *>(member.Get()))
            out.push_back(record);
    }
}

XChPosition *ChartModelDrillLinkBox(XChSubChart *subChart)
{
    auto *own = dynamic_cast<CSubChart *>(subChart);
    if (!own)
        return nullptr;
    XPtr<CSubChart> parent;
    XPtr<XChPosition> link;
    if (!own->GetParentLink(&parent, &link) || !parent || !link)
        return nullptr;
    return link.Get();
}

XChPosition *ChartModelTop(XChSubChart *subChart)
{
    XPtr<XChPosition> top;
    if (!subChart || !subChart->GetTopPosition(&top))
        return nullptr;
    return top.Get();
}

bool ChartModelChartStyle(XChSubChart *subChart, CChartStyle &style)
{
    const std::int32_t members = style.m_members;
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (!dynamic_cast<XChart *>(static_cast<XDataUnknown *>(up)))
            continue;
        if (chart_access::GetChartStyle(up, style))
            return true;
        break;
    }
    style = CChartStyle(members);
    return false;
}

namespace {
/// The factory of the project that holds `subChart`; null without one.
const CDataFactory *factoryOf(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    return project ? &project->Factory() : nullptr;
}
} // namespace

bool ChartModelChangeSerial(XChSubChart *subChart, std::uint64_t &serial)
{
    const CDataFactory *factory = factoryOf(subChart);
    if (!factory)
        return false;
    serial = factory->ChangeSerial();
    return true;
}

bool ChartModelSerialBesideReadMade(XChSubChart *subChart, std::uint64_t &serial)
{
    const CDataFactory *factory = factoryOf(subChart);
    if (!factory)
        return false;
    serial = factory->ChangeSerial() - factory->ReadMadeChanges();
    return true;
}

bool ChartModelSerialBesideSizes(XChSubChart *subChart, std::uint64_t &serial)
{
    const CDataFactory *factory = factoryOf(subChart);
    if (!factory)
        return false;
    serial = factory->ChangeSerial() - factory->BoxSizeChanges() - factory->ReadMadeChanges();
    return true;
}

bool ChartModelSerialBesideSizings(XChSubChart *subChart, std::uint64_t &serial)
{
    const CDataFactory *factory = factoryOf(subChart);
    if (!factory)
        return false;
    serial = factory->ChangeSerial() - factory->BoxSizeChanges() - factory->BoxSizingChanges() -
             factory->ReadMadeChanges();
    return true;
}

bool ChartModelSerialBesideLooks(XChSubChart *subChart, std::uint64_t &serial)
{
    const CDataFactory *factory = factoryOf(subChart);
    if (!factory)
        return false;
    serial = factory->ChangeSerial() - factory->BoxSizeChanges() - factory->BoxLookChanges() -
             factory->BoxPaintChanges() - factory->ReadMadeChanges();
    return true;
}

bool ChartModelSerialBesidePaint(XChSubChart *subChart, std::uint64_t &serial)
{
    const CDataFactory *factory = factoryOf(subChart);
    if (!factory)
        return false;
    serial = factory->ChangeSerial() - factory->BoxPaintChanges() - factory->ReadMadeChanges();
    return true;
}

bool ChartModelRulesGiveNothing(XChSubChart *subChart)
{
    auto *top = ExactCast<CPosition>(ChartModelTop(subChart));
    box_chart_view::SRulesLook look;
    if (!top || !box_chart_view::RulesOf(top->ChartObject(), &look))
        return false;
    return look.GivesNothing();
}

int ChartModelLevelCount(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (auto *chart = ExactCast<CChart>(static_cast<XDataUnknown *>(up)))
            return chart->GetViewRootValue();
    }
    return 0;
}

bool ChartModelValuesReachOtherBoxes(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    CChart *chart = nullptr;
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up && !chart;
         up = up->GetHolder())
        chart = ExactCast<CChart>(static_cast<XDataUnknown *>(up));
    if (!project || !chart)
        return true;
    if (XChClamping *rules = chart->RuleSet(); rules && !rules->HoldsNoRules())
        return true;
    if (project->Defaults().BoxLinkSetting().IsSet() || project->Fields().AnyFieldFormulas() > 0)
        return true;
    for (const XPtr<CDataUnknown> &held : project->Fields().FieldDefsInOrder()) {
        auto *definition = held ? ExactCast<CFieldDef>(static_cast<XDataUnknown *>(held.Get()))
                                : nullptr;
        if (!definition || definition->IsFormulaField() ||
            project->Fields().FieldRuleSet(definition->GetId()))
            return true;
    }
    return false;
}

bool ChartModelGroupsByExpression(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (auto *chart = ExactCast<CChart>(static_cast<XDataUnknown *>(up))) {
            XPtr<XObj> expression;
            return chart->GetOwnGroupExpr(&expression) && expression;
        }
    }
    return true;
}

bool ChartModelMasterPageMode(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    return project && project->Document().DocumentMode() == sub_chart_support::designMode;
}

int ChartModelDocumentMode(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    return project ? project->Document().DocumentMode() : -1;
}

XChPosition *ChartModelRelatedNode(XChPosition *position)
{
    auto *box = ExactCast<CPosition>(position);
    if (!box || box->GetKind() != CPosition::pkCoManaged)
        return nullptr;
    XPtr<XChPosition> node;
    return box->GetCoManagerBox(&node) ? node.Get() : nullptr;
}

bool ChartModelNodeRefusesChild(XChPosition *node)
{
    return node && node->GetLinkedSubChart(nullptr);
}

} // namespace kvx
