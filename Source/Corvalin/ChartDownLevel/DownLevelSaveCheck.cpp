#include "Corvalin/ChartDownLevel/DownLevelSaveCheck.h"

#include "Corvalin/Boundary/ErrorList.h"
#include "Corvalin/ChartDownLevel/BoxCountLimit.h"
#include "Corvalin/ChartDownLevel/BoxLevelLimit.h"
#include "Corvalin/ChartDownLevel/ChildSubChart.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/ChartDownLevel/EmptySubChart.h"
#include "Corvalin/ChartDownLevel/FieldDefLimit.h"
#include "Corvalin/ChartDownLevel/RebindDrawing.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace ZTX {

namespace {

/// Adds `error` (made with a count of 0) to `list`, which keeps it.
template <class Error> void saveCheckAdd(CErrorList &list, Error *error)
{
    kvx::XPtr<Error> held;
    held.Assign(error);
    list.Add(static_cast<kvx::XSaveError *>(held.Get()));
}

} // namespace

bool CheckDownLevelSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors)
{
    if (errors)
        *errors = nullptr;
    if (!project)
        return false;
    kvx::XPtr<CErrorList> list;
    list.Assign(new CErrorList);
    kvx::CSubChart *subChart = DownLevelSubChartOf(project);
    if (!subChart)
        saveCheckAdd(*list, new EEmptySubChart(project));
    if (subChart && !DownLevelChildSubCharts(*subChart).empty())
        saveCheckAdd(*list, new EChildSubChart(project));
    if (!EFieldDefLimit::Holds(DownLevelFieldDefsOf(*project).size()))
        saveCheckAdd(*list, new EFieldDefLimit(project));
    if (subChart) {
        if (DownLevelDeepestLevel(*subChart) > downLevelLevelLimit)
            saveCheckAdd(*list, new EBoxLevelLimit(project, EBoxLevelLimit::kind));
        kvx::XPtr<ERebindDrawing> rebind;
        for (const kvx::XPtr<kvx::XObj> &drawing : DownLevelDrawingsOf(*subChart)) {
            if (!ERebindDrawing::IsBound(drawing.Get()))
                continue;
            if (!rebind)
                rebind.Assign(new ERebindDrawing(project));
            rebind->AddDrawing(drawing.Get());
        }
        if (rebind)
            list->Add(static_cast<kvx::XSaveError *>(rebind.Get()));
        if (CDownLevelBoxTree::CountBoxNumbers(*subChart) > CDownLevelBoxTree::boxLimit)
            saveCheckAdd(*list, new EBoxCountLimit(project));
    }
    if (list->xiGetSize() == 0)
        return false;
    list->xiRestart();
    if (errors)
        *errors = kvx::XPtr<kvx::XIterator>(list.Get());
    return true;
}

} // namespace ZTX
