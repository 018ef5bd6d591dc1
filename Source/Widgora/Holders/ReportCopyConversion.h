#pragma once
// What a copy of a report takes from the report model's definition of its source: for a
// predefined source the style (never hidden, its extra value emptied), the columns, the
// grouping levels with their summaries and the criteria, each only as far as the project has
// the fields; for every source the sort keys whose fields the project has.

#include "Panovex/Reports/IReportWrap.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CReportWrap;
class XChFieldDef;
class XProject;

namespace nmReportCopy {

/// The project's field definition of id `id`; null when the project has none (or `id` < 0).
XPtr<XChFieldDef> ProjectField(XProject *project, long id);
/// Whether every column of `definition` stands on a field of id 0 or more.
bool AllFieldsMapped(const Report::IReportWrap &definition);
/// Fills `copy` from a predefined source's `definition` (style, columns, levels, criteria).
void TakePredefinedDefinition(CReportWrap &copy, const Report::IReportWrap &definition,
                              XProject *project);
/// Appends the sort keys of `definition` whose field `project` has.
void AppendSortKeys(CReportWrap &copy, const Report::IReportWrap &definition, XProject *project);

} // namespace nmReportCopy

} // namespace kvx
