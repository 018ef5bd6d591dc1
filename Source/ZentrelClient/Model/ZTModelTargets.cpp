// What every change operation of the chart model asks of its targets before it opens a step:
// an object of the model's own project that is still alive, and that does not lie on a chart
// that may not be edited. A command would pass over a foreign object without a word and
// answer success, so the model refuses it itself. A stand-in (the look of a box's field that
// keeps its design's look, the value of a person's empty field) is no child of its holder yet
// and counts as alive while its holder does: its first change makes it the holder's own.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/FieldFmt.h"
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

/// Whether `object` stands in for a field of a holder that is alive.
bool ModelTargetsIsLiveStandIn(CDataUnknown *object)
{
    CDataUnknown *holder = object->GetHolder();
    if (!holder || holder->IsDeleted())
        return false;
    if (CFieldFmt *look = object->AsFieldFmt())
        return look->IsStandIn();
    if (object->AsFieldVal()) {
        CPerson *person = holder->AsPerson();
        XPtr<XObj> handed;
        return person && person->GetFieldValue(object->GetId(), &handed) &&
               handed.Get() == static_cast<XObj *>(object);
    }
    return false;
}

} // namespace

bool CZTModel::IsChangeable(XObj *object)
{
    if (!object || !m_pProject)
        return false;
    auto *modelObject = dynamic_cast<XObject *>(object);
    if (!modelObject || modelObject->GetProject() != m_pProject)
        return false;
    CDataUnknown *data = object->AsDataUnknown();
    if (modelObject->IsDeleted() && !(data && ModelTargetsIsLiveStandIn(data)))
        return false;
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
