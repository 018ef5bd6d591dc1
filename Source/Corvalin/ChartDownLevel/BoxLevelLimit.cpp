#include "Corvalin/ChartDownLevel/BoxLevelLimit.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"

namespace ZTX {

EBoxLevelLimit::EBoxLevelLimit(kvx::XProject *project, int errorKind)
    : CSaveError(project, errorKind)
    , m_levelLimit(downLevelLevelLimit)
{}

EBoxLevelLimit::~EBoxLevelLimit() = default;

bool EBoxLevelLimit::Solve(int answer, std::span<const double> /*values*/)
{
    return solveLevels(answer == -1 ? downLevelLevelLimit : answer);
}

bool EBoxLevelLimit::solveLevels(int limit)
{
    m_levelLimit = limit;
    kvx::XProject *project = Target();
    kvx::CSubChart *subChart = DownLevelSubChartOf(project);
    if (!project || !subChart)
        return false;
    m_boxes.clear();
    for (const kvx::XPtr<kvx::XChPosition> &box : DownLevelBoxesOf(*subChart)) {
        if (kvx::PositionLevel(box.Get()) > limit)
            m_boxes.emplace_back(static_cast<kvx::XObj *>(box.Get()));
    }
    DownLevelDelete(*project, m_boxes);
    m_boxes.clear();
    // The sub-chart may be another one once boxes are gone: ask the project again.
    subChart = DownLevelSubChartOf(project);
    return subChart && DownLevelDeepestLevel(*subChart) <= downLevelLevelLimit;
}

} // namespace ZTX
