#pragma once

// The recalculation of a chart's formula fields: every formula field of the project, in the
// order of the project's field list, is computed for every box of the chart by its function
// over its range. A field later in the list that reads an earlier one sees this pass's values;
// one earlier in the list sees the previous pass's. A formula that reads its own field or whose
// parts do not fit together is calculated as no function: every box gets the empty value.
// The results are stored quietly: recalculating is not an edit and makes no undo step.

#include <memory>

namespace kvx {
class CChart;
class CFieldDef;
class CFormula6;
class XProject;
} // namespace kvx

namespace kvxutils {

namespace formula {
class CFun;
}

/// Recomputes every formula field of the chart's project for every box of `chart`; answers
/// how many formula fields were calculated.
int RecalculateFormulaFields(kvx::CChart &chart);

/// The function object a formula's function code chooses (no function for an unknown code).
std::unique_ptr<formula::CFun> MakeFormulaFunction(kvx::XProject &project, kvx::CChart &chart,
                                                   kvx::CFieldDef &field, kvx::CFormula6 &formula);

} // namespace kvxutils
