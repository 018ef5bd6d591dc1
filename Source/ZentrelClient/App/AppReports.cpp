#include "ZentrelClient/App/AppReports.h"

#include "Panovex/Reports/PredefinedReportCache.h"
#include "Panovex/Reports/ReportUtils.h"

namespace kvx {

CAppReports::CAppReports() = default;

CAppReports::~CAppReports() = default;

void CAppReports::MakeCache()
{
    m_cache = std::make_unique<Report::PredefinedReportCache>();
}

void CAppReports::DropCache()
{
    m_cache.reset();
}

Report::IPredefinedReportCache *CAppReports::Cache() const
{
    return m_cache.get();
}

void CAppReports::UpdateReports(XProject *project, bool flag)
{
    ReportUtils::UpdateReportsList(project, flag);
}

} // namespace kvx
