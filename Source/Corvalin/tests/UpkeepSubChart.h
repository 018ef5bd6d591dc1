#pragma once

// The sub-chart the upkeep tests link a box to: made for the box of that id in one step, with
// a name and options of its own, so that a sub-chart made again can be told by them.

#include "CopyChartProject.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cstdint>

namespace kvx::test::upkeep_sub_chart {

/// The sub-chart of box `boxId` in `chart`, named `name` with `options`; null when it cannot
/// be made.
inline XPtr<CSubChart> MakeNamedSubChartIn(CProject &project, CDataUnknown *chart, int boxId,
                                           const QString &name, std::uint32_t options)
{
    CDoingScope step(&project);
    XPtr<CDataUnknown> made = project.CreateObject(chart, ciSubChart, boxId, nullptr);
    XPtr<CSubChart> subChart(dynamic_cast<CSubChart *>(made.Get()));
    if (!subChart)
        return subChart;
    XVariant text;
    text.SetText(name);
    subChart->SetValue(text);
    subChart->SetFieldValue(CSubChart::optionsTag, &options, 0);
    return subChart;
}

/// The sub-chart of box `boxId` in the model's chart.
inline XPtr<CSubChart> MakeNamedSubChart(copy_chart_project::ChartProject &model, int boxId,
                                         const QString &name, std::uint32_t options)
{
    return MakeNamedSubChartIn(*model.project, model.chart, boxId, name, options);
}

} // namespace kvx::test::upkeep_sub_chart
