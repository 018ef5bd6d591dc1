#pragma once
// A chart file for the Reports and Summary panels' tests: a designed organisation (every box
// showing its fields) with two standard reports saved as the report wizard saves them ("Staff
// list": name and title; "Departments": department and name), the first the current report
// of every chart, and a summary of three rows: the name field, a fixed text and the title
// field in one merged cell.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {
class XIFHolder;
}

namespace kvx::test::reports_chart {

inline constexpr const char *kFirstReport = "Staff list";
inline constexpr const char *kSecondReport = "Departments";
inline constexpr const char *kFixedText = "Quarterly figures";

/// Writes the chart file at `path`: `boxes` boxes on `charts` charts; with `predefined`, also
/// a shown predefined report of that name (its definition is the user's file of that name);
/// without `showGrid` the two reports show no grid lines.
bool writeReportsChart(const QString &path, int boxes, int charts = 1,
                       const QString &predefined = QString(), bool showGrid = true);
/// The text of a definition file of a predefined report named `name` listing no fields.
QByteArray predefinedDefinition(const QString &name);
/// Makes a project of `host` of its own, saves a report into it as the wizard does and lets
/// it go: steps of a project no panel shows.
bool reportInAnotherProject(XIFHolder *host);

} // namespace kvx::test::reports_chart
