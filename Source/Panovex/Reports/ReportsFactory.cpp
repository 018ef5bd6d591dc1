#include "Panovex/Reports/ReportsFactory.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Panovex/Reports/IPredefinedReportCache.h"
#include "Panovex/Reports/PreReport.h"
#include "Panovex/Reports/StdReport.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"

namespace Report {

IPredefinedReportCache *CReportsFactory::CacheOf(kvx::XProject *project)
{
    kvx::XIFHolder *holder = project ? project->GetHolder() : nullptr;
    kvx::XChartApp *app = holder ? holder->getApp() : nullptr;
    return app ? app->GetReportCacheHolder() : nullptr;
}

ReportWrapPtr CReportsFactory::GetReportWrap(kvx::XChReport *report)
{
    if (!report)
        return {};
    kvx::XPropAuto<kvx::CReportStyleProp> style(kvx::CReportStyle::mExtraValue);
    kvx::CDataUnknown *data = static_cast<kvx::XObj *>(report)->AsDataUnknown();
    const bool predefined = data && data->GetProp(&style, false) &&
                            (style.m_members & kvx::CReportStyle::mExtraValue) != 0;
    if (!predefined)
        return std::make_shared<CStdReport>(report);
    IPredefinedReportCache *cache = CacheOf(kvx::XGetProject(report));
    if (!cache)
        return {};
    const QString name = style.m_extraValue.GetKind() == kvx::xvText
                             ? style.m_extraValue.GetText()
                             : QString();
    return std::make_shared<CPreReport>(report, cache->GetDataByName(name));
}

} // namespace Report
