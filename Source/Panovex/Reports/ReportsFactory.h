#pragma once
// Report::CReportsFactory: the one way to a view of a report. A report whose style carries a
// predefined name is read from the definition text that the application's predefined-report
// cache keeps under it (an empty text when the cache has none); any other is a standard
// report. Views are made anew at each request.

#include "Panovex/Reports/IReportWrap.h"

namespace Report {

class IPredefinedReportCache;

class CReportsFactory
{
public:
    /// The view of `report`; empty for none, and for a predefined report when the report's
    /// application has no cache.
    static ReportWrapPtr GetReportWrap(kvx::XChReport *report);
    /// The predefined-report cache of the application `project` belongs to; null without one.
    static IPredefinedReportCache *CacheOf(kvx::XProject *project);
};

} // namespace Report
