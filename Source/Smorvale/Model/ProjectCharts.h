#pragma once
// Where a project's charts stand: its first scenario, its live charts, the first chart there (the one a chart
// file's open, a stored task's export and a template's application work on) and a chart's
// name as the tabs show it.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class XChScenario;
class XChart;
class XProject;

/// The project's first scenario; null for none (or no chart project).
XPtr<XChScenario> FirstScenarioOf(XProject *project);
/// The charts of the project's first scenario in its order, the charts marked deleted (still
/// in the undo history) left out; empty for none.
std::vector<XPtr<XChart>> LiveChartsOf(XProject *project);
/// The first chart of the project's first scenario; null for none.
XPtr<XChart> FirstChartOf(XProject *project);
/// The chart's display name; empty for a chart without a name (or none).
QString ChartNameOf(XChart *chart);

} // namespace kvx
