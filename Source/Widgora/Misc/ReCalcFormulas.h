#pragma once
// The recalculation of a scenario's formulas: the formula fields of every chart of the
// scenario, chart by chart in the scenario's order (a chart taken out of the project is left
// alone). The chart document calls it for each scenario of the project.

namespace kvx {

class XChScenario;

/// Recalculates the formula fields of every chart of `scenario`; answers how many charts were
/// recalculated (0 for none).
int ReCalcFormulas(XChScenario *scenario);

} // namespace kvx
