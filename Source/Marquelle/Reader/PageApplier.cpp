#include "Marquelle/Reader/PageApplier.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Marquelle/Reader/ChartReader.h"
#include "Smorvale/Model/XCommand.h"

#include <utility>

namespace ZT4 {

void CPageApplier::Apply(kvx::CProject &project, const CSub &chart, kvx::CSubChart &subChart)
{
    if (chart.m_members == 0)
        return;
    kvx::sub_chart_support::CDocumentModeScope mode(&subChart, 1);
    kvx::XPropAuto<kvx::CSubChartStyleProp> page(chart.m_members);
    static_cast<kvx::CSubChartStyle &>(page) = static_cast<const kvx::CSubChartStyle &>(chart);
    // A centring the page does not name is a centred sheet: the document says only the
    // sides a sheet is not centred on.
    for (const auto &[member, flag] : {std::pair{kvx::CSubChartStyle::mCentreHorz, kvx::CSubChartStyle::pfCentreHorz},
                                       std::pair{kvx::CSubChartStyle::mCentreVert, kvx::CSubChartStyle::pfCentreVert}}) {
        if (!(page.m_members & member)) {
            page.m_members |= member;
            page.m_pageFlags |= flag;
        }
    }
    const int code = project.ExecuteCommand(
        kvx::XCommand(static_cast<kvx::XDataUnknown *>(&subChart), &page));
    // A page the sub-chart refuses is dropped alone: inside the read's step the failure would
    // refuse every command after it.
    if (kvx::IsCommandError(code))
        project.SetResult(kvx::prOk, true);
}

} // namespace ZT4
