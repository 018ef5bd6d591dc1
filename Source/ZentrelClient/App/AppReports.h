#pragma once
// CAppReports: the application's predefined reports: the cache of the user's report
// definitions (made at start-up before the main window, dropped with the application
// object) and the reports manager that keeps a project's predefined reports in step with it
// (a new chart's list as it is made; with the flag, every report shown first).

#include "Smorvale/Model/XIFHolder.h"

#include <memory>

namespace Report {
class IPredefinedReportCache;
class PredefinedReportCache;
} // namespace Report

namespace kvx {

class CAppReports final : public IReportsManager
{
public:
    CAppReports();
    ~CAppReports();
    CAppReports(const CAppReports &) = delete;
    CAppReports &operator=(const CAppReports &) = delete;

    /// Reads the user's report definitions (again, when made already).
    void MakeCache();
    /// Drops the cache; projects then keep their predefined reports as they are.
    void DropCache();
    /// The cache; null before MakeCache and after DropCache.
    Report::IPredefinedReportCache *Cache() const;

    void UpdateReports(XProject *project, bool flag) override;

private:
    std::unique_ptr<Report::PredefinedReportCache> m_cache;
};

} // namespace kvx
