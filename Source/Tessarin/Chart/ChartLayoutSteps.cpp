#include "Tessarin/Chart/ChartLayoutSteps.h"

#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/ChartShadowReach.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/LayoutRun/ExtChartStyle.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"
#include "Tessarin/LayoutRun/LayoutOptimizer.h"
#include "Tessarin/Model/ChartModel_p.h"

#include <cstdint>

namespace kvx {

CChartLayoutSteps::CChartLayoutSteps(CTessarin &chart)
    : m_chart(chart)
{}

CChartLayoutSteps::~CChartLayoutSteps() = default;

CChartFreeObjectLayout CChartLayoutSteps::FreeObjectLayout()
{
    return CChartFreeObjectLayout(m_chart);
}

CChartLinePasses CChartLayoutSteps::LinePasses()
{
    return CChartLinePasses(m_chart);
}

CChartTitleLayout CChartLayoutSteps::TitleLayout()
{
    return CChartTitleLayout(m_chart);
}

CChartShadowReach &CChartLayoutSteps::ShadowReach()
{
    if (!m_shadowReach)
        m_shadowReach.reset(new CChartShadowReach);
    return *m_shadowReach;
}

CChartFreeFormLayout CChartLayoutSteps::FreeFormLayout()
{
    return CChartFreeFormLayout(m_chart);
}

double CChartLayoutSteps::TitlesLayout(bool masterPageMode, bool singlePass)
{
    return TitleLayout().TitlesLayout(masterPageMode, singlePass);
}

void CChartLayoutSteps::SetUniformTitlesRects()
{
    TitleLayout().SetUniformTitlesRects();
}

bool CChartLayoutSteps::OptimizeLayout(CChartStyle *style)
{
    std::int32_t setting = 0;
    if (style) {
        setting = style->m_layoutOptimisation;
    } else {
        CChartStyle own(CChartStyle::mLayoutOptimisation);
        ChartModelChartStyle(m_chart.GetXSubChart(), own);
        setting = own.m_layoutOptimisation;
    }
    CLayoutOptimizer optimizer(m_chart, m_chart, setting);
    optimizer.SetSavedStyles(dynamic_cast<CExtChartStyle *>(style));
    return optimizer.Run();
}

void CChartLayoutSteps::ForgetKeptLayout()
{
    if (m_layoutKeep)
        m_layoutKeep->Forget();
}

} // namespace kvx
