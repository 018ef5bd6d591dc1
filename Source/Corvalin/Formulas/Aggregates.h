#pragma once

// The calculation of a chart's formula fields that count boxes or aggregate a number over them
// (count, total, average, maximum, minimum, non-zero count): for every formula field of the
// project, in the order of the project's field list, every box of the chart gets the function
// over the boxes of the formula's range (itself, its manager, its branch, its direct
// subordinates, its managers, its level, its co-workers or the whole chart) that meet the
// formula's condition. The results are stored quietly: recalculating is not an
// edit and makes no undo step.

namespace kvx {
class CChart;
}

namespace kvxutils {

/// What a recalculation did.
struct CAggregatesResult
{
    int calculated = 0; ///< formula fields whose values were computed
    int skipped = 0;    ///< formula fields of functions this calculation does not compute
};

/// Recomputes the counting and aggregating formula fields, and those whose value comes from one
/// box (AggregatesPerBox.h), for every box of `chart`. Formula fields of other functions keep
/// their values.
CAggregatesResult RecalcChartAggregates(kvx::CChart &chart);

} // namespace kvxutils
