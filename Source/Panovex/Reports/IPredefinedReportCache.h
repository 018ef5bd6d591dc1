#pragma once
// Report::IPredefinedReportCache: the predefined reports the application knows, by name: which
// exist, the definition text of each, and a rescan of where they come from. The application
// object hands its cache out (XChartApp::GetReportCacheHolder); a host without one answers
// none.

#include <QtCore/QString>

namespace Report {

class IReportEnumerator;

class IPredefinedReportCache
{
public:
    virtual ~IPredefinedReportCache() = default;
    /// Whether a report of exactly that name is kept.
    virtual bool IsReportExist(const QString &name) const = 0;
    /// The definition text kept under `name`; empty when none is.
    virtual QString GetDataByName(const QString &name) const = 0;
    /// Calls `enumerator` with each name in ascending order until it answers false.
    virtual void EnumerateAvailableReports(IReportEnumerator *enumerator) const = 0;
    /// Reads the reports anew.
    virtual void Update() = 0;
};

} // namespace Report
