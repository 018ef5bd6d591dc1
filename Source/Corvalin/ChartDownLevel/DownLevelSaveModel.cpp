#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace ZTX {

namespace {

std::vector<kvx::XPtr<kvx::XObj>> saveModelListOf(kvx::XIterator *iterator)
{
    std::vector<kvx::XPtr<kvx::XObj>> objects;
    if (!iterator)
        return objects;
    iterator->xiRestart();
    kvx::XPtr<kvx::XObj> next;
    while (iterator->Next(next) && next)
        objects.push_back(std::move(next));
    return objects;
}

} // namespace

kvx::CProject *DownLevelProjectOf(kvx::XObj *project)
{
    return kvx::ProjectObject(project);
}

kvx::CSubChart *DownLevelSubChartOf(kvx::XObj *project)
{
    kvx::CProject *own = DownLevelProjectOf(project);
    kvx::CDataUnknown *subChart = own ? own->Document().OwnSubChart() : nullptr;
    return subChart ? subChart->AsSubChart() : nullptr;
}

std::vector<kvx::XPtr<kvx::XChPosition>> DownLevelBoxesOf(kvx::CSubChart &subChart)
{
    std::vector<kvx::XPtr<kvx::XChPosition>> boxes;
    subChart.ForEachPosition(
        [](kvx::XChPosition *position, void *data) {
            static_cast<std::vector<kvx::XPtr<kvx::XChPosition>> *>(data)->emplace_back(position);
        },
        &boxes, true, true);
    return boxes;
}

int DownLevelDeepestLevel(kvx::CSubChart &subChart)
{
    int deepest = 0;
    subChart.ForEachPosition(
        [](kvx::XChPosition *position, void *data) {
            int &level = *static_cast<int *>(data);
            level = std::max(level, kvx::PositionLevel(position));
        },
        &deepest, true, true);
    return deepest;
}

std::vector<kvx::XPtr<kvx::XObj>> DownLevelChildSubCharts(kvx::CSubChart &subChart)
{
    kvx::XPtr<kvx::XIterator> children;
    subChart.GetChildSubCharts(&children);
    return saveModelListOf(children.Get());
}

std::vector<kvx::XPtr<kvx::XObj>> DownLevelDrawingsOf(kvx::CSubChart &subChart)
{
    kvx::CChart *own = subChart.OwnerChart();
    if (!own)
        return {};
    kvx::XPtr<kvx::XIterator> free;
    own->GetFreeDrawings(&free);
    std::vector<kvx::XPtr<kvx::XObj>> drawings = saveModelListOf(free.Get());
    kvx::XPtr<kvx::XIterator> bound;
    own->GetBoundDrawings(&bound);
    for (kvx::XPtr<kvx::XObj> &drawing : saveModelListOf(bound.Get()))
        drawings.push_back(std::move(drawing));
    return drawings;
}

std::vector<kvx::XPtr<kvx::XObj>> DownLevelFieldDefsOf(kvx::XProject &project)
{
    auto *fieldHolder = dynamic_cast<kvx::XChProject *>(&project);
    kvx::XPtr<kvx::XIterator> fields;
    if (fieldHolder)
        fieldHolder->GetFieldDefs(&fields);
    return saveModelListOf(fields.Get());
}

void DownLevelDelete(kvx::XProject &project, const std::vector<kvx::XPtr<kvx::XObj>> &objects)
{
    if (objects.empty())
        return;
    // The list holds no references: `objects` keeps them until the command is done.
    kvx::XPtr<kvx::CStdListIterator> list;
    list.Assign(new kvx::CStdListIterator);
    for (const kvx::XPtr<kvx::XObj> &object : objects)
        list->append(object.Get());
    list->xiRestart();
    project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XIterator *>(list.Get())));
}

} // namespace ZTX
