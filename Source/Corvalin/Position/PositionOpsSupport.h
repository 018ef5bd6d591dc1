#pragma once

// What the box operations share: the chart's view of the box (plain or grouped view,
// multi-sub-chart mode), the guard that shows the plain view for one query, and handing out
// boxes and lists of boxes.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XProject.h"

#include <vector>

namespace kvx::position_ops {

/// Chart flag: a box whose branch continues on a sub-chart of its own shows it there.
constexpr std::uint32_t chartMultiSubChart = 0x2;
/// Chart flag: boxes below the third level are drawn collapsed.
constexpr std::uint32_t chartCollapseDeepLevels = 0x4000;

inline XChart *ChartOf(const CPosition &box)
{
    return box.ChartView();
}

inline bool IsPlainView(const CPosition &box)
{
    XChart *chart = ChartOf(box);
    return !chart || chart->IsPlainView();
}

inline bool IsMultiSubChart(const CPosition &box)
{
    XChart *chart = ChartOf(box);
    return chart && (chart->GetChartFlags() & chartMultiSubChart) != 0;
}

inline bool IsExcluded(const CPosition &box)
{
    return (box.Flags() & CPosition::pfExcluded) != 0;
}

/// Whether the chart's present view shows `box`.
inline bool IsShown(const CPosition &box, bool plainView)
{
    return plainView || !IsExcluded(box);
}

/// `box` (counted) into `out` when given; answers its kind, -1 for none.
inline int HandOut(CPosition *box, XPtr<XChPosition> *out)
{
    if (out)
        *out = XPtr<XChPosition>(box ? static_cast<XChPosition *>(box) : nullptr);
    return box ? box->GetKind() : -1;
}

/// A restarted iterator over `boxes` into `out`; the boxes must outlive it.
inline void HandOutList(const std::vector<CPosition *> &boxes, XPtr<XIterator> *out)
{
    if (!out)
        return;
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (CPosition *box : boxes)
        list->append(static_cast<XChPosition *>(box));
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

/// The project's change tracking; null without one.
XPtr<XChTracking> TrackingOf(CPosition &box);

/// The edits of the hierarchy that draws `box`, which add and remove boxes in every chart.
inline XChHierarchyEdit *HierarchyEditOf(const CPosition &box)
{
    CDataUnknown *hierarchy = box.HierarchyOf();
    return hierarchy ? dynamic_cast<XChHierarchyEdit *>(static_cast<XDataUnknown *>(hierarchy))
                     : nullptr;
}

/// Shows the chart's plain view for its lifetime: the grouped-view state is 0 until the guard
/// ends, also when the query throws.
class CPlainViewGuard
{
public:
    explicit CPlainViewGuard(const CPosition &box)
        : m_chart(ChartOf(box))
        , m_saved(m_chart ? m_chart->SwapGroupViewState(0) : 0)
    {}
    ~CPlainViewGuard()
    {
        if (m_chart)
            m_chart->SwapGroupViewState(m_saved);
    }
    CPlainViewGuard(const CPlainViewGuard &) = delete;
    CPlainViewGuard &operator=(const CPlainViewGuard &) = delete;

private:
    XChart *m_chart;
    std::int32_t m_saved;
};

} // namespace kvx::position_ops
