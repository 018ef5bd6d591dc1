// The optimisation for publishing: the four optimisation styles tried one after the other,
// each laid out and measured against the publish rectangle; the one that needs the least
// shrinking stays, or, when none needs less than the chart did, the styles in force before
// are written back.

#include "Tessarin/LayoutRun/PublishLayoutOptimize.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTNodeContour.h"
#include "Tessarin/LayoutRun/ExtChartStyle.h"
#include "Tessarin/LayoutRun/PublishLayoutHost.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kvx {

namespace {
constexpr double publishEps = 1e-6;
/// The layout after each trial redoes everything but the box content.
constexpr int publishLayoutScope = 0x3F;
constexpr int publishNoStyle = 256;
constexpr int publishCoManager = 20;
constexpr int publishAssistant = 21;

/// How much the chart of `size` must shrink to fit `page` (above 1: it does not fit).
double publishScaleNeed(const CDSize &size, const CDRect &page)
{
    return std::max(size.cx / page.Width(), size.cy / page.Height());
}

/// Writes the saved styles back to every branch the rules may have changed.
void publishRestore(IPublishLayoutHost &chart, const CExtChartStyle &saved)
{
    struct SRestore
    {
        const CExtChartStyle *saved;
        std::vector<std::pair<CZTGroupBox *, CExtChartStyle::SSaved>> writes;
    } restore{&saved, {}};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &at = *static_cast<SRestore *>(data);
            XChPosition *position = node->GetRecord();
            CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
            if (!object)
                return;
            XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
            if (object->GetProp(&layout, false) && layout.m_branchStyle == publishCoManager)
                return;
            int current = 0;
            static_cast<nsLayout::IContour *>(node)->EmployeeStyle(current);
            if (current == publishNoStyle || (current & 0x1F) == publishAssistant ||
                (current & 0x1F) == publishCoManager)
                return;
            if (const CExtChartStyle::SSaved *styles = at.saved->Find(position->GetID()))
                at.writes.emplace_back(node, *styles);
        },
        wfHidden, &restore);
    // Written after the walk: each write is a model command that may touch the tree.
    for (const auto &[node, styles] : restore.writes)
        node->SetBranchStyle(styles.branchStyle, styles.assistantStyle);
}
} // namespace

void CPublishLayoutOptimize::relayout()
{
    CLayoutInfo info;
    info.m_scopeMask = publishLayoutScope;
    m_chart.Layout(info);
}

void CPublishLayoutOptimize::Run()
{
    const CDRect page = m_chart.GetPublishRect();
    // A page without area (or not a number) offers nothing to fit to.
    if (!(page.Width() > publishEps) || !(page.Height() > publishEps) ||
        !std::isfinite(page.Width()) || !std::isfinite(page.Height()))
        return;
    double need = publishScaleNeed(m_chart.Geometry().GetSizeWithoutViewMargins(), page);
    if (!(need > 1 + publishEps))
        return;
    CExtChartStyle saved;
    int best = -1;
    for (int trial = 0; trial < 4; ++trial) {
        bool chosen = false;
        if (trial == 0) {
            chosen = m_chart.LayoutSteps().OptimizeLayout(&saved);
        } else {
            CChartStyle plain(0);
            plain.m_layoutOptimisation = trial;
            chosen = m_chart.LayoutSteps().OptimizeLayout(&plain);
        }
        if (!chosen)
            continue;
        relayout();
        const double now = publishScaleNeed(m_chart.Geometry().GetSizeWithoutViewMargins(), page);
        if (now + publishEps < need) {
            best = trial;
            need = now;
        }
    }
    if (best == 3)
        return;
    if (best < 0) {
        publishRestore(m_chart, saved);
        relayout();
        return;
    }
    CChartStyle plain(0);
    plain.m_layoutOptimisation = best;
    if (m_chart.LayoutSteps().OptimizeLayout(&plain))
        relayout();
}

} // namespace kvx
