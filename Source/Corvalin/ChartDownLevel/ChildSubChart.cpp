#include "Corvalin/ChartDownLevel/ChildSubChart.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace ZTX {

EChildSubChart::EChildSubChart(kvx::XProject *project)
    : EBoxLevelLimit(project, kind)
{}

EChildSubChart::~EChildSubChart() = default;

bool EChildSubChart::Solve(int answer, std::span<const double> /*values*/)
{
    if (answer == -1) {
        m_boxes.clear();
        const bool removed = deleteChildren(true);
        if (kvx::XProject *project = Target())
            DownLevelDelete(*project, m_boxes);
        m_boxes.clear();
        return removed;
    }
    if (!deleteChildren(false))
        return false;
    return solveLevels(answer);
}

bool EChildSubChart::deleteChildren(bool collectBoxes)
{
    kvx::XProject *project = Target();
    if (!project)
        return false;
    for (;;) {
        kvx::CSubChart *subChart = DownLevelSubChartOf(project);
        if (!subChart)
            return false;
        std::vector<kvx::XPtr<kvx::XObj>> children = DownLevelChildSubCharts(*subChart);
        if (children.empty())
            return true;
        if (collectBoxes) {
            for (const kvx::XPtr<kvx::XObj> &child : children) {
                kvx::CSubChart *childSubChart = kvx::CSubChart::Of(child.Get());
                if (!childSubChart)
                    continue;
                for (const kvx::XPtr<kvx::XChPosition> &box : DownLevelBoxesOf(*childSubChart)) {
                    if (!(box->GetFlags(false) & kvx::pfLinked))
                        m_boxes.emplace_back(static_cast<kvx::XObj *>(box.Get()));
                }
            }
        }
        DownLevelDelete(*project, children);
        // The next round must find fewer: a round that removed none would repeat forever.
        subChart = DownLevelSubChartOf(project);
        if (!subChart)
            return false;
        const std::vector<kvx::XPtr<kvx::XObj>> left = DownLevelChildSubCharts(*subChart);
        const bool anyRemoved = std::any_of(children.begin(), children.end(),
                                            [&left](const kvx::XPtr<kvx::XObj> &child) {
                                                return std::none_of(
                                                    left.begin(), left.end(),
                                                    [&child](const kvx::XPtr<kvx::XObj> &still) {
                                                        return still.Get() == child.Get();
                                                    });
                                            });
        if (!anyRemoved)
            return false;
    }
}

} // namespace ZTX
