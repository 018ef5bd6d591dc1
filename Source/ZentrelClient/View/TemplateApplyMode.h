#pragma once
// The parts of a chart a template file is applied to, by the numbers the application's
// template calls take (ApplyTemplateFileToActiveView, ITemplateDrops, CViewTemplateScope).

namespace kvx::nmTemplateApply {

enum EMode : int {
    kSelectedBoxes = 0,     ///< the boxes selected in the chart window
    kActiveSubChart = 6,    ///< the sub-chart the window shows
    kSelectedSubCharts = 7, ///< the sub-charts ticked in the Sub-charts panel
    kEntireChart = 8,       ///< the whole chart
};

} // namespace kvx::nmTemplateApply
