// The project's operations that do more than forward to a collection: the walks over the chart
// content, constants by name, the temporary rule item, counting positions, parameters by key.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/AutoTempObj.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <map>

namespace kvx {

namespace {

// Scenarios, their hierarchies, their charts, their sub-charts, then positions at every depth
// of the position tree (0 followed by a class descends through that class first).
constexpr int positionPath[] = {ciScenario, ciHierarchy, ciChart,   ciSubChart,
                                0,          ciPosition,  ciPosition};
constexpr int chartPath[] = {ciScenario, ciHierarchy, ciChart};

struct PositionVisit
{
    PositionFn fn;
    void *data;
    bool boxesOnly;
};

void visitPosition(CDataUnknown *object, void *context)
{
    const auto &visit = *static_cast<PositionVisit *>(context);
    XPtr<XChPosition> position(static_cast<XObj *>(static_cast<XObject *>(object)));
    if (!position)
        return;
    if (visit.boxesOnly && !position->IsKindFrom2To4())
        return;
    visit.fn(position.Get(), visit.data);
}

struct ChartVisit
{
    CProject::ChartFn fn;
    void *data;
};

void visitChart(CDataUnknown *object, void *context)
{
    const auto &visit = *static_cast<ChartVisit *>(context);
    XPtr<XChart> chart(static_cast<XObj *>(static_cast<XObject *>(object)));
    if (chart)
        visit.fn(chart.Get(), visit.data);
}

} // namespace

// ---- walks ----

void CProject::ForEachPosition(PositionFn fn, void *data)
{
    if (!fn)
        return;
    PositionVisit visit{fn, data, false};
    ForEachOnPath(NoticePath{int(std::size(positionPath)), positionPath}, &visitPosition, &visit);
}

void CProject::ForEachBoxPosition(PositionFn fn, void *data)
{
    if (!fn)
        return;
    PositionVisit visit{fn, data, true};
    ForEachOnPath(NoticePath{int(std::size(positionPath)), positionPath}, &visitPosition, &visit);
}

void CProject::ForEachChart(ChartFn fn, void *data)
{
    if (!fn)
        return;
    ChartVisit visit{fn, data};
    ForEachOnPath(NoticePath{int(std::size(chartPath)), chartPath}, &visitChart, &visit);
}

// ---- constants ----

bool CProject::FindConstant(const QString &name, XVariant &value, XChConstant **constant)
{
    value.Clear();
    if (constant)
        *constant = nullptr;
    if (name.isEmpty())
        return false;
    const auto *byId = m_impl->collections.FindMap(ciConstant);
    if (!byId)
        return false;
    // The map runs in id order; names compare exactly, case included.
    for (auto &[id, object] : *byId) {
        XPtr<XChConstant> candidate(static_cast<XObj *>(static_cast<XObject *>(object.Get())));
        if (!candidate)
            continue;
        CConstantStyle style(CConstantStyle::maskName);
        candidate->GetConstantStyle(style);
        if (style.m_name.GetKind() != xvText || style.m_name.GetText() != name)
            continue;
        if (constant) {
            candidate->AddRef();
            *constant = candidate.Get();
        }
        return object->GetValueWatched(value);
    }
    return false;
}

// ---- the temporary rule item ----

bool CProject::NewTempRuleBoxDesign(CAutoTempObj &guard, XPtr<XChBoxDesign> *out)
{
    if (out)
        out->Release();
    if (guard.GetProject() != static_cast<XChProject *>(this))
        return false; // the guard's scope belongs to another project
    XPtr<CDataUnknown> item;
    if (!CreateByClass(this, ciClampingItem, -1, &item) || !item)
        return false;
    if (!InsertObject(item.Get()))
        return false; // refused by the holder: the attach deleted it
    guard.SetTempObject(item.Get());
    XPtr<XChClampingItem> rule(static_cast<XObj *>(static_cast<XObject *>(item.Get())));
    XPtr<XChBoxDesign> design;
    if (!rule || !rule->GetBoxDesign(&design) || !design)
        return false;
    if (out)
        *out = design;
    return true;
}

// ---- counting ----

namespace {

void countPosition(XChPosition *position, void *data)
{
    if (position && (position->GetFlags(false) & pfLinked) == 0)
        ++*static_cast<int *>(data);
}

} // namespace

int CProject::CountHierarchyPositions(int hierarchyId)
{
    std::map<int, int> counted; // hierarchy id -> positions
    XPtr<XIterator> scenarios;
    GetChildren(ciScenario, &scenarios);
    XPtr<XObj> element;
    while (scenarios && scenarios->Next(element)) {
        XPtr<XChScenario> scenario(element.Get());
        if (!scenario)
            continue;
        XPtr<XIterator> charts;
        scenario->GetCharts(&charts);
        XPtr<XObj> chartElement;
        while (charts && charts->Next(chartElement)) {
            XPtr<XChart> chart(chartElement.Get());
            XPtr<XChHierarchy> hierarchy;
            if (!chart)
                continue;
            const int id = chart->GetHierarchy(&hierarchy);
            if (!hierarchy || counted.count(id))
                continue;
            if (hierarchyId != 0 && hierarchyId != id)
                continue;
            int count = 0;
            hierarchy->VisitPositions(&countPosition, &count);
            counted[id] = count;
        }
    }
    if (hierarchyId != 0) {
        auto found = counted.find(hierarchyId);
        return found == counted.end() ? 0 : found->second;
    }
    int largest = 0;
    for (auto &entry : counted)
        largest = std::max(largest, entry.second);
    return largest;
}

} // namespace kvx
