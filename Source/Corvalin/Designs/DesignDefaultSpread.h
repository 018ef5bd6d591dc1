#pragma once

// Spreading one look over a project's or a chart's design defaults and boxes, as the main
// program's and the wizards' "apply to the whole chart" commands do: the design items that
// hold the property's kind take it, and for the kinds a box shows (lines, line shadows, branch
// layouts, spacing) every box without child boxes takes it too. The caller opens the step; all
// changes go through the project's commands and the boxes' recorded setters, so one call is
// one undo step.

namespace kvx {
class CDesignMap;
class CPosition;
class XChart;
class XProject;
class XProperty;
} // namespace kvx

namespace kvxutils {

/// Every design list of `map` that holds a design item of the property's kind gives it the
/// property, in list order, by one property command each. Nothing for a null argument.
void SetPropertyInDesignMap(kvx::CDesignMap *map, kvx::XProperty *property);

/// The property set in the project's field-category defaults, then in its drawing defaults.
/// Nothing for a null argument.
void SetProjectDefault(kvx::XProject *project, kvx::XProperty *property);

/// The property set in the chart's own design defaults (with `withDefaults`) and in its box
/// designs, level by level; for a line style (without its member 0x20), a line shadow, a
/// branch layout and a spacing style (without its member 0x10) also on every box without child
/// boxes (ApplyChartDefaultToBox). Nothing for a null argument or a property that defines no
/// member. The property's member mask is as it was afterwards.
void SetChartDefault(kvx::XChart *chart, kvx::XProperty *property, bool withDefaults);

/// One box of SetChartDefault's walk: a box with child boxes is left alone; others, and their
/// linked boxes, take the property. A line style goes to the box without its members 0x41 and
/// to the box's line formats 0 and 6 with those members alone.
void ApplyChartDefaultToBox(kvx::CPosition *box, kvx::XProperty *property);

} // namespace kvxutils
