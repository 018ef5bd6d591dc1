// The walks over a project's chart content, the count of a hierarchy's positions and the
// temporary rule item.

#include "Corvalin/Project/ProjectWalks.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/AutoTempObj.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"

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

struct WalksOwnPositionVisit
{
    CProjectWalks::OwnPositionFn fn;
    void *data;
};

void walksVisitOwnPosition(CDataUnknown *object, void *context)
{
    const auto &visit = *static_cast<WalksOwnPositionVisit *>(context);
    if (CPosition *box = object ? object->AsBox() : nullptr)
        visit.fn(*box, visit.data);
}

struct ChartVisit
{
    CProjectWalks::ChartFn fn;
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

void CProjectWalks::ForEachPosition(PositionFn fn, void *data)
{
    if (!fn)
        return;
    PositionVisit visit{fn, data, false};
    m_project.ForEachOnPath(NoticePath{int(std::size(positionPath)), positionPath}, &visitPosition,
                            &visit);
}

void CProjectWalks::ForEachOwnPosition(OwnPositionFn fn, void *data)
{
    if (!fn)
        return;
    WalksOwnPositionVisit visit{fn, data};
    m_project.ForEachOnPath(NoticePath{int(std::size(positionPath)), positionPath},
                            &walksVisitOwnPosition, &visit);
}

void CProjectWalks::ForEachBoxPosition(PositionFn fn, void *data)
{
    if (!fn)
        return;
    PositionVisit visit{fn, data, true};
    m_project.ForEachOnPath(NoticePath{int(std::size(positionPath)), positionPath}, &visitPosition,
                            &visit);
}

void CProjectWalks::ForEachChart(ChartFn fn, void *data)
{
    if (!fn)
        return;
    ChartVisit visit{fn, data};
    m_project.ForEachOnPath(NoticePath{int(std::size(chartPath)), chartPath}, &visitChart, &visit);
}

// ---- the temporary rule item ----

bool CProjectWalks::NewTempRuleBoxDesign(CAutoTempObj &guard, XPtr<XChBoxDesign> *out)
{
    if (out)
        out->Release();
    if (guard.GetProject() != static_cast<XChProject *>(&m_project))
        return false; // the guard's scope belongs to another project
    XPtr<CDataUnknown> item;
    if (!m_project.CreateByClass(&m_project, ciClampingItem, -1, &item) || !item)
        return false;
    if (!m_project.InsertObject(item.Get()))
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

int CProjectWalks::CountHierarchyPositions(int hierarchyId)
{
    std::map<int, int> counted; // hierarchy id -> positions
    XPtr<XIterator> scenarios;
    m_project.GetChildren(ciScenario, &scenarios);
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
