#include "Tessarin/Chart/ChartLayoutSteps.h"

#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/LayoutRun/LayoutKeep.h"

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

void CChartLayoutSteps::ForgetKeptLayout()
{
    if (m_layoutKeep)
        m_layoutKeep->Forget();
}

} // namespace kvx
