#include "Corvalin/Copy/ChartToProjectCopy.h"

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

namespace {

CDataUnknown *copyChartDataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *copyChartObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

} // namespace

CChartToProjectCopy::CChartToProjectCopy(XObj *sourceProject)
    : CCopyStorage(sourceProject, true, nullptr)
{}

CChartToProjectCopy::~CChartToProjectCopy() = default;

void CChartToProjectCopy::Add(XObj *object)
{
    CDataUnknown *data = copyChartDataOf(object);
    if (!data)
        return;
    const int classId = data->GetClassId();
    if (classId == ciChart)
        addChart(data);
    else if (IsProjectCollectionClass(classId) || classId > 0)
        MarkObject(object);
}

void CChartToProjectCopy::addChart(CDataUnknown *chart)
{
    CDataUnknown *source = SourceProject();
    if (!source || GetStatus() != 0)
        return;
    auto markAll = [this, source](int classId) {
        Utils::Action<CChartToProjectCopy> adder(*this);
        for (const XPtr<CDataUnknown> &child : ChildObjectsOf(source, classId)) {
            if (classId == ciCriteria)
                adder.OnChild(copyChartObjOf(child.Get()));
            else
                MarkObject(copyChartObjOf(child.Get()));
        }
    };
    markAll(ciDesignMap);
    CHierarchy *hierarchy = FindHierarchy(chart->GetHolder());
    CDataUnknown *scenario = hierarchy ? hierarchy->GetHolder() : nullptr;
    if (scenario) {
        MarkObject(copyChartObjOf(scenario));
        XPtr<XObj> order;
        if (scenario->FindChild(ciChartCache, 0, &order) && order)
            MarkObject(order.Get());
    }
    if (hierarchy) {
        MarkObject(copyChartObjOf(hierarchy));
        if (CDataUnknown *rules = hierarchy->RuleSet())
            MarkObject(copyChartObjOf(rules));
    }
    markAll(ciCriteria);
    MarkObject(copyChartObjOf(chart));
}

bool CChartToProjectCopy::BeginObject(int classId, int id, bool nested)
{
    if (!InCopyWalk()) {
        if (IsSharedFormatClass(classId))
            return true;
        // A scenario or hierarchy brings none of its content (no boxes, records or charts).
        CDataUnknown *origin = Origin();
        if (origin && (origin->GetClassId() == ciScenario || origin->GetClassId() == ciHierarchy))
            return false;
    }
    return CCopyStorage::BeginObject(classId, id, nested);
}

} // namespace kvx
