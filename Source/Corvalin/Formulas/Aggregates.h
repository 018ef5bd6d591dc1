#pragma once

// The chart's entry to the recalculation of its formula fields (FormulaRecalc.h).

namespace kvx {
class CChart;
}

namespace kvxutils {

/// What a recalculation did.
struct CAggregatesResult
{
    int calculated = 0; ///< formula fields whose values were computed
};

/// Recomputes every formula field of the project for every box of `chart`.
CAggregatesResult RecalcChartAggregates(kvx::CChart &chart);

} // namespace kvxutils
