#include "Corvalin/Copy/ChartCopySupport.h"

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

CDataUnknown *HolderOfClass(CDataUnknown *object, int classId)
{
    for (CDataUnknown *at = object; at; at = at->GetHolder()) {
        if (at->GetClassId() == classId)
            return at;
    }
    return nullptr;
}

bool LiesWithin(CDataUnknown *object, CDataUnknown *ancestor)
{
    for (CDataUnknown *at = object; at; at = at->GetHolder()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

CHierarchy *FindHierarchy(CDataUnknown *object)
{
    CDataUnknown *hierarchy = HolderOfClass(object, ciHierarchy);
    return hierarchy ? hierarchy->AsHierarchy() : nullptr;
}

CChart *ChartHolding(CDataUnknown *object)
{
    CDataUnknown *chart = HolderOfClass(object, ciChart);
    return chart ? chart->AsChart() : nullptr;
}

CDataUnknown *copyScenarioOf(CDataUnknown *object)
{
    return HolderOfClass(object, ciScenario);
}

bool FindChartChild(CDataUnknown *chart, int classId, int id, XPtr<CDataUnknown> *out)
{
    return FindChildObject(chart, classId, id, out);
}

int CreateChartDrawing(CDataUnknown *chart, int classId, XPtr<CDataUnknown> *out, int id)
{
    if (!out)
        return -1;
    if (!CreateChildObject(chart, classId, out, id))
        return -1;
    return (*out)->GetId();
}

} // namespace kvx
