#pragma once

// What the chart's source files share: casts and list helpers, and the scope that sets the
// chart's multi-sub-chart mode for the length of one operation.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartSubCharts.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChPosition.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace chartcore {

/// The class id of the sub-chart design among the chart's children.
constexpr int subChartDesignClassId = ciDesignMap;

template <class T> bool castInto(XObj *object, XPtr<T> *out)
{
    T *cast = CachedCast<T>(object);
    if (out)
        *out = XPtr<T>(cast);
    return cast != nullptr;
}

inline XObj *objOf(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XDataUnknown *>(object)) : nullptr;
}

/// `object` cast into `out` (which may be null); its id, or -1 when it is not a T.
template <class T> int idIfCast(CDataUnknown *object, XPtr<T> *out)
{
    XPtr<T> local;
    return castInto(objOf(object), out ? out : &local) ? object->GetId() : -1;
}

/// Takes `object` out of `list`; answers whether it was there.
inline bool eraseFrom(std::vector<CDataUnknown *> &list, CDataUnknown *object)
{
    auto found = std::find(list.begin(), list.end(), object);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

inline bool holdsId(const std::vector<CDataUnknown *> &list, int id)
{
    return std::any_of(list.begin(), list.end(),
                       [id](CDataUnknown *element) { return element->GetId() == id; });
}

/// The top box of a sub-chart, or null.
inline XObj *topBoxOf(CDataUnknown *subChart)
{
    // A sub-chart of this engine holds its tree under its own root box; it hangs from a box of
    // another sub-chart only when it continues a branch.
    if (CPosition *root = nullptr; chart_sub_charts::EngineRootOf(subChart, &root))
        return root ? static_cast<XObj *>(static_cast<XChPosition *>(root)) : nullptr;
    auto *typed = subChart ? dynamic_cast<XChSubChart *>(subChart) : nullptr;
    XPtr<XChPosition> top;
    if (!typed || !typed->GetTopPosition(&top) || !top)
        return nullptr;
    return top.Get(); // the sub-chart keeps its box alive
}

} // namespace chartcore

// Sets multi-sub-chart mode for its lifetime and restores the previous mode when it goes.
class CChartMultiModeScope
{
public:
    CChartMultiModeScope(CChart &chart, bool on)
        : m_chart(chart)
        , m_previous(chart.m_flags & CChart::cfMultiSubChart)
    {
        if (on)
            chart.m_flags |= CChart::cfMultiSubChart;
        else
            chart.m_flags &= ~std::uint32_t(CChart::cfMultiSubChart);
    }
    ~CChartMultiModeScope()
    {
        m_chart.m_flags = (m_chart.m_flags & ~std::uint32_t(CChart::cfMultiSubChart)) | m_previous;
    }
    CChartMultiModeScope(const CChartMultiModeScope &) = delete;
    CChartMultiModeScope &operator=(const CChartMultiModeScope &) = delete;

private:
    CChart &m_chart;
    std::uint32_t m_previous;
};

} // namespace kvx
