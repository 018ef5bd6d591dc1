#include "Corvalin/Copy/BoxCompletion.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"

#include <unordered_set>

namespace kvx {

namespace box_completion {

/// The children of `box` after its assistant group and its co-manager box, in their order.
std::vector<XPtr<CPosition>> ordinaryChildrenOf(const CPosition &box)
{
    std::vector<XPtr<CPosition>> children;
    for (const XPtr<CPosition> &child : box.Children()) {
        if (child.Get() != box.AssistantGroup() && child.Get() != box.CoManagerBox())
            children.push_back(child);
    }
    return children;
}

bool isDemoteGroup(const CPosition &box)
{
    return (box.Flags() & CPosition::pfDemoteGroup) != 0;
}

/// Every sub-chart a chart holds, each once.
std::vector<CSubChart *> subChartsOf(XObj *chart)
{
    std::vector<CSubChart *> found;
    CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
    XPtr<XIterator> subCharts;
    if (data)
        data->GetChildren(ciSubChart, &subCharts);
    XPtr<XObj> each;
    while (subCharts && subCharts->Next(each)) {
        if (auto *subChart = dynamic_cast<CSubChart *>(each.Get()))
            found.push_back(subChart);
    }
    return found;
}

} // namespace box_completion

CBoxCompletion::CBoxCompletion(CProject &project)
    : m_project(project)
{}

CBoxCompletion::EBoxCompletion CBoxCompletion::Complete(CPosition &box)
{
    XPtr<CPosition> kept(&box);
    if (box.GetKind() == CPosition::pkGroupBox && box.Children().empty()) {
        if (trackingOn())
            return EBoxCompletion::KeptForTracking;
        m_project.DeleteObject(&box);
        return EBoxCompletion::Removed;
    }
    const std::vector<XPtr<CPosition>> before = box.Children();
    bool changed = false;
    if (box.Flags() & CPosition::pfHasGroups) {
        changed = sideDemoteGroups(box);
        box.SortGroups();
    } else {
        box.NormalizeEmployeeRows();
    }
    changed = changed || box.Children() != before;
    rewriteLayout(box);
    return changed ? EBoxCompletion::Repaired : EBoxCompletion::Unchanged;
}

bool CBoxCompletion::trackingOn() const
{
    XPtr<XChTracking> tracking;
    return m_project.GetTracking(&tracking) && tracking && tracking->IsOn();
}

bool CBoxCompletion::sideDemoteGroups(CPosition &box)
{
    using Fields = CPositionFields;
    bool changed = false;
    bool otherMet = false;
    for (const XPtr<CPosition> &child : box_completion::ordinaryChildrenOf(box)) {
        if (!box_completion::isDemoteGroup(*child)) {
            otherMet = true;
            continue;
        }
        if (child->GetDemoteLevel() < 1) {
            Fields::WriteInt(*child, Fields::tagDemoteLevel, 1);
            changed = true;
        }
        // One side only: a group that named both would have no place in the group order.
        const std::uint32_t flags = child->Flags();
        const std::uint32_t sided =
            (flags & ~(firstSide | secondSide)) | (otherMet ? secondSide : firstSide);
        if (sided != flags) {
            Fields::WriteInt(*child, Fields::tagFlags, static_cast<std::int32_t>(sided));
            changed = true;
        }
    }
    return changed;
}

void CBoxCompletion::rewriteLayout(CPosition &box)
{
    // Only record boxes carry a layout; without a layout there is nothing to pass on.
    if (!box.IsRecordBox())
        return;
    XPropAuto<CL6PosStyleProp> layout(CL6PosStyle::mBoxLayout);
    if (box.GetProp(&layout, false) && (layout.GetMembers() & CL6PosStyle::mBoxLayout) &&
        layout.m_boxLayout) {
        layout.SetMembers(CL6PosStyle::mBoxLayout);
        box.SetProp(&layout);
    }
}

int CBoxCompletion::ListCoManagers()
{
    std::vector<XPtr<CPosition>> boxes;
    for (CPosition *box : everyBox()) {
        if (box->CoManagerBox() && box->GetKind() != CPosition::pkCoManaged)
            boxes.emplace_back(box);
    }
    int repaired = 0;
    for (const XPtr<CPosition> &box : boxes)
        repaired += box->ListCoManagerFirst() ? 1 : 0;
    return repaired;
}

std::vector<CPosition *> CBoxCompletion::everyBox() const
{
    std::vector<CPosition *> boxes;
    std::unordered_set<CPosition *> seen;
    std::vector<CPosition *> pending;
    const auto walkFrom = [&](CPosition *root) {
        if (root)
            pending.push_back(root);
        while (!pending.empty()) {
            CPosition *box = pending.back();
            pending.pop_back();
            if (!seen.insert(box).second)
                continue;
            boxes.push_back(box);
            // A co-manager box that is not listed is a child all the same.
            if (CPosition *coManager = box->CoManagerBox())
                pending.push_back(coManager);
            for (const XPtr<CPosition> &child : box->Children())
                pending.push_back(child.Get());
        }
    };
    XPtr<XIterator> scenarios;
    m_project.GetScenarios(&scenarios);
    XIter<XChScenario> eachScenario(scenarios);
    XChScenario *current = nullptr;
    while (eachScenario.Next(&current)) {
        XPtr<XIterator> charts;
        current->GetCharts(&charts);
        XPtr<XObj> chart;
        while (charts && charts->Next(chart)) {
            for (CSubChart *subChart : box_completion::subChartsOf(chart.Get()))
                walkFrom(subChart->Root());
        }
    }
    return boxes;
}

} // namespace kvx
