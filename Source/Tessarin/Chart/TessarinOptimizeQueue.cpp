// The optimisation queue run through charts of their own, and a chart's own sub-chart asked
// about and taken off the queue (the queue itself: ChartOptimizeQueue.cpp).

#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <vector>

namespace kvx {

namespace {
/// Every sub-chart of the project, chart by chart, each chart's in its order.
std::vector<XPtr<XChSubChart>> queueProjectSubCharts(XProject *project)
{
    std::vector<XPtr<XChSubChart>> subCharts;
    auto *own = dynamic_cast<CProject *>(project);
    if (!own)
        return subCharts;
    own->Walks().ForEachChart(
        [](XChart *chart, void *data) {
            auto *found = static_cast<std::vector<XPtr<XChSubChart>> *>(data);
            auto *owner = dynamic_cast<CChart *>(chart);
            XPtr<XIterator> walk;
            if (owner)
                owner->GetSubCharts(&walk);
            for (XPtr<XObj> item; walk && walk->Next(item);) {
                if (auto *subChart = dynamic_cast<XChSubChart *>(item.Get()))
                    found->emplace_back(subChart);
            }
        },
        &subCharts);
    return subCharts;
}
} // namespace

void CChartOptimizeQueue::OptimizeAllSubcharts(XProject *project, const CDataInterfaceHolder &holder)
{
    // The sub-charts are gathered first: optimising one edits the model the walk reads.
    for (const XPtr<XChSubChart> &subChart : queueProjectSubCharts(project)) {
        auto *object = dynamic_cast<XObject *>(subChart.Get());
        if (!object)
            continue;
        const std::int64_t id = object->GetKey64();
        if (IZTPubAdvancedDataInterface *run = holder.Get(); run && !run->IsSubchartPublished(id))
            continue;
        if (!IsSubchartToOptimizeLayout(project, id))
            continue;
        CTessarin chart(subChart.Get());
        chart.Init();
        // The new styles and the sub-chart leaving the queue are one step: undone, the
        // sub-chart waits in the queue again.
        CDoingScope step(dynamic_cast<XChProject *>(project));
        chart.LayoutSteps().OptimizeLayout(nullptr);
        chart.RemoveSubchartFromOptimizeLayout();
    }
}

CTessarin &CChartOptimizeQueue::chart()
{
    return static_cast<CTessarin &>(*this);
}

bool CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout()
{
    CTessarin &self = chart();
    std::int64_t id = 0;
    if (!self.GetXSubChart())
        return false;
    self.GetSubchartId(&id);
    return RemoveSubchartFromOptimizeLayout(self.GetXProject(), id);
}

bool CChartOptimizeQueue::IsSubchartToOptimizeLayout()
{
    CTessarin &self = chart();
    std::int64_t id = 0;
    if (!self.GetXSubChart())
        return false;
    self.GetSubchartId(&id);
    return IsSubchartToOptimizeLayout(self.GetXProject(), id);
}

} // namespace kvx
