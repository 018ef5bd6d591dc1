#pragma once
// The chart the main window's benchmarks open: a generated organisation of the given size in
// the designed form (every box shows its fields), in the organisation's shape, written as a
// chart file by the test charts' writer (tools/TestCharts).

#include "TestChartWriter.h"

namespace kvx::bench {

inline test::STestChart benchChart(int boxes)
{
    test::STestChart chart;
    chart.boxes = boxes;
    chart.shape = test::COrgGenerator::EShape::Organisation;
    return chart;
}

} // namespace kvx::bench
