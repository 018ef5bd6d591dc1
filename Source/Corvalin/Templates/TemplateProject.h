#pragma once

// What the template builders share: a new empty template project bound to a host and stamped
// with the template file type, its own project style, property commands on a project, and
// small questions about
// positions (a box of the chart, intermediate, the chart and sub-chart a position lies in).

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <functional>

namespace kvx {

class XChart;
class XChartApp;
class XChPosition;
class XChSubChart;
class XProject;
class XProperty;

namespace templates {

/// Flag bit of a position's flag word: an intermediate box (a group the chart added).
inline constexpr std::uint32_t intermediateFlag = 0x20;

/// A new, empty project bound to `host` (not initialised), stamped with the template file type
/// 30 and `templateType`; null when none could be made.
XPtr<XProject> NewTemplateProject(XChartApp *host, int templateType);

/// Stamps `project` with file type 30 and `templateType`.
void StampTemplate(XProject *project, int templateType);

/// Makes sure `project` holds its own project style (kind 23) to set values on: a template
/// project built by commands starts, like a project made to be read into, without the
/// project's own styles, so it is given the style a project set up new starts with. False
/// when the project still holds none.
bool EnsureProjectStyle(XProject *project);

/// Executes the property command (`target`, `property`) on `project`; its result code.
int ExecuteProperty(XProject *project, XObj *target, XProperty *property);

/// Kind 2, 3 or 4: a box of the chart (co-managed, assistant, subordinate).
bool IsChartBox(XChPosition *position);
bool IsIntermediate(XChPosition *position);
/// Visits `top` and every position below it, each before its children and the children in
/// their order; the walk keeps its own stack, so a deep branch does not deepen the call stack.
void ForEachPositionBelow(XChPosition *top, const std::function<void(XChPosition *)> &visit);
/// The sub-chart `position` lies in; null for none.
XPtr<XChSubChart> SubChartOf(XChPosition *position);
/// The chart of `subChart`; null for none.
XPtr<XChart> ChartOf(XChSubChart *subChart);
/// The root position of `subChart`; null for none.
XPtr<XChPosition> RootOf(XChSubChart *subChart);

} // namespace templates
} // namespace kvx
