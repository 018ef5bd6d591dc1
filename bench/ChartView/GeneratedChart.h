#pragma once

// The chart a generated organisation made: the benchmarks of the chart view open its first
// chart's sub-chart.

#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"

namespace kvx::bench {

/// The sub-chart of the first chart `generator` built, in `subChart`; false where it built none.
inline bool GeneratedSubChart(const test::COrgGenerator &generator, XPtr<XChSubChart> &subChart)
{
    if (generator.Charts().empty())
        return false;
    auto *owner = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
    return owner && owner->GetChartSubChart(&subChart);
}

} // namespace kvx::bench
