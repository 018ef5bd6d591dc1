#pragma once

// The engine's entry points that make, empty and copy projects. Every one answers a result
// code (Model/ProjectResult.h: 0 to 9 a success) and lets no exception out. An out-parameter
// receives one reference that the caller releases; objects passed in are borrowed.

namespace kvx {
class XChartApp;
class XObj;
class XProject;
class XSelection;
} // namespace kvx

extern "C" {

/// A new project bound to `host` into `*out`. Empty without `initialise`; with it, the default
/// content (two field definitions, a titled chart, the user as author), or the content of
/// `templateProject` (a project read from a template) as its template type says. -2 and
/// nothing made without `out`, for a project not read from a template, or for `initialise`
/// without a host; -6 when the project cannot be allocated. A failure leaves `*out` null.
int XCreateProject(kvx::XProject **out, kvx::XChartApp *host, bool initialise,
                   kvx::XProject *templateProject);

/// Empties `project` and, with a `source`, fills it with a full copy of it (then a current
/// chart file of no path). Answers the project's status; -2 for an object that is no project.
int XClearProject(kvx::XObj *project, kvx::XProject *source);

/// A new project with the host of `source` holding a full copy of it, with its file type,
/// template type, product name, path and title, into `*out` (kept also when a later step
/// failed). -2 without `out` or `source`.
int XCopyProject(kvx::XProject **out, kvx::XProject *source);

/// The person `source`, or the persons an iterator `source` yields, copied into a new project
/// into `*out`: 1 and `*out` null when there is none; -2 without `out`.
int XCopyPersons(kvx::XObj **out, kvx::XObj *source);

/// The selected objects of `selection` copied into a new project into `*out`: 1 and `*out`
/// null when nothing is selected; -2 without `out` or `selection`. The second form copies
/// `extra` (a sub-chart, or an iterator of sub-charts, and those below them) as sub-charts of
/// their own.
int XCopySelection(kvx::XObj **out, kvx::XSelection *selection);
int XCopySelection2(kvx::XObj **out, kvx::XSelection *selection, kvx::XObj *extra);

} // extern "C"
