#include "Corvalin/TrackInfo/UnidNavigation.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <unordered_map>

namespace kvx {

/// The boxes of the charts a pass has met, each chart visited once: by (own id, clone flag),
/// and the root boxes of its sub-charts by the sub-chart's id. The pointers live no longer
/// than the pass (nothing is deleted while identities are resolved).
class CUnidIndex
{
public:
    struct ChartBoxes
    {
        std::unordered_map<std::int64_t, CDataUnknown *> boxes; ///< (clone << 32 | id)
        std::unordered_map<std::int32_t, CDataUnknown *> subChartRoots;
    };
    std::unordered_map<const CDataUnknown *, ChartBoxes> charts;
    /// The first scenario's charts by id, once looked at.
    std::unordered_map<std::int32_t, CDataUnknown *> chartsById;
    bool chartsListed = false;
};

namespace unid_navigation {

namespace {

constexpr int layoutRootClass = 4010;

std::int64_t plainKey(CDataUnknown *object)
{
    return object ? Unid::Key(object->GetClassId(), object->GetId()) : 0;
}

bool isCloneBox(CDataUnknown *box)
{
    const auto *position = box ? box->AsBox() : nullptr;
    return position && (position->Flags() & CPosition::pfClone);
}

CDataUnknown *chartOf(CDataUnknown *object)
{
    for (CDataUnknown *at = object ? object->GetHolder() : nullptr; at; at = at->GetHolder()) {
        if (at->GetClassId() == ciChart)
            return at;
    }
    return nullptr;
}

std::int64_t chartKey(CDataUnknown *object)
{
    return plainKey(chartOf(object));
}

std::int64_t boxKey(CDataUnknown *box)
{
    if (!box)
        return 0;
    if (box->GetClassId() == ciPosition) {
        if (isCloneBox(box))
            return Unid::Key(unidCloneBox, box->GetId());
        CDataUnknown *holder = box->GetHolder();
        if (box->GetId() == -1 && holder && holder->GetClassId() == ciSubChart)
            return Unid::Key(unidSubChartRoot, holder->GetId());
    }
    return plainKey(box);
}

CDataUnknown *child(CDataUnknown *holder, int classId, std::int32_t id)
{
    if (!holder)
        return nullptr;
    XPtr<XObj> found;
    if (!holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    // Handed out without a reference: the holder keeps its child.
    return found->AsDataUnknown();
}

CDataUnknown *firstScenario(CDataUnknown *project)
{
    XPtr<XIterator> scenarios;
    project->GetChildren(ciScenario, &scenarios);
    XPtr<XObj> first;
    if (!scenarios || !scenarios->Next(first) || !first)
        return nullptr;
    return first->AsDataUnknown();
}

void listCharts(CDataUnknown *project, std::unordered_map<std::int32_t, CDataUnknown *> &into)
{
    auto *scenario = dynamic_cast<XChScenario *>(firstScenario(project));
    if (!scenario)
        return;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    if (!charts || !charts->xiRestart())
        return;
    for (XPtr<XObj> chart; charts->Next(chart);) {
        if (CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr)
            into.try_emplace(data->GetId(), data);
    }
}

CDataUnknown *chartById(CDataUnknown *project, std::int32_t id, CUnidIndex *index)
{
    CUnidIndex local;
    CUnidIndex &charts = index ? *index : local;
    if (!charts.chartsListed) {
        listCharts(project, charts.chartsById);
        charts.chartsListed = true;
    }
    const auto found = charts.chartsById.find(id);
    return found == charts.chartsById.end() ? nullptr : found->second;
}

/// A record by id among the hierarchies of the first scenario.
CDataUnknown *recordById(CDataUnknown *project, std::int32_t id)
{
    CDataUnknown *scenario = firstScenario(project);
    if (!scenario)
        return nullptr;
    XPtr<XIterator> hierarchies;
    scenario->GetChildren(ciHierarchy, &hierarchies);
    if (!hierarchies || !hierarchies->xiRestart())
        return nullptr;
    for (XPtr<XObj> hierarchy; hierarchies->Next(hierarchy);) {
        if (CDataUnknown *record =
                child(hierarchy ? hierarchy->AsDataUnknown() : nullptr, ciRecord, id))
            return record;
    }
    return nullptr;
}

class CChartIndexer final : public XDataAction
{
public:
    explicit CChartIndexer(CUnidIndex::ChartBoxes &boxes)
        : m_boxes(boxes)
    {}
    void Apply(CDataUnknown *object) override
    {
        const int classId = object->GetClassId();
        if (classId == ciPosition) {
            const std::int64_t clone = isCloneBox(object) ? 1 : 0;
            m_boxes.boxes.try_emplace((clone << 32) | static_cast<std::uint32_t>(object->GetId()),
                                      object);
        } else if (classId == ciSubChart) {
            if (CSubChart *subChart = object->AsSubChart(); subChart && subChart->Root())
                m_boxes.subChartRoots.try_emplace(object->GetId(), subChart->Root());
        }
    }

private:
    CUnidIndex::ChartBoxes &m_boxes;
};

const CUnidIndex::ChartBoxes &indexChart(CDataUnknown *chart, CUnidIndex &index)
{
    auto [at, made] = index.charts.try_emplace(chart);
    if (made) {
        CChartIndexer indexer(at->second);
        chart->forAllData(indexer);
    }
    return at->second;
}

CDataUnknown *findBox(CDataUnknown *chart, int classId, std::int32_t id, CUnidIndex *index)
{
    if (!chart)
        return nullptr;
    CUnidIndex local;
    const CUnidIndex::ChartBoxes &boxes = indexChart(chart, index ? *index : local);
    if (classId == unidSubChartRoot) {
        const auto found = boxes.subChartRoots.find(id);
        return found == boxes.subChartRoots.end() ? nullptr : found->second;
    }
    const std::int64_t clone = classId == unidCloneBox ? 1 : 0;
    const auto found = boxes.boxes.find((clone << 32) | static_cast<std::uint32_t>(id));
    return found == boxes.boxes.end() ? nullptr : found->second;
}

CDataUnknown *resolve(const Unid &unid, CDataUnknown *project, CUnidIndex *index, int depth)
{
    // Holders are resolved through identities of their own: a few levels at most.
    if (unid.IsNone() || depth > 4)
        return nullptr;
    const int classId = Unid::ClassOf(unid.object);
    const std::int32_t id = Unid::IdOf(unid.object);
    const std::int32_t ownerId = Unid::IdOf(unid.owner);
    const std::int32_t chartId = Unid::IdOf(unid.chart);
    auto holderOf = [&](std::int64_t owner, std::int64_t chart) {
        return resolve(Unid{owner, 0, chart}, project, index, depth + 1);
    };
    switch (classId) {
    case layoutRootClass:
        return child(project, layoutRootClass, id);
    case ciPosition:
    case unidSubChartRoot:
        return findBox(chartById(project, chartId, index), classId, id, index);
    case unidCloneBox: {
        CDataUnknown *chart = chartById(project, chartId, index);
        if (CDataUnknown *clone = findBox(chart, unidCloneBox, id, index))
            return clone;
        return findBox(chart, ciPosition, id, index);
    }
    case ciDesignItem: {
        const Unid list{Unid::Key(ciDesignList, ownerId),
                        Unid::Key(ciDesignMap, Unid::HighOf(unid.owner)), unid.chart};
        return child(resolve(list, project, index, depth + 1), ciDesignItem, id);
    }
    case ciDesignList:
        return child(holderOf(unid.owner, unid.chart), ciDesignList, id);
    case ciBoxDesign:
    case ciDesignMap:
        if (Unid::ClassOf(unid.chart) != ciChart)
            return child(project, classId, id);
        return child(chartById(project, chartId, index), classId, id);
    case ciHierarchy:
        return child(firstScenario(project), ciHierarchy, id);
    case ciFieldVal: {
        CDataUnknown *holder = unid.chart != 0 ? holderOf(unid.owner, unid.chart)
                                               : child(firstScenario(project), ciPerson, ownerId);
        return child(holder, ciFieldVal, id);
    }
    case ciRecord:
        // A record of a chart is found under it; one of a hierarchy (no chart) among the
        // scenario's hierarchies.
        if (unid.chart != 0)
            return child(chartById(project, chartId, index), ciRecord, id);
        return recordById(project, id);
    case ciChart:
        return chartById(project, id, index);
    case ciSubChart:
        return child(chartById(project, ownerId, index), ciSubChart, id);
    case ciSubTitle:
        // A title is found under its sub-chart, which is found under its chart.
        return child(child(chartById(project, chartId, index), ciSubChart, ownerId), ciSubTitle,
                     id);
    case ciConnector:
    case ciFieldFmt:
        return child(holderOf(unid.owner, unid.chart), classId, id);
    case ciDrawing:
        return child(chartById(project, ownerId, index), ciDrawing, id);
    case ciScenario:
        return firstScenario(project);
    case ciPerson:
        return child(firstScenario(project), ciPerson, id);
    default:
        return nullptr;
    }
}

CUnidIndex *makeIndex()
{
    return new CUnidIndex();
}

void dropIndex(CUnidIndex *index)
{
    delete index;
}

struct CNavigationRegistration
{
    CNavigationRegistration()
    {
        RegisterNavigation({&MakeIdentity, &ResolveIdentity, &makeIndex, &dropIndex});
    }
};
const CNavigationRegistration g_unidNavigationRegistration;

} // namespace

void MakeIdentity(CDataUnknown *object, Unid &out)
{
    out = Unid();
    if (!object)
        return;
    CDataUnknown *holder = object->GetHolder();
    out.object = plainKey(object);
    switch (object->GetClassId()) {
    case ciDesignItem: {
        CDataUnknown *map = holder ? holder->GetHolder() : nullptr;
        const std::int32_t listId = holder ? holder->GetId() : 0;
        const std::int32_t mapId = map ? map->GetId() : 0;
        out.owner = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(mapId)) << 32) |
            static_cast<std::uint32_t>(listId));
        out.chart = plainKey(map ? map->GetHolder() : nullptr);
        break;
    }
    case ciDesignList:
        out.owner = plainKey(holder);
        out.chart = plainKey(holder ? holder->GetHolder() : nullptr);
        break;
    case ciBoxDesign:
        out.chart = plainKey(holder);
        break;
    case ciFieldVal:
        if (holder && holder->GetClassId() == ciPerson) {
            out.owner = plainKey(holder);
        } else {
            out.owner = boxKey(holder);
            out.chart = chartKey(holder);
        }
        break;
    case ciRecord:
        out.chart = chartKey(object);
        break;
    case ciSubChart:
        out.owner = chartKey(object);
        break;
    case ciSubTitle:
        out.owner = plainKey(holder);
        out.chart = chartKey(holder);
        break;
    case ciPosition:
        out.object = boxKey(object);
        out.chart = chartKey(object);
        break;
    case ciConnector:
    case ciFieldFmt:
        out.owner = boxKey(holder);
        out.chart = chartKey(holder);
        break;
    case ciDrawing:
        out.owner = chartKey(object);
        break;
    default:
        break;
    }
}

CDataUnknown *ResolveIdentity(const Unid &unid, CDataUnknown *project, CUnidIndex *index)
{
    if (!project)
        return nullptr;
    return resolve(unid, project, index, 0);
}

} // namespace unid_navigation
} // namespace kvx
