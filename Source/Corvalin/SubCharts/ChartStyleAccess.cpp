#include "Corvalin/SubCharts/ChartStyleAccess.h"

#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChAuxLine.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"

namespace kvx::chart_access {

namespace {

template <class T> int chartAccessAnswer(XObj *object, XPtr<T> *out)
{
    if (!object)
        return -1;
    T *cast = dynamic_cast<T *>(object);
    XPtr<T> local;
    XPtr<T> &target = out ? *out : local;
    target = XPtr<T>(cast);
    CDataUnknown *data = cast ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

template <class T> bool chartAccessFind(CDataUnknown *holder, int classId, int id, XPtr<T> *out)
{
    XPtr<T> local;
    XPtr<T> &target = out ? *out : local;
    target.Release();
    XPtr<XObj> found;
    if (!holder || !holder->QueryNotified(classId, id, &found) || !found)
        return false;
    target = XPtr<T>(dynamic_cast<T *>(found.Get()));
    return !target.IsNull();
}

} // namespace

bool GetChartStyle(CDataUnknown *chart, CChartStyle &style)
{
    return GetTypedStyle<CChartStyleProp>(chart, style);
}

bool GetSplitStyle(CDataUnknown *chart, CSplitStyle &style)
{
    return GetTypedStyle<CSplitStyleProp>(chart, style);
}

int HierarchyAnswer(XObj *object, XPtr<XChHierarchy> *out)
{
    return chartAccessAnswer(object, out);
}

int ExpGroupAnswer(XObj *object, XPtr<XChExpGroup> *out)
{
    return chartAccessAnswer(object, out);
}

bool FindSubChart(CDataUnknown *holder, int classId, int id, XPtr<CSubChart> *out)
{
    return chartAccessFind(holder, classId, id, out);
}

bool FindBoxDesign(CDataUnknown *holder, int classId, int id, XPtr<XChBoxDesign> *out)
{
    return chartAccessFind(holder, classId, id, out);
}

bool FindAuxLine(CDataUnknown *holder, int classId, int id, XPtr<XChAuxLine> *out)
{
    return chartAccessFind(holder, classId, id, out);
}

} // namespace kvx::chart_access
