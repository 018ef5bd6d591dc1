#include "Corvalin/Formulas/Aggregates.h"

#include "Corvalin/Formulas/FormulaRecalc.h"

namespace kvxutils {

CAggregatesResult RecalcChartAggregates(kvx::CChart &chart)
{
    CAggregatesResult result;
    result.calculated = RecalculateFormulaFields(chart);
    return result;
}

} // namespace kvxutils
