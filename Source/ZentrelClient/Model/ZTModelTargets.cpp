// What every change operation of the chart model asks of its targets before it opens a step:
// an object of the model's own project that is still alive, and that does not lie on a chart
// that may not be edited. A command would pass over a foreign object without a word and
// answer success, so the model refuses it itself.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

namespace {

/// The chart an engine object lies on (itself for a chart); null for an object of no chart
/// (a person, a field definition, the project).
CChart *ModelTargetsChartOf(CDataUnknown *object)
{
    for (CDataUnknown *at = object; at; at = at->GetHolder())
        if (CChart *chart = at->AsChart())
            return chart;
    return nullptr;
}

} // namespace

bool CZTModel::IsChangeable(XObj *object)
{
    if (!object || !m_pProject)
        return false;
    auto *modelObject = dynamic_cast<XObject *>(object);
    if (!modelObject || modelObject->GetProject() != m_pProject || modelObject->IsDeleted())
        return false;
    CDataUnknown *data = object->AsDataUnknown();
    CChart *chart = data ? ModelTargetsChartOf(data) : nullptr;
    return !chart || chart->IsEditable();
}

bool CZTModel::IsChangeableList(XIterator *list)
{
    if (!list || !list->xiRestart())
        return false;
    bool any = false;
    XPtr<XObj> element;
    while (list->Next(element)) {
        if (!IsChangeable(element.Get()))
            return false;
        any = true;
    }
    list->xiRestart();
    return any;
}

} // namespace kvx
